// Random play through the headless driver: short games on every level of the shipped level
// file (its fields, with a dozen shots or 25 seconds each), many seeds, with and without
// coins for a play-on. Every game must end with its popup
// (win, lose or play-on), and a few seconds later nothing may still fly, fall or wait to fly
// up. Split into shards that ctest runs side by side.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kShards = 8;
// Eight seeds a level over the shards: with the map's hundred levels that is 800 games, which a
// shard of the sanitizer build still plays within its time.
constexpr int kSeedsPerLevelAndShard = 1;

const std::map<int, const char*> kModeOfMission = {
    {1, "CLEARTOP_MODE"}, {2, "DESTROYDRAGON_MODE"}, {4, "RESCUEDRAGON_MODE"}, {5, "TIMER"}};

struct Soak : ::testing::TestWithParam<int> {
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexdrop-soak-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The shipped levels, made short.
    fs::path shortLevels() {
        std::ifstream in(HEXDROP_SHIPPED_LEVELS);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        text = std::regex_replace(text, std::regex(R"(bubble="\d+")"), R"(bubble="12")");
        text = std::regex_replace(text, std::regex(R"(timer="\d+")"), R"(timer="25")");
        const fs::path file = dir / "levels.xml";
        std::ofstream(file) << text;
        return file;
    }

    // Level number → mission, as the driver reads the shipped file.
    std::map<int, int> missions(const fs::path& levels) {
        const auto r = test_support::RunChild(HEXDROP_SIM, {"--dump-levels", levels.string()}, dir);
        EXPECT_EQ(r.code, 0) << r.err;
        std::map<int, int> out;
        if (r.code != 0) return out;
        const json tables = json::parse(r.out);
        for (const auto& [level, mission] : tables["missionData"].items()) out[std::stoi(level)] = mission.get<int>();
        return out;
    }

    // One game; returns what went wrong, empty when nothing did.
    std::string play(const fs::path& levels, int level, const char* mode, int seed, int gold) {
        const json scenario = {
            {"seed", seed},
            {"levels", levels.string()},
            // The tutorial's lessons wait for what they teach; random play would stand still.
            {"prefs", {{"gold", gold}, {"HINTS", 0}}},
            {"start", {{"scene", "GameScene"}, {"mode", mode}, {"level", level}}},
            {"steps",
             {{{"until", "playing"}, {"max_frames", 600}},
              {{"play", 200}, {"max_frames", 1200}},
              {{"dump", "played"}},
              {{"until", "popup"}, {"max_frames", 3600}},
              // Longer than any fall or bonus shot may take to reach a slot.
              {{"frames", 300}},
              {{"dump", "after"}}}}};
        const fs::path file = dir / "game.json";
        std::ofstream(file) << scenario.dump();
        const auto r = test_support::RunChild(HEXDROP_SIM, {file.string()}, dir);
        std::ostringstream where;
        where << "level " << level << " (" << mode << ") seed " << seed << " gold " << gold << ": ";
        if (r.code != 0) return where.str() + "driver exit " + std::to_string(r.code) + ": " + r.err;

        std::vector<json> dumps;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
        if (dumps.size() != 2) return where.str() + "expected two snapshots";
        if (!dumps[0]["controller"]["GameEnded"].get<bool>()) return where.str() + "all its shots fired and the game has not ended";

        const json& after = dumps[1];
        int popups = 0;
        for (const auto& name : after["active"]) {
            popups += name == "WinPopup" || name == "LosePopup" || name == "PlayOnPopup" ? 1 : 0;
        }
        if (popups != 1) return where.str() + "popups showing: " + after["active"].dump();
        const json& c = after["controller"];
        for (const char* field : {"flying", "listShootUp", "falling"}) {
            if (!c[field].empty()) return where.str() + field + " still holds " + c[field].dump();
        }
        return {};
    }
};

}  // namespace

TEST_P(Soak, EveryGameEndsWithItsPopupAndLeavesNothingInPlay) {
    const int shard = GetParam();
    const fs::path levels = shortLevels();
    const std::map<int, int> byLevel = missions(levels);
    ASSERT_FALSE(byLevel.empty());
    std::vector<std::string> faults;
    int games = 0;
    for (const auto& [level, mission] : byLevel) {
        const auto mode = kModeOfMission.find(mission);
        if (mode == kModeOfMission.end()) continue;
        for (int k = 0; k < kSeedsPerLevelAndShard; ++k) {
            const int seed = 1 + shard + kShards * k;
            // Half the games can afford a play-on, so that its popup is met too.
            const int gold = seed % 2 == 0 ? 100 : 0;
            if (std::string fault = play(levels, level, mode->second, seed, gold); !fault.empty()) faults.push_back(fault);
            ++games;
        }
    }
    EXPECT_GT(games, 0);
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << games << " games:" << all;
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, kShards));
