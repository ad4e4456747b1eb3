// The tutorial's memory across runs of the game on one data folder: a hint seen once stays
// seen, one not yet reached still comes, and the saved switch turns every hint off.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct HintsAcrossRuns : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexdrop-hints-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `level` of the teaching test levels for `frames` frames on the shared data folder
    // and returns the last snapshot.
    json play(int level, const char* mode, int frames, const std::string& prefs = "{}") {
        const fs::path scenario = dir / "run.json";
        std::ofstream(scenario) << R"({"data_dir": ")" << (dir / "data").string() << R"(", "levels": ")"
                                << HEXDROP_TEST_DATA << R"(/levels/game/hints.xml", "prefs": )" << prefs
                                << R"(, "start": {"scene": "GameScene", "mode": ")" << mode << R"(", "level": )" << level
                                << R"(}, "steps": [{"frames": )" << frames << R"(}, {"dump": "end"}]})";
        const auto r = test_support::RunChild(HEXDROP_SIM, {scenario.string()}, dir);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.code == 0 ? json::parse(r.out) : json();
    }
};

}  // namespace

TEST_F(HintsAcrossRuns, AHintSeenOnceIsNotShownAgainButTheNextOneStillIs) {
    // The first run ends while the shoot hint is up: it counts as seen.
    const json first = play(1, "CLEARTOP_MODE", 200);
    EXPECT_EQ(first["active"], json::array({"Trans", "HelpShoot"}));
    EXPECT_EQ(first["prefs"]["Help-shoot"], 1);

    // The next start of the game goes straight to the swap hint, which was never reached.
    const json second = play(1, "CLEARTOP_MODE", 200);
    EXPECT_EQ(second["active"], json::array({"Trans", "HelpSwap"}));
    EXPECT_TRUE(second["help"]["isHelpSwapping"]);

    const json third = play(1, "CLEARTOP_MODE", 200);
    EXPECT_EQ(third["active"], json::array());
    EXPECT_FALSE(third["help"]["isHelping"]);
}

TEST_F(HintsAcrossRuns, EachMissionExplainsItsGoalOnceAndTheSwitchSilencesEveryHint) {
    EXPECT_EQ(play(2, "CLEARTOP_MODE", 200)["active"], json::array({"Trans", "HelpRule"}));
    // Another mission's first level has a goal of its own to explain.
    EXPECT_EQ(play(9, "TIMER", 200)["active"], json::array({"Trans", "HelpRule"}));
    EXPECT_EQ(play(2, "CLEARTOP_MODE", 200)["active"], json::array());

    const json silenced = play(3, "DESTROYDRAGON_MODE", 400, R"({"HINTS": 0})");
    EXPECT_EQ(silenced["active"], json::array());
    EXPECT_FALSE(silenced["prefs"].contains("Help-rule2"));
}
