// The headless driver as a program: exit codes and what it prints, run as a child process.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/folder_lock.hpp"
#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;

using Result = test_support::ChildResult;

Result runSim(std::vector<std::string> args, const fs::path& dir) { return test_support::RunChild(HEXDROP_SIM, std::move(args), dir); }

struct SimTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The X's are replaced in place by mkdtemp, so pattern holds the real folder name only
        // after this line.
        std::string pattern = (fs::temp_directory_path() / "hexdrop-simtest-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the child process
        // finds the whole file.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

}  // namespace

TEST_F(SimTest, ASecondBootOnTheSameDataFolderGrantsNothing) {
    const std::string data = (dir / "data").string();
    const auto scenario = write("boot.json", R"({"data_dir": ")" + data +
                                                 R"(", "steps": [{"until": "scene:HomeScene", "max_frames": 90}, {"dump": "home"}]})");
    // The first boot fills the new data folder with the starting stock; the two runs after it work
    // on what it saved.
    ASSERT_EQ(runSim({scenario.string()}, dir).code, 0);
    // Spend boosters between the runs, as a player would.
    const auto spend = write("spend.json", R"({"data_dir": ")" + data + R"(", "prefs": {"NumberRow": 0}, "steps": []})");
    ASSERT_EQ(runSim({spend.string()}, dir).code, 0);
    const Result second = runSim({scenario.string()}, dir);
    ASSERT_EQ(second.code, 0) << second.err;
    const auto snap = nlohmann::json::parse(second.out);
    EXPECT_EQ(snap["prefs"]["First"], 1);
    // The spent booster stays at 0, and NumberFire, which the spending run did not touch, is still
    // 3: a second grant would have refilled the one or raised the other.
    EXPECT_EQ(snap["prefs"]["NumberRow"], 0);
    EXPECT_EQ(snap["prefs"]["NumberFire"], 3);
}

TEST_F(SimTest, DumpLevelsReportsEveryMalformedFileWithItsLine) {
    const fs::path data = HEXDROP_TEST_DATA "/levels";
    const struct {
        const char* file;
        int line;
    } cases[] = {
        {"empty.xml", 1},           {"wrong_root.xml", 2},  {"not_xml.xml", 5},
        {"missing_attribute.xml", 9}, {"not_integer.xml", 6}, {"duplicate_id.xml", 9},
    };
    for (const auto& c : cases) {
        const Result r = runSim({"--dump-levels", (data / c.file).string()}, dir);
        EXPECT_EQ(r.code, 2) << c.file;
        // Nothing may reach stdout on a failure, so that a reader of the tables does not get half
        // of them.
        EXPECT_TRUE(r.out.empty()) << c.file;
        const std::string prefix = (data / c.file).string() + ":";
        // rfind with position 0 matches only at the start of the text. The first check covers the
        // path and the second adds the line, as in "empty.xml:1:", so a failure tells a wrong file
        // from a wrong line.
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
        EXPECT_EQ(r.err.rfind(prefix + std::to_string(c.line) + ":", 0), 0u) << r.err;
    }
    // A file that does not exist has no line to name, so only the exit code is checked.
    const Result missing = runSim({"--dump-levels", (dir / "nope.xml").string()}, dir);
    EXPECT_EQ(missing.code, 2);
}

TEST_F(SimTest, DumpLevelsPrintsTheShippedTables) {
    const Result r = runSim({"--dump-levels", HEXDROP_SHIPPED_LEVELS}, dir);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    for (const char* table : {"levelData", "missionData", "moveData", "timerData", "animalData", "targetData", "maxScoreData"}) {
        EXPECT_TRUE(doc.contains(table)) << table;
    }
    // Each table is an object keyed by level number as text, hence "1" below; equal sizes mean as
    // many missions as levels.
    EXPECT_EQ(doc["missionData"].size(), doc["levelData"].size());
    const auto& cell = doc["levelData"]["1"][0];
    EXPECT_TRUE(cell.is_array() && cell.size() == 3);
}

TEST_F(SimTest, BadArgumentsAndScenariosExitWithTwo) {
    EXPECT_EQ(runSim({}, dir).code, 2);
    EXPECT_EQ(runSim({(dir / "absent.json").string()}, dir).code, 2);
    EXPECT_EQ(runSim({write("bad.json", "{ not json").string()}, dir).code, 2);
    // This one is valid JSON with a value out of range, so it gets past the parser and must be
    // caught when the steps are checked.
    const Result r = runSim({write("neg.json", R"({"steps": [{"frames": -1}]})").string()}, dir);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("frames must not be negative"), std::string::npos);
}

TEST_F(SimTest, ADataFolderInUseIsABadScenario) {
    // The test process holds the lock while the driver runs as another process, so this object
    // must outlive the runSim call.
    engine::DataFolderLock lock;
    std::string why;
    ASSERT_EQ(lock.acquire(dir / "data", why), engine::DataFolderLock::Result::Held) << why;
    const auto scenario = write("busy.json", R"({"data_dir": ")" + (dir / "data").string() + R"(", "steps": []})");
    const Result r = runSim({scenario.string()}, dir);
    // A busy folder shares exit code 2 with malformed scenarios; only the message tells them
    // apart.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("already running with this data folder"), std::string::npos) << r.err;
}
