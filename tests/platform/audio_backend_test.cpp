// The SDL back end on SDL's dummy audio driver, which plays into nothing in real time. What
// the mix sounds like is the mixer's own test; this one checks the device and the bus routing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"
#include "platform/sdl/audio_backend.hpp"

using platform::SdlAudioBackend;

namespace {

// A quiet tone of `seconds`, at a rate and channel count the device does not use.
std::shared_ptr<engine::SoundBuffer> tone(float seconds, bool loop = false) {
    auto b = std::make_shared<engine::SoundBuffer>();
    b->sampleRate = 22050;
    b->channels = 1;
    b->loop = loop;
    // With one channel, samples and frames are the same number: tone(2) gives 2 * 22050 = 44100
    // samples.
    const int n = static_cast<int>(seconds * static_cast<float>(b->sampleRate));
    // A step of 0.05 radians at 22050 samples a second is about 175 Hz, and the peak of 1000 is
    // small beside the 16-bit limit of 32767.
    for (int i = 0; i < n; ++i) b->samples.push_back(static_cast<std::int16_t>(1000 * std::sin(i * 0.05)));
    return b;
}

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before open(), since SDL reads the variable when its audio starts; the final 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string reason;
        backend = SdlAudioBackend::open(reason);
        ASSERT_TRUE(backend) << reason;
    }
    void TearDown() override {
        // The back end has to let go of its device before SDL shuts down. If a test moved it away,
        // this reset does nothing.
        backend.reset();
        SDL_Quit();
    }
    std::unique_ptr<SdlAudioBackend> backend;
};

}  // namespace

TEST_F(SdlAudio, MusicHasItsOwnVoiceAndStartsWhenItsSamplesArriveLate) {
    backend->load("MainMusic", std::make_shared<engine::SoundBuffer>());  // the name, samples to follow
    backend->play("MainMusic", engine::AudioManager::kMusicBus, 1, true);
    EXPECT_FALSE(backend->musicPlaying());
    backend->load("MainMusic", tone(1, true));
    EXPECT_TRUE(backend->musicPlaying());

    backend->load("Pop", tone(2));
    // Four more plays than there are voices, all looping, so none can end by itself and the count
    // stays exactly at the limit.
    for (int i = 0; i < engine::Mixer::kEffectVoices + 4; ++i) backend->play("Pop", engine::AudioManager::kSoundBus, 1, true);
    EXPECT_EQ(backend->effectsPlaying(), engine::Mixer::kEffectVoices) << "the oldest effects give way";
    backend->play("NoSuchSound", engine::AudioManager::kSoundBus, 1, false);
    EXPECT_EQ(backend->effectsPlaying(), engine::Mixer::kEffectVoices);
    EXPECT_TRUE(backend->musicPlaying()) << "effects never take the music's voice";

    backend->stopBus(engine::AudioManager::kSoundBus);
    EXPECT_EQ(backend->effectsPlaying(), 0);
    EXPECT_TRUE(backend->musicPlaying());
    backend->stopBus(engine::AudioManager::kMusicBus);
    EXPECT_FALSE(backend->musicPlaying());
    // The same load started the waiting music earlier, so this shows that stopping the bus also
    // drops the wish to play.
    backend->load("MainMusic", tone(1, true));
    EXPECT_FALSE(backend->musicPlaying()) << "stopped music stays stopped when reloaded";
}

TEST_F(SdlAudio, TheAudioManagerDrivesItThroughItsBuses) {
    engine::World world;
    auto& audio = world.service<engine::AudioManager>();
    audio.addGroup("MainMusic", engine::AudioManager::kMusicBus, tone(1, true));
    audio.addGroup("Pop", engine::AudioManager::kSoundBus, tone(1));
    // The move below empties the fixture's pointer, so a raw one is kept for the checks; it is
    // used only while the world is alive.
    SdlAudioBackend* raw = backend.get();
    // The groups were added before this, so the manager must pass sounds it already holds to a
    // back end that arrives later.
    audio.setBackend(std::move(backend));
    audio.play("MainMusic");
    audio.play("Pop");
    EXPECT_TRUE(raw->musicPlaying());
    EXPECT_EQ(raw->effectsPlaying(), 1);
    audio.stopBus(engine::AudioManager::kMusicBus);
    EXPECT_FALSE(raw->musicPlaying());
    EXPECT_EQ(raw->effectsPlaying(), 1);
}

TEST(SdlAudioDevice, NoDeviceGivesNoBackendAndAReason) {
    // Uses no fixture, because SetUp would demand a device that opens. The fixture sets the
    // variable again for its own tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string reason;
    EXPECT_EQ(SdlAudioBackend::open(reason), nullptr);
    EXPECT_FALSE(reason.empty());
    SDL_Quit();
}
