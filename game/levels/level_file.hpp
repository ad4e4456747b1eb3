#pragma once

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

struct LevelReadError {
    int line = 0;  // 1-based line of the offending element
    std::string message;
};

// Reads the whole level document `text` into `into`, in document order, and returns true on
// success. On the first fault it stops, keeps in `into` the levels read before the faulty one,
// fills `error` and returns false. Never throws, whatever the bytes.
bool ReadLevelFile(std::string_view text, LevelTables& into, LevelReadError& error);

// "FILE:LINE: message", the form compilers use, so editors can jump to the fault.
std::string FormatLevelError(const std::string& fileName, const LevelReadError& error);
