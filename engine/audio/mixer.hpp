#pragma once
// The game's software mixer: one looping music voice and a fixed set of effect voices,
// summed in floating point on the two buses and put through a limiter, so that the output
// never clips however many sounds meet. Each bus leaves headroom below full scale: the
// loudest single effect with music under it passes untouched, and only real pile-ups reach
// the limiter. It has no clock of its own; whoever owns the output calls render() (a sound
// device's thread, or a test rendering offline), and the other calls must not run at the
// same time as render().

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_manager.hpp"
#include "engine/audio/limiter.hpp"

namespace engine {

class Mixer {
public:
    static constexpr int kEffectVoices = 15;
    // Bus gains at full volume: effects are made with peaks up to 0.9, the music up to 0.8.
    static constexpr float kSoundHeadroom = 0.5f;   // -6 dB
    static constexpr float kMusicHeadroom = 0.4f;   // -8 dB
    static constexpr float kCeiling = 0.891f;       // -1 dBFS, room for the device's conversion
    static constexpr double kLookAheadSeconds = 0.0015;
    static constexpr double kReleaseSeconds = 0.15;

    explicit Mixer(int sampleRate);

    int sampleRate() const { return rate_; }
    // Samples for a name; a sound already playing under it stops, the music starts over.
    void load(const std::string& name, std::shared_ptr<const SoundBuffer> buffer);
    // The music voice plays one name at a time; asked for before its samples arrive, it
    // starts when they do. Effects take a free voice, else the oldest effect's.
    void playMusic(const std::string& name, float volume, bool loop);
    void playEffect(const std::string& name, float volume, bool loop);
    void stopMusic();
    void stopEffects();
    // Effective volumes of the buses (master applied), 0..1.
    void setBusVolumes(float music, float sound);

    // The next `frames` stereo frames, interleaved, as 16-bit samples.
    void render(std::int16_t* out, std::size_t frames);

    bool musicPlaying() const { return music_.sound != nullptr; }
    int effectsPlaying() const;
    std::size_t latencyFrames() const { return limiter_.latencyFrames(); }

private:
    // Mono or stereo at the mixer's rate: the buffer as given when it is (plain or packed),
    // else a converted copy.
    struct Sound {
        std::shared_ptr<const SoundBuffer> buffer;
        std::vector<std::int16_t> converted;
        const std::int16_t* samples = nullptr;
        const PackedSound* packed = nullptr;
        std::size_t frames = 0;
        int channels = 2;
    };
    struct Voice {
        std::shared_ptr<const Sound> sound;
        std::string name;
        std::size_t at = 0;
        float volume = 0;
        bool loop = false;
        std::uint64_t started = 0;
        // A packed sound is read a block at a time into `block`, which holds frames from `blockAt`.
        SoundUnpacker unpacker;
        std::size_t blockAt = 0, blockFrames = 0;
        std::array<std::int16_t, 2 * PackedSound::kBlockFrames> block{};
    };
    static void start(Voice& v, std::shared_ptr<const Sound> sound, const std::string& name, float volume, bool loop,
                      std::uint64_t started);
    void startMusic();
    static bool mixVoice(Voice& v, float gain, float* mix, std::size_t frames);

    int rate_;
    std::unordered_map<std::string, std::shared_ptr<const Sound>> sounds_;
    Voice music_;
    std::string musicName_;  // asked for, whether or not its samples are here
    float musicVolume_ = 1;
    bool musicLoops_ = true;
    Voice effects_[kEffectVoices];
    std::uint64_t plays_ = 0;
    float musicBus_ = 1, soundBus_ = 1;
    Limiter limiter_;
    std::vector<float> mix_;
};

}  // namespace engine
