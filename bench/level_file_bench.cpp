/*
 * Builds the text of a hundred-level file from a fixed random seed and times how long
 * ReadLevelFile takes to turn it into tables. The text is made once and shared by all iterations,
 * while the tables start fresh in each. A failed read stops the run with the reader's own message.
 */
#include "game/levels/level_file.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

using namespace game;

namespace {

// A file shaped like the shipped one at full size: 100 levels of 12 to 20 rows, mostly colours
// with some gaps and rarer kinds, all four missions.
std::string MakeLevelFile() {
    constexpr std::array<int, 4> kMissions = {1, 2, 4, 5};
    // The fixed seed repeats the same text from run to run. The distributions below may differ
    // between standard libraries, so compare file_bytes before comparing times across platforms.
    std::mt19937 random(7);
    const std::string rareKinds = "6789:abcdejklnps";
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<bubbles>\n";
    for (int id = 1; id <= 100; ++id) {
        // Cycles through the four missions: id 1 takes index 1 (mission 2), id 3 takes mission 5,
        // id 4 wraps to mission 1. Over 100 levels each mission comes up 25 times.
        const int mission = kMissions[id % kMissions.size()];
        text += "  <level id=\"" + std::to_string(id) + "\" mission=\"" + std::to_string(mission) + "\"";
        if (mission == 5) {
            text += " timer=\"" + std::to_string(pick(60, 120)) + "\"";
        } else {
            text += " bubble=\"" + std::to_string(pick(20, 40)) + "\"";
        }
        if (mission == 4) text += " number_animal=\"3\"";
        text += " maxscore=\"" + std::to_string(pick(30, 200) * 100) + "\">\n";
        const int rows = pick(12, 20);
        for (int y = 0; y < rows; ++y) {
            text += "    <line>";
            const int width = y % 2 == 0 ? 11 : 10;
            for (int x = 0; x < width; ++x) {
                // Both bounds are included, so of 100 values 0 to 7 make a gap, 8 to 15 a rare
                // kind, and the other 84 a colour from 1 to 5.
                const int roll = pick(0, 99);
                if (roll < 8) {
                    text += '0';
                } else if (roll < 16) {
                    text += rareKinds[pick(0, static_cast<int>(rareKinds.size()) - 1)];
                } else {
                    text += static_cast<char>('1' + pick(0, 4));
                }
            }
            text += "</line>\n";
        }
        text += "  </level>\n";
    }
    text += "</bubbles>\n";
    return text;
}

void BM_ReadLevelFile(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count.
    static const std::string text = MakeLevelFile();
    for (auto _ : state) {
        LevelTables tables;
        LevelReadError error;
        if (!ReadLevelFile(text, tables, error)) {
            state.SkipWithError(error.message.c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(tables);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadLevelFile)->Unit(benchmark::kMicrosecond);

}  // namespace
