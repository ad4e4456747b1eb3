/*
 * Parses downloaded JSON and converts its values without throwing on malformed text: a failure
 * comes back as an empty optional. ParseObject checks the nesting before parsing, and Integer and
 * Boolean both go through Text, which decides what kinds of value are accepted.
 */
#include "game/ads/json_text.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace game {

namespace promo_json {
namespace {

// Counts open brackets outside strings, so a "[" within quoted text adds no depth and an escaped
// quote does not end the string. Depth 32 passes and the 33rd open bracket is refused; mismatched
// brackets are left to the parser.
bool shallowEnough(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    if (!shallowEnough(text)) return std::nullopt;
    // The last argument turns exceptions off, so bad text yields a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

std::optional<std::string> Text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::nullopt;
}

std::optional<int> Integer(const nlohmann::json& value) {
    const auto text = Text(value);
    if (!text || text->empty()) return std::nullopt;
    const char* first = text->data();
    const char* last = first + text->size();
    // from_chars does not accept a leading plus, so it is skipped here: "+12" reads as 12.
    if (*first == '+') ++first;
    int out = 0;
    const auto [end, ec] = std::from_chars(first, last, out);
    // The whole text must be used up: "12.0" stops at the point and is refused, as is a number too
    // large for int.
    if (ec != std::errc() || end != last) return std::nullopt;
    return out;
}

std::optional<bool> Boolean(const nlohmann::json& value) {
    const auto text = Text(value);
    if (!text) return std::nullopt;
    const std::string l = lower(*text);
    if (l == "true") return true;
    if (l == "false") return false;
    return std::nullopt;
}

}  // namespace promo_json

}  // namespace game
