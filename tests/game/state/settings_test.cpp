// The player's settings: volumes kept to whole steps within 0..100 and applied to their bus
// unless the bus's switch is off; the other settings saved and put into what the screen is
// asked for; saved values put into effect at start.

#include <gtest/gtest.h>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/render/display.hpp"
#include "engine/store/kv_store.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/settings.hpp"

using namespace game;

using engine::AudioManager;

namespace {

class Settings : public ::testing::Test {
protected:
    Settings() { world.setPrefs(store.get()); }

    // The volume in force on the bus, which can differ from the saved one while a switch is off.
    float bus(const char* name) { return world.service<AudioManager>().busVolume(name); }

    engine::World world{1};
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
};

}  // namespace

TEST_F(Settings, VolumesStepWithinRangeAndASwitchedOffBusStaysSilent) {
    // Values outside the range are held at 0 or 100 and the rest go to the nearest ten, so 44
    // becomes 40 and 46 becomes 50. The bus gets a hundredth of the saved value: 40 gives 0.4.
    struct Case {
        int asked, saved;
    } cases[] = {{70, 70}, {-10, 0}, {140, 100}, {44, 40}, {46, 50}};
    for (const Case& c : cases) {
        GameSettings::SetMusicVolume(c.asked);
        EXPECT_EQ(store->getInt("MUSIC_VOLUME", -1), c.saved) << c.asked;
        EXPECT_FLOAT_EQ(bus(AudioManager::kMusicBus), static_cast<float>(c.saved) / 100.0f) << c.asked;
    }

    // False switches the effects off. The volume set next is still saved as 60, and it reaches the
    // bus as 0.6 only when the switch comes back on.
    AudioController::ToggleSFXMute(false);
    GameSettings::SetSoundVolume(60);
    EXPECT_EQ(store->getInt("SOUND_VOLUME", -1), 60);
    EXPECT_FLOAT_EQ(bus(AudioManager::kSoundBus), 0.0f) << "the switch is off";
    AudioController::ToggleSFXMute(true);
    EXPECT_FLOAT_EQ(bus(AudioManager::kSoundBus), 0.6f) << "switched on at the saved volume";
    EXPECT_EQ(store->getInt("SOUND", -1), 1) << "the switch keeps its own key";
}

TEST_F(Settings, SavedSettingsAreAppliedAtStartAndChangesReachTheScreen) {
    // Nothing has been saved yet, so these three are the defaults.
    EXPECT_TRUE(GameSettings::ColorSymbols()) << "symbols are on unless turned off";
    EXPECT_FALSE(GameSettings::Fullscreen());
    EXPECT_FALSE(GameSettings::AimHover());

    // Written straight to the store, past the setters, so only Apply can bring them into effect.
    // SOUND at 0 silences its bus whatever the volume.
    store->setInt("MUSIC_VOLUME", 30);
    store->setInt("SOUND", 0);
    store->setInt("FULLSCREEN", 1);
    store->setInt("COLOR_SYMBOLS", 0);
    GameSettings::Apply();
    // Held by reference, so the checks after the setters see their changes without a second Apply.
    const auto& display = world.service<engine::Display>();
    EXPECT_FLOAT_EQ(bus(AudioManager::kMusicBus), 0.3f);
    EXPECT_FLOAT_EQ(bus(AudioManager::kSoundBus), 0.0f);
    EXPECT_TRUE(display.fullscreen);
    EXPECT_FALSE(display.colourMarks);

    GameSettings::SetFullscreen(false);
    GameSettings::SetColorSymbols(true);
    GameSettings::SetAimHover(true);
    EXPECT_FALSE(display.fullscreen);
    EXPECT_TRUE(display.colourMarks);
    EXPECT_EQ(store->getInt("FULLSCREEN", -1), 0);
    EXPECT_EQ(store->getInt("COLOR_SYMBOLS", -1), 1);
    EXPECT_EQ(store->getInt("AIM_HOVER", -1), 1);
}
