#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One non-empty cell of a level's bubble field: column, row, bubble identifier.
struct LevelCell {
    int x;
    int y;
    int id;
    bool operator==(const LevelCell&) const = default;
};

// Everything the level file says, keyed by level number.
struct LevelTables {
    std::map<int, std::vector<LevelCell>> levelData;  // cells in reading order, empty cells absent
    std::map<int, int> missionData, moveData, timerData, animalData, targetData, maxScoreData;
};

// What a level file may hold; docs/level-format.md says the same for level authors. The bounds
// keep a hostile or mistyped file from asking for endless shots, timers or memory.
struct LevelLimits {
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;  // the shipped 100 levels take ~50 KB
    static constexpr int kMaxRows = 200;
    static constexpr int kEvenRowCells = 11;  // rows 0, 2, 4, ...; the odd rows sit half a cell in
    static constexpr int kOddRowCells = 10;
    static constexpr int kMaxLevelId = 9999;
    static constexpr int kMaxShots = 999;
    static constexpr int kMaxTimerSeconds = 3600;
    static constexpr int kMaxAnimals = 99;
    static constexpr int kMaxScore = 100000000;
};

struct LevelReadError {
    int line = 0;  // 1-based line of the offending element
    std::string message;
};

// Reads the whole level document `text` into `into`, in document order, and returns true on
// success. On the first fault it stops, keeps in `into` the levels read before the faulty one,
// fills `error` and returns false. Never throws, whatever the bytes; a text larger than
// LevelLimits::kMaxFileBytes is refused before it is parsed.
bool ReadLevelFile(std::string_view text, LevelTables& into, LevelReadError& error);

// "FILE:LINE: message", the form compilers use, so editors can jump to the fault.
std::string FormatLevelError(const std::string& fileName, const LevelReadError& error);
