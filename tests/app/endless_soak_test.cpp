// Half an hour of endless play (108,000 frames) by the driver's bot, which aims at the largest
// group of the loaded colour it can see and starts a lost game again from its lose popup. The
// driver fails the run when ten seconds pass with neither a shot that could be fired nor a lose
// popup (a stall); the count of live objects must stay level once the field is steady, so that
// nothing that leaves play (pops, falls, shots into keeps, keeps) is left behind.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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

constexpr int kFrames = 108000;
constexpr int kSamples = 10;

TEST(EndlessSoak, HalfAnHourOfPlayNeitherStallsNorPilesUpObjects) {
    std::string pattern = (fs::temp_directory_path() / "hexdrop-endless-soak-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    json steps = json::array({{{"until", "playing"}, {"max_frames", 600}}});
    for (int i = 0; i < kSamples; ++i) {
        steps.push_back({{"bot", kFrames / kSamples}, {"max_frames", 600}});
        steps.push_back({{"dump", std::to_string(i)}});
    }
    const json scenario = {{"seed", 7},
                           {"start", {{"scene", "GameScene"}, {"mode", "ENDLESS_MODE"}, {"level", 1}}},
                           {"steps", steps}};
    const fs::path file = dir / "soak.json";
    std::ofstream(file) << scenario.dump();
    const auto r = test_support::RunChild(HEXDROP_SIM, {file.string()}, dir);
    fs::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.err;

    std::vector<json> dumps;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kSamples));

    std::vector<int> objects;
    for (const json& d : dumps) objects.push_back(d.at("objects").get<int>());
    const auto half = objects.begin() + kSamples / 2;
    const int early = *std::max_element(objects.begin(), half);
    const int late = *std::max_element(half, objects.end());
    std::string trace;
    for (int n : objects) trace.append(" ").append(std::to_string(n));
    // A field of a few hundred bubbles, its effects and the scene: level, give or take what
    // is popping at the moment of a sample.
    EXPECT_LT(late, early + early / 4) << "live objects:" << trace;

    const json& bot = dumps.back().at("bot");
    EXPECT_GT(bot.at("shots").get<int>(), kFrames / 120) << "the bot hardly played";
    EXPECT_GE(bot.at("restarts").get<int>(), 1) << "no game ended in its lose popup";
}

}  // namespace
