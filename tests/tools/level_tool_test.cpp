// hexdrop-levels as a level designer runs it: the shipped level file passes check, a broken file
// is named with its line, the bot plays the first levels to the end the same way twice, and a
// level is drawn as a 480 x 800 picture.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the built hexdrop-levels program as a child process and judges it by its exit code, its
// output and the files it writes. Each test gets a fresh temporary directory, removed afterwards,
// which holds its input files and the child's captured output. A later run in the same test
// overwrites those capture files, but each result keeps its own copy of the text, so two runs can
// be compared.
struct LevelTool : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so it needs a writable string; dir
        // is set only once the directory exists.
        std::string pattern = (fs::temp_directory_path() / "hexdrop-levels-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    test_support::ChildResult run(std::vector<std::string> args) { return test_support::RunChild(HEXDROP_LEVELS, std::move(args), dir); }
};

TEST_F(LevelTool, TheShippedLevelsKeepEveryDesignRule) {
    const auto r = run({"check", HEXDROP_SHIPPED_LEVELS});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(LevelTool, CheckNamesTheFileAndLineOfEachFault) {
    const fs::path file = dir / "bad.xml";
    // The stream is a temporary, closed and flushed at the end of this statement, so the child
    // finds the whole file.
    std::ofstream(file) << "<bubbles>\n  <level id=\"1\" mission=\"2\" bubble=\"9\" maxscore=\"1\">\n"
                           "    <line>11111111111</line>\n  </level>\n</bubbles>\n";
    const auto r = run({"check", file.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(file.string() + ":2: level 1: 0 dragon piece(s)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file.string() + ":1: level 2: missing"), std::string::npos) << r.err;

    // Replaces the file's contents. This fault is an attribute the level lacks, and it must come
    // with file and line in the same form as the design faults.
    std::ofstream(file) << "<bubbles>\n<level id=\"1\" mission=\"1\" maxscore=\"1\"/>\n</bubbles>\n";
    const auto unread = run({"check", file.string()});
    EXPECT_EQ(unread.code, 1);
    EXPECT_NE(unread.err.find(file.string() + ":2: level 1: missing attribute \"bubble\""), std::string::npos) << unread.err;
}

TEST_F(LevelTool, TheBotPlaysEachGameToItsEndAndAgainTheSameWay) {
    // Two levels with two seeds each: two lines of JSON, each listing two games.
    const std::vector<std::string> args{"play", HEXDROP_SHIPPED_LEVELS, "1-2", "--seeds", "2", "--jobs", "2"};
    const auto first = run(args);
    ASSERT_EQ(first.code, 0) << first.err;
    std::vector<json> levels;
    std::istringstream lines(first.out);
    for (std::string line; std::getline(lines, line);) levels.push_back(json::parse(line));
    ASSERT_EQ(levels.size(), 2u);
    for (const json& l : levels) {
        EXPECT_EQ(l["stuck"], 0) << l.dump();
        ASSERT_EQ(l["games"].size(), 2u);
        int wins = 0;
        for (const json& g : l["games"]) {
            EXPECT_GE(g["shots"].get<int>(), 1);
            EXPECT_LE(g["shots"].get<int>(), l["budget"].get<int>());
            const int stars = g["stars"].get<int>();
            // Stars and winning must agree both ways: a won game has one to three stars, a lost
            // one has none.
            EXPECT_EQ(stars > 0, g["won"].get<bool>());
            EXPECT_LE(stars, 3);
            wins += g["won"].get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(l["wins"], wins);
        EXPECT_DOUBLE_EQ(l["win_rate"].get<double>(), wins / 2.0);
    }
    // The whole output is compared, so running with two jobs must change neither the results nor
    // the order of the lines.
    const auto again = run(args);
    EXPECT_EQ(again.out, first.out);
}

TEST_F(LevelTool, RenderDrawsALevelAsAPicture) {
    const fs::path png = dir / "level.png";
    const auto r = run({"render", HEXDROP_SHIPPED_LEVELS, "2", png.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string bytes = test_support::ReadWholeFile(png);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes
    // each; width follows at byte 16 and height at 20, so 24 bytes are needed.
    ASSERT_GE(bytes.size(), 24u);
    // Big-endian. The casts keep bytes of 0x80 and up from turning negative: 480 is 00 00 01 E0,
    // or 256 + 224.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(be32(16), 480u);
    EXPECT_EQ(be32(20), 800u);
}

}  // namespace
