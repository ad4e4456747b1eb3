#pragma once
// Which game comes next and two process-wide counters. Lives as long as the process and
// survives scene loads; nothing resets it.

#include <optional>
#include <string_view>

namespace game {

class GlobalData {
public:
    // The member names are also saved-progress keys (best lost score per mode).
    enum class GameMode : int {
        CLEARTOP_MODE = 1,
        DESTROYDRAGON_MODE = 2,
        ENDLESS_MODE = 3,
        RESCUEDRAGON_MODE = 4,
        TIMER = 5,
    };

    static constexpr int LEVEL_RATE = 4;
    static inline int currentLevel = 1;
    static inline int RateCount = 0;
    static inline int LoseCount = 0;
    static inline GameMode gameMode = GameMode::CLEARTOP_MODE;

    static int GetCurrentLevel() { return currentLevel; }
};

// "CLEARTOP_MODE" and so on; "" for a value that is no mode.
std::string_view GameModeName(GlobalData::GameMode mode);
std::optional<GlobalData::GameMode> GameModeFromName(std::string_view name);
std::optional<GlobalData::GameMode> GameModeFromNumber(int value);

}  // namespace game
