/*
 * Checks that the mute switches reach both the buses and the saved settings, and that music
 * already playing is left alone. Each test builds its own world and registers the sound groups it
 * asks for.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/store/kv_store.hpp"
#include "game/state/audio_controller.hpp"

using namespace game;

using engine::AudioManager;

TEST(AudioController, SwitchesSetTheBusesAndAreSaved) {
    engine::World world;
    auto store = engine::KeyValueStore::openInMemory();
    world.setPrefs(store.get());
    auto& audio = world.service<AudioManager>();
    audio.addGroup("Break", AudioManager::kSoundBus, nullptr);
    audio.addGroup("MainMusic", AudioManager::kMusicBus, nullptr);
    // The name is static and outlives a world, so one left by an earlier test could make PlayBGM
    // skip its music.
    AudioController::currentBGMName.clear();

    // The argument means "on": false mutes the effects and saves 0.
    AudioController::ToggleSFXMute(false);
    EXPECT_TRUE(AudioController::IsSFXMuted());
    EXPECT_EQ(store->getInt("SOUND", 1), 0);
    AudioController::PlaySFX("Break");
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_FLOAT_EQ(audio.played().back().volume, 0.0f);  // asked for, but silent

    AudioController::ToggleBGMMute(true);
    EXPECT_FALSE(AudioController::IsBGMMuted());
    EXPECT_EQ(store->getInt("MUSIC", 0), 1);

    // Here true does mean muted, the reverse of the two switches above.
    AudioController::ToggleGlobalMute(true);
    EXPECT_TRUE(AudioController::IsGlobalMuted());
    AudioController::ToggleGlobalMute(false);
    EXPECT_FALSE(AudioController::IsGlobalMuted());
}

TEST(AudioController, MusicIsNotRestartedWhenItIsAlreadyPlaying) {
    engine::World world;
    auto& audio = world.service<AudioManager>();
    audio.addGroup("MainMusic", AudioManager::kMusicBus, nullptr);
    AudioController::currentBGMName.clear();
    AudioController::PlayBGM("MainMusic");
    // Asks for the same name again, which must add no second entry to the played list.
    AudioController::PlayBGM("MainMusic");
    EXPECT_EQ(audio.takePlayed().size(), 1u);
    EXPECT_EQ(audio.currentMusic(), "MainMusic");
}
