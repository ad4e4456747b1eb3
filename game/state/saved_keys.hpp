#pragma once
// Keys of saved progress. Every value is a 32-bit integer; keys with a number end in the
// level number in plain decimal.

#include <string>
#include <string_view>

namespace game {

namespace SavedKeys {
inline constexpr const char* Gold = "gold";
inline constexpr const char* First = "First";
inline constexpr const char* NumberRainbow = "NumberRainbow";
inline constexpr const char* NumberColumn = "NumberColumn";
inline constexpr const char* NumberRow = "NumberRow";
inline constexpr const char* NumberHammer = "NumberHammer";
inline constexpr const char* NumberFire = "NumberFire";
inline constexpr const char* LastLevel = "LastLevel";
inline constexpr const char* Rate = "RATE";
inline constexpr const char* Music = "MUSIC";
inline constexpr const char* Sound = "SOUND";
// Player settings: volumes in percent (100 when absent), which the switches above silence;
// the rest 1 on and 0 off.
inline constexpr const char* MusicVolume = "MUSIC_VOLUME";
inline constexpr const char* SoundVolume = "SOUND_VOLUME";
inline constexpr const char* Fullscreen = "FULLSCREEN";
inline constexpr const char* ColorSymbols = "COLOR_SYMBOLS";
inline constexpr const char* AimHover = "AIM_HOVER";

// The tutorial: "HINTS" 0 switches every hint off (absent: on). A hint once shown is saved as 1
// under Hint(its name); a rule panel, which each mission has its own of, under Hint("rule-N").
inline constexpr const char* Hints = "HINTS";

inline constexpr const char* BoosterKeys[] = {NumberRainbow, NumberColumn, NumberRow, NumberHammer, NumberFire};

inline std::string Hint(std::string_view name) {
    std::string key = "Help-";
    key.append(name);
    return key;
}
inline std::string Level(int n) { return "Level-" + std::to_string(n); }
inline std::string Star(int n) { return "Star-" + std::to_string(n); }
inline std::string HighScore(int n) { return "HighScore-" + std::to_string(n); }
}  // namespace SavedKeys

}  // namespace game
