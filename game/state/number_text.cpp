#include "game/state/number_text.hpp"
#include "game/state/texts.hpp"

#include <algorithm>

namespace game {

std::string GroupedNumber(int value) {
    const long long wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out = wide < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string LevelCaption(int level) { return texts::Get(Text::LevelNumber, level); }

std::string GoalProgress(int count, int goal) {
    const int shown = std::max(0, std::min(count, goal));
    return std::to_string(shown) + "/" + std::to_string(goal);
}

// Appended rather than "+" + text: GCC 12 at -O3 warns falsely (-Wrestrict) on a short literal
// joined to a temporary string.
std::string PlusNumber(int value) { return std::string("+").append(std::to_string(value)); }

}  // namespace game
