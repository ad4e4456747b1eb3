#pragma once
// How the game writes numbers on labels.

#include <string>

namespace game {

// A whole number with group separators and no decimals: 1250 -> "1,250", -1250 -> "-1,250".
std::string GroupedNumber(int value);

// The level caption of the win and lose popups: "Level 12".
std::string LevelCaption(int level);

// A goal counter, "3/6". The count can run past the goal (a column shot frees more top cells
// than the goal asks for) or dip below zero, but the player is shown no more than the goal.
std::string GoalProgress(int count, int goal);

// A gain as the shop and the score pop-ups show it: 30 -> "+30".
std::string PlusNumber(int value);

}  // namespace game
