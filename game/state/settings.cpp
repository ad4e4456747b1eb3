/*
 * Saves the player's settings and puts them into effect on the audio buses and the display. A
 * volume setter writes the saved value first and then applies what it reads back, so those two
 * steps must keep their order. The getters read saved progress at each call and nothing is cached
 * here. With no current world a setting is still saved, and Apply() can put it into effect later.
 */
#include "game/state/settings.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/render/display.hpp"
#include "engine/store/prefs.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/audio_controller.hpp"

namespace game {

namespace {

// Clamped on reading too, so a saved value outside 0..100 does not reach a bus.
int volume(const char* key) { return std::clamp(engine::Prefs::getInt(key, 100), 0, 100); }

// Rounds to the nearest step by adding half a step before the integer division: 44 becomes 49 / 10
// * 10 = 40, and 45 becomes 50. The clamp comes last, so 130 ends at 100.
int stepped(int percent) {
    const int s = GameSettings::kVolumeStep;
    return std::clamp((percent + s / 2) / s * s, 0, 100);
}

engine::Display* display() {
    engine::World* w = engine::World::current();
    return w ? &w->service<engine::Display>() : nullptr;
}

// A bus plays at its volume while its switch is on.
float busVolume(const char* switchKey, int percent) {
    // A switch never saved counts as on. Switching off leaves the saved percentage untouched, so
    // switching on again brings back the same loudness.
    return engine::Prefs::getInt(switchKey, 1) != 0 ? static_cast<float>(percent) / 100.0f : 0.0f;
}

void applyMusic() { AudioController::SetBGMVolume(busVolume(SavedKeys::Music, GameSettings::MusicVolume())); }
void applySound() { AudioController::SetSFXVolume(busVolume(SavedKeys::Sound, GameSettings::SoundVolume())); }

}  // namespace

int GameSettings::MusicVolume() { return volume(SavedKeys::MusicVolume); }
int GameSettings::SoundVolume() { return volume(SavedKeys::SoundVolume); }
bool GameSettings::Fullscreen() { return engine::Prefs::getInt(SavedKeys::Fullscreen, 0) != 0; }
bool GameSettings::ColorSymbols() { return engine::Prefs::getInt(SavedKeys::ColorSymbols, 1) != 0; }
bool GameSettings::AimHover() { return engine::Prefs::getInt(SavedKeys::AimHover, 0) != 0; }

void GameSettings::SetMusicVolume(int percent) {
    engine::Prefs::setInt(SavedKeys::MusicVolume, stepped(percent));
    applyMusic();
}

void GameSettings::SetSoundVolume(int percent) {
    engine::Prefs::setInt(SavedKeys::SoundVolume, stepped(percent));
    applySound();
}

void GameSettings::SetFullscreen(bool on) {
    engine::Prefs::setInt(SavedKeys::Fullscreen, on ? 1 : 0);
    if (engine::Display* d = display()) d->fullscreen = on;
}

void GameSettings::SetColorSymbols(bool on) {
    engine::Prefs::setInt(SavedKeys::ColorSymbols, on ? 1 : 0);
    if (engine::Display* d = display()) d->colourMarks = on;
}

// Only saved, with nothing to push to the display: AimHover() reads the value whenever it is
// asked.
void GameSettings::SetAimHover(bool on) { engine::Prefs::setInt(SavedKeys::AimHover, on ? 1 : 0); }

void GameSettings::Apply() {
    applyMusic();
    applySound();
    if (engine::Display* d = display()) {
        d->fullscreen = Fullscreen();
        d->colourMarks = ColorSymbols();
    }
}

}  // namespace game
