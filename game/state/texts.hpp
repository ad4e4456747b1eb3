#pragma once
// Every text the player sees, in one table. A text is named by what it is for; its English
// wording is also the key a translation is looked up by (as a gettext message id), so a
// catalogue can be made from the table and a missing translation falls back to English.
// "{}" in a text stands for a number filled in when it is shown.

#include <map>
#include <string>
#include <string_view>

namespace game {

enum class Text {
    // Home and the map
    Play, Endless, MoreGames, TryThis, Loading, LevelNumber,
    MissionClearTop, MissionDragon, MissionRescue, MissionTimer,
    // Popups of play
    Paused, Resume, Music, Sound, LevelComplete, LevelFailed, GameOver, Score, Best, OutOfTime, OutOfShots, MoreSeconds,
    MoreShots, KeepPlayingTime, KeepPlayingShots, YouHave, RateUs, EnjoyingTheGame, TellUsWithARating, NotNow, Rate,
    FewShotsLeft,
    // The shop
    Shop, MoreCoins, WatchAVideo, EarnCoins, NoVideo, WinToEarn, Rainbow, RainbowInfo, Column, ColumnInfo, Hammer,
    HammerInfo, Fire, FireInfo, Lightning, LightningInfo,
    // Settings and controls
    Settings, Controls, MusicVolume, SoundVolume, Percent, FullScreen, ColourSymbols, AimByHovering, On, Off,
    KeysAim, KeysFire, KeysSwap, KeysPause, KeysBoosters, KeysBack, PadAim, PadButtons,
    // Tutorial hints
    HintShoot, HintSwap, HintShotsLeft, HintRuleClearTop, HintRuleDragon, HintRuleRescue, HintRuleTimer,
    HintDragonPieces, HintSkill, HintRainbow, HintColumn, HintHammer, HintFire, HintNowShoot, HintHammerDrag, HintOk,
    // The desktop
    ProgressNotSaved,
};

namespace texts {

// The text in the language in use.
const std::string& Get(Text id);
// With "{}" replaced by `number`.
std::string Get(Text id, int number);
// The English wording, which is also the message id.
std::string_view English(Text id);
int Count();

// Translations by English message id; an empty catalogue is English. A text the catalogue does
// not hold stays English.
void UseCatalogue(std::map<std::string, std::string, std::less<>> translations);

}  // namespace texts

}  // namespace game
