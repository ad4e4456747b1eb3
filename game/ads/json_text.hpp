#pragma once
// Downloaded JSON, read defensively: a document nested deeper than any catalogue needs is
// refused before the parser sees it (the parser recurses once a level), and values are read
// through their text form, so that 12 and "12", true and "True" mean the same.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

namespace promo_json {

inline constexpr int kMaxDepth = 32;

// The document when it is a JSON object nested at most kMaxDepth deep; nothing otherwise.
std::optional<nlohmann::json> ParseObject(std::string_view text);
// A string as it stands, a number or a boolean as written; nothing for null, arrays, objects.
std::optional<std::string> Text(const nlohmann::json& value);
// The text form read as a whole 32-bit integer.
std::optional<int> Integer(const nlohmann::json& value);
// The text form read as "true" or "false" in any letter case.
std::optional<bool> Boolean(const nlohmann::json& value);

}  // namespace promo_json

}  // namespace game
