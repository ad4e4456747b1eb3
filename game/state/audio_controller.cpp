/*
 * Turns the game's sound requests into calls on the audio manager of the current world, which is
 * looked up afresh for each call. With no world, sounds and volume changes are dropped and the
 * mute queries answer false, while the music and effect switches still save their state. Muting
 * has no flag of its own: it is read back as a volume of exactly 0.
 */
#include "game/state/audio_controller.hpp"

#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/settings.hpp"

namespace game {

namespace {
using engine::AudioManager;

AudioManager* manager() {
    engine::World* w = engine::World::current();
    return w ? &w->service<AudioManager>() : nullptr;
}
}  // namespace

void AudioController::PlaySFX(const std::string& name) {
    if (AudioManager* m = manager()) m->play(name);
}

void AudioController::PlayBGM(const std::string& name) {
    // Asking again for the track already named as current returns here, so the music is not
    // restarted.
    if (name == currentBGMName) return;
    if (AudioManager* m = manager()) {
        m->stopBus(AudioManager::kMusicBus);
        m->play(name);
    }
    currentBGMName = name;
}

void AudioController::SetGlobalVolume(float volume) {
    if (AudioManager* m = manager()) m->setMasterVolume(volume);
}

void AudioController::SetSFXVolume(float volume) {
    if (AudioManager* m = manager()) m->setBusVolume(AudioManager::kSoundBus, volume);
}

void AudioController::SetBGMVolume(float volume) {
    if (AudioManager* m = manager()) m->setBusVolume(AudioManager::kMusicBus, volume);
}

// True silences here, whereas true in the two switches below turns the bus on.
void AudioController::ToggleGlobalMute(bool mute) { SetGlobalVolume(mute ? 0.0f : 1.0f); }

void AudioController::ToggleSFXMute(bool enable) {
    // The saved volume is a percentage: 70 / 100.0f gives 0.7. Dividing by an integer 100 would
    // give 0 for everything below full volume.
    SetSFXVolume(enable ? GameSettings::SoundVolume() / 100.0f : 0.0f);
    engine::Prefs::setInt(SavedKeys::Sound, enable ? 1 : 0);
}

void AudioController::ToggleBGMMute(bool enable) {
    SetBGMVolume(enable ? GameSettings::MusicVolume() / 100.0f : 0.0f);
    engine::Prefs::setInt(SavedKeys::Music, enable ? 1 : 0);
}

bool AudioController::IsGlobalMuted() {
    AudioManager* m = manager();
    return m && m->masterVolume() == 0;
}

// Also true when the switch is on but the player's volume is 0.
bool AudioController::IsSFXMuted() {
    AudioManager* m = manager();
    return m && m->busVolume(AudioManager::kSoundBus) == 0;
}

bool AudioController::IsBGMMuted() {
    AudioManager* m = manager();
    return m && m->busVolume(AudioManager::kMusicBus) == 0;
}

void AudioController::PlayAudio(const std::string&) {}

}  // namespace game
