#pragma once
// The audio manager's back end on an SDL audio device: the game's own mixer (one music voice,
// effect voices, bus headroom and a limiter) fills the device from SDL's audio thread; the
// game's calls reach the mixer under the device's lock.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/audio_manager.hpp"
#include "engine/audio/mixer.hpp"

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
public:
    // Opens the default audio device; null, with the reason, when there is none.
    static std::unique_ptr<SdlAudioBackend> open(std::string& reason);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void load(const std::string& group, std::shared_ptr<const engine::SoundBuffer> buffer) override;
    void play(const std::string& group, const std::string& bus, float volume, bool loop) override;
    void stopBus(const std::string& bus) override;
    void setBusVolumes(float music, float sound) override;

    bool musicPlaying() const;
    int effectsPlaying() const;

private:
    explicit SdlAudioBackend(int rate) : mixer_(rate) {}
    static void fill(void* self, Uint8* stream, int bytes);

    // Holds the device's lock for one call, so the audio thread never sees the mixer halfway.
    class Locked {
    public:
        explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~Locked() { SDL_UnlockAudioDevice(device_); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    engine::Mixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
