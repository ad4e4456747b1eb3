#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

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
    std::map<int, int> hintData;  // LevelHint bits, only for levels that teach something
};

// The tutorial hints a level opens when it is played, named in its optional `hint` attribute
// (names separated by spaces) and kept as bits.
enum LevelHint : int {
    kHintShoot = 1 << 0,   // how to aim and shoot
    kHintSwap = 1 << 1,    // how to swap the launcher's bubbles, then the shots left
    kHintRule = 1 << 2,    // the mission's goal
    kHintRule2 = 1 << 3,   // the dragon pieces
    kHintSkill = 1 << 4,   // the row booster
    kHintRainbow = 1 << 5,
    kHintColumn = 1 << 6,
    kHintHammer = 1 << 7,
    kHintFire = 1 << 8,
};
struct LevelHintName {
    const char* name;
    LevelHint hint;
};
inline constexpr LevelHintName kLevelHintNames[] = {
    {"shoot", kHintShoot}, {"swap", kHintSwap},       {"rule", kHintRule},     {"rule2", kHintRule2}, {"skill", kHintSkill},
    {"rainbow", kHintRainbow}, {"column", kHintColumn}, {"hammer", kHintHammer}, {"fire", kHintFire},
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

}  // namespace game
