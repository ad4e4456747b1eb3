#pragma once
// What both level programs read from their command line: a level file and which levels.

#include <optional>
#include <string>
#include <vector>

#include "game/levels/level_file.hpp"

namespace levels {

enum Exit { kOk = 0, kFaults = 1, kUsage = 2 };

// A whole decimal number from 0 to 1,000,000.
std::optional<int> Number(const std::string& s);

// Reads FILE strictly; prints the reader's FILE:LINE fault and returns false.
bool ReadTables(const std::string& path, std::string& text, game::LevelTables& tables);

// Makes `text` (read from `path`) the game's level file for the games played in this process.
bool UseForGames(const std::string& path, std::string text);

// "N", "A-B" or "all", every level of it in the tables; empty otherwise.
std::optional<std::vector<int>> Levels(const std::string& range, const game::LevelTables& tables);

}  // namespace levels
