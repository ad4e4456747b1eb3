/*
 * Connects the mixer to an SDL audio device that pulls sound through a callback. open() starts the
 * device, after which SDL's audio thread calls fill() whenever it needs samples, while the game's
 * calls change the same mixer. Each public call takes the device's lock for its whole length;
 * fill() takes none, because SDL already holds that lock around the callback.
 */
#include "platform/sdl/audio_backend.hpp"

#include <cstdint>

namespace platform {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceFrames = 1024;  // about 23 ms of latency

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(kDeviceRate));
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlAudioBackend::fill;
    // The callback keeps this raw pointer, so the object must stay at one address; returning the
    // unique_ptr moves only the pointer.
    want.userdata = backend.get();
    // No changes allowed: SDL converts to whatever the device really takes.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (backend->device_ == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so no callback comes before this line, when device_ is already
    // set.
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing comes first: it ends the callbacks before the mixer they read is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::fill(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // SDL counts bytes, the mixer counts stereo frames of 2 * 2 = 4 bytes: 4096 bytes are 1024
    // frames.
    backend.mixer_.render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

void SdlAudioBackend::load(const std::string& group, std::shared_ptr<const engine::SoundBuffer> buffer) {
    const Locked lock(device_);
    mixer_.load(group, std::move(buffer));
}

void SdlAudioBackend::play(const std::string& group, const std::string& bus, float volume, bool loop) {
    const Locked lock(device_);
    // Any bus name other than the music bus counts as effects, here and in stopBus.
    if (bus == engine::AudioManager::kMusicBus) {
        mixer_.playMusic(group, volume, loop);
    } else {
        mixer_.playEffect(group, volume, loop);
    }
}

void SdlAudioBackend::stopBus(const std::string& bus) {
    const Locked lock(device_);
    if (bus == engine::AudioManager::kMusicBus) {
        mixer_.stopMusic();
    } else {
        mixer_.stopEffects();
    }
}

void SdlAudioBackend::setBusVolumes(float music, float sound) {
    const Locked lock(device_);
    mixer_.setBusVolumes(music, sound);
}

bool SdlAudioBackend::musicPlaying() const {
    const Locked lock(device_);
    return mixer_.musicPlaying();
}

int SdlAudioBackend::effectsPlaying() const {
    const Locked lock(device_);
    return mixer_.effectsPlaying();
}

}  // namespace platform
