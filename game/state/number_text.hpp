#pragma once
// How the game writes numbers on labels.

#include <string>

// A whole number with group separators and no decimals: 1250 -> "1,250", -1250 -> "-1,250".
std::string GroupedNumber(int value);

// A gain as the shop and the score pop-ups show it: 30 -> "+30".
std::string PlusNumber(int value);
