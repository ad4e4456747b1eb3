/*
 * Holds the wording of each text twice: a constant English table, and a changeable copy in the
 * language in use. Get() reads the copy, which starts out in English and is rewritten by
 * UseCatalogue(). Both are indexed directly by the value of Text, so the table must follow the
 * order of the enum, and the compiler checks this. The English wording stays untouched by
 * translation because it is also the lookup key.
 */
#include "game/state/texts.hpp"

#include <array>
#include <utility>

namespace game {

namespace texts {
namespace {

// A new text needs its row at the same place as its enumerator. Rewording a row also changes its
// message id, so catalogues keyed by the old wording no longer match and that text falls back to
// English.
constexpr std::pair<Text, std::string_view> kEnglish[] = {
    {Text::Play, "Play"},
    {Text::Endless, "Endless"},
    {Text::MoreGames, "More games"},
    {Text::TryThis, "Try this"},
    {Text::Loading, "Loading..."},
    {Text::LevelNumber, "Level {}"},
    {Text::MissionClearTop, "Clear the top"},
    {Text::MissionDragon, "Beat the dragon"},
    {Text::MissionRescue, "Free the babies"},
    {Text::MissionTimer, "Beat the clock"},
    {Text::Paused, "Paused"},
    {Text::Resume, "Resume"},
    {Text::Music, "Music"},
    {Text::Sound, "Sound"},
    {Text::LevelComplete, "Level complete!"},
    {Text::LevelFailed, "Level failed"},
    {Text::GameOver, "Game over"},
    {Text::Score, "Score"},
    {Text::Best, "Best"},
    {Text::OutOfTime, "Out of time!"},
    {Text::OutOfShots, "Out of shots!"},
    {Text::MoreSeconds, "+{} s"},
    {Text::MoreShots, "+{}"},
    {Text::KeepPlayingTime, "Keep playing for {} more seconds?"},
    {Text::KeepPlayingShots, "Keep playing with {} more shots?"},
    {Text::YouHave, "You have"},
    {Text::RateUs, "Rate us"},
    {Text::EnjoyingTheGame, "Enjoying the game?"},
    {Text::TellUsWithARating, "Tell us with a rating!"},
    {Text::NotNow, "Not now"},
    {Text::Rate, "Rate"},
    {Text::FewShotsLeft, "Only {} shots left!"},
    {Text::Shop, "Shop"},
    {Text::MoreCoins, "More coins"},
    {Text::WatchAVideo, "Watch a short video"},
    {Text::EarnCoins, "and earn {} coins"},
    {Text::NoVideo, "No video to watch right now"},
    {Text::WinToEarn, "Win levels to earn coins"},
    {Text::Rainbow, "Rainbow"},
    {Text::RainbowInfo, "Pops a whole colour"},
    {Text::Column, "Column"},
    {Text::ColumnInfo, "Shoots up a column"},
    {Text::Hammer, "Hammer"},
    {Text::HammerInfo, "Breaks one bubble"},
    {Text::Fire, "Fire"},
    {Text::FireInfo, "Blows up around it"},
    {Text::Lightning, "Lightning"},
    {Text::LightningInfo, "Clears its row"},
    {Text::Settings, "Settings"},
    {Text::Controls, "Controls"},
    {Text::MusicVolume, "Music volume"},
    {Text::SoundVolume, "Sound volume"},
    {Text::Percent, "{}%"},
    {Text::FullScreen, "Full screen"},
    {Text::ColourSymbols, "Colour symbols"},
    {Text::AimByHovering, "Aim by hovering"},
    {Text::On, "On"},
    {Text::Off, "Off"},
    {Text::KeysAim, "Left / Right: aim"},
    {Text::KeysFire, "Space / Enter: fire"},
    {Text::KeysSwap, "Tab / S: swap"},
    {Text::KeysPause, "P: pause"},
    {Text::KeysBoosters, "1 - 5: boosters"},
    {Text::KeysBack, "Esc: back"},
    {Text::PadAim, "Pad: stick or d-pad aims"},
    {Text::PadButtons, "A fire, X swap, Start pause, B back"},
    {Text::HintShoot, "Touch and drag to aim.\nLet go to shoot!"},
    {Text::HintSwap, "Tap here to swap\nyour two bubbles!"},
    {Text::HintShotsLeft, "These are your shots.\nMake each one count!"},
    {Text::HintRuleClearTop, "Knock down the bubbles\nof the top row to win!"},
    {Text::HintRuleDragon, "Beat the dragon!\nMake all five of its pieces fall."},
    {Text::HintRuleRescue, "Make the baby dragons fall\nto set them free!"},
    {Text::HintRuleTimer, "Pop as many bubbles as you can\nbefore the time runs out!"},
    {Text::HintDragonPieces, "Look, the dragon's pieces!\nDrop them all."},
    {Text::HintSkill, "Tap the lightning!\nIt clears a whole row."},
    {Text::HintRainbow, "Tap the rainbow!\nIt pops a whole colour."},
    {Text::HintColumn, "Tap here! This bubble\nshoots up a column."},
    {Text::HintHammer, "Press the hammer and\ndrag it onto a bubble!"},
    {Text::HintFire, "Tap the fire!\nIt blows up around it."},
    {Text::HintNowShoot, "Now shoot it!"},
    {Text::HintHammerDrag, "Let go on a bubble to break it."},
    {Text::HintOk, "OK!"},
    {Text::ProgressNotSaved, "Progress is not being saved"},
};

// Counted from the last enumerator, so a text added after ProgressNotSaved must take its place
// here.
constexpr int kCount = static_cast<int>(Text::ProgressNotSaved) + 1;
static_assert(std::size(kEnglish) == kCount, "every text has its English wording");

// The size check alone would let two swapped rows through, and each would then show the other's
// wording.
constexpr bool inOrder() {
    for (int i = 0; i < kCount; ++i) {
        if (static_cast<int>(kEnglish[i].first) != i) return false;
    }
    return true;
}
static_assert(inOrder(), "the table is in the order of Text");

// Filled with English on construction, so texts can be read before any catalogue is set.
struct Shown {
    std::array<std::string, kCount> text;
    Shown() {
        for (int i = 0; i < kCount; ++i) text[static_cast<std::size_t>(i)] = std::string(kEnglish[i].second);
    }
};

// Built on first use, so it is ready even if another file's static initialiser asks for a text.
Shown& shown() {
    static Shown s;
    return s;
}

}  // namespace

// The reference stays valid for the run, but the string behind it changes with the next
// UseCatalogue(). Copy it to keep the present wording.
const std::string& Get(Text id) { return shown().text[static_cast<std::size_t>(id)]; }

// Works on a copy, so the stored text keeps its placeholder for the next call.
// Get(Text::LevelNumber, 12) turns "Level {}" into "Level 12". Only the first "{}" is replaced,
// and a text without one comes back unchanged.
std::string Get(Text id, int number) {
    std::string s = Get(id);
    if (const auto at = s.find("{}"); at != std::string::npos) s.replace(at, 2, std::to_string(number));
    return s;
}

std::string_view English(Text id) { return kEnglish[static_cast<int>(id)].second; }

int Count() { return kCount; }

// Rewrites every entry rather than only those found, so nothing of an earlier catalogue remains
// when the language changes.
void UseCatalogue(std::map<std::string, std::string, std::less<>> translations) {
    for (int i = 0; i < kCount; ++i) {
        // std::less<> lets the map be searched by string_view without building a string for each
        // key.
        const auto it = translations.find(kEnglish[i].second);
        // An empty translation counts as missing, as in gettext catalogues, so the player sees
        // English instead of a blank label.
        shown().text[static_cast<std::size_t>(i)] = it != translations.end() && !it->second.empty()
                                                        ? it->second
                                                        : std::string(kEnglish[i].second);
    }
}

}  // namespace texts

}  // namespace game
