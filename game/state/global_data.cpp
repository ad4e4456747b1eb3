/*
 * Translates game modes to and from names and numbers by searching one small table, so the
 * directions cannot disagree.
 */
#include "game/state/global_data.hpp"

#include <array>
#include <utility>

namespace game {

namespace {
using Mode = GlobalData::GameMode;
// These spellings are saved-progress keys too: changing one would leave scores saved under the old
// name unfound.
constexpr std::array<std::pair<Mode, std::string_view>, 5> kNames{{
    {Mode::CLEARTOP_MODE, "CLEARTOP_MODE"},
    {Mode::DESTROYDRAGON_MODE, "DESTROYDRAGON_MODE"},
    {Mode::ENDLESS_MODE, "ENDLESS_MODE"},
    {Mode::RESCUEDRAGON_MODE, "RESCUEDRAGON_MODE"},
    {Mode::TIMER, "TIMER"},
}};
}  // namespace

std::string_view GameModeName(GlobalData::GameMode mode) {
    for (const auto& [m, name] : kNames) {
        if (m == mode) return name;
    }
    return {};
}

std::optional<GlobalData::GameMode> GameModeFromName(std::string_view name) {
    for (const auto& [m, n] : kNames) {
        if (n == name) return m;
    }
    return std::nullopt;
}

// Searched rather than cast, so 4 gives RESCUEDRAGON_MODE while 0 or 6 gives nullopt instead of an
// invalid mode.
std::optional<GlobalData::GameMode> GameModeFromNumber(int value) {
    for (const auto& [m, n] : kNames) {
        if (static_cast<int>(m) == value) return m;
    }
    return std::nullopt;
}

}  // namespace game
