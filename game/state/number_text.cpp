#include "game/state/number_text.hpp"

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
