#pragma once
// The design rules a shipped level keeps on top of what the level file's reader accepts: the
// goal can be reached with the pieces on the field, every bubble hangs from the top row, and
// only kinds a field may hold are on it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level_file.hpp"

namespace levels {

struct RuleFault {
    int level = 0;
    std::string message;
};

inline constexpr int kMapLevels = 100;          // the level map has this many buttons
inline constexpr int kDragonGoal = 5;           // pieces a dragon level asks for
inline constexpr int kTopGoal = 6;              // top cells a clear-the-top level asks for
inline constexpr int kMaxDesignRows = 20;       // the rows area effects reach at the start

// The faults of one level (none for a level the tables do not hold).
std::vector<RuleFault> CheckLevel(const game::LevelTables& tables, int level);

// Every fault of every level, and each of levels 1 to 100 that is missing, in level order.
std::vector<RuleFault> CheckDesign(const game::LevelTables& tables);

// Level number to the 1-based line of its element, for FILE:LINE messages. Assumes a file the
// reader accepted.
std::map<int, int> LevelLines(std::string_view text);

}  // namespace levels
