#include "platform/sdl/audio_backend.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"

namespace platform {
namespace {

constexpr int kEffectsTag = 1;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChunk = 1024;  // about 23 ms of latency

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceChunk) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 is never picked for an effect
    Mix_GroupChannels(1, kChannels - 1, kEffectsTag);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(rate, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int rate, Uint16 format, int channels) : rate_(rate), format_(format), channels_(channels) {}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkOf(const std::string& group) const {
    auto it = sounds_.find(group);
    return it == sounds_.end() ? nullptr : it->second.chunk.get();
}

void SdlAudioBackend::load(const std::string& group, std::shared_ptr<const engine::SoundBuffer> buffer) {
    const bool wasMusic = group == music_;
    sounds_.erase(group);  // freeing a chunk halts the channels that play it
    Sound sound;
    if (buffer && !buffer->samples.empty() && buffer->channels >= 1 && buffer->channels <= 2 && buffer->sampleRate > 0) {
        const auto bytes = static_cast<int>(buffer->samples.size() * sizeof(std::int16_t));
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(buffer->channels), buffer->sampleRate, format_,
                              static_cast<Uint8>(channels_), rate_) < 0) {
            engine::logMessage("cannot convert sound \"" + group + "\": " + SDL_GetError());
            return;
        }
        if (cvt.needed) {
            sound.converted.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(sound.converted.data(), buffer->samples.data(), static_cast<std::size_t>(bytes));
            cvt.buf = sound.converted.data();
            cvt.len = bytes;
            if (SDL_ConvertAudio(&cvt) != 0) {
                engine::logMessage("cannot convert sound \"" + group + "\": " + SDL_GetError());
                return;
            }
            sound.converted.resize(static_cast<std::size_t>(cvt.len_cvt));
            sound.chunk.reset(Mix_QuickLoad_RAW(sound.converted.data(), static_cast<Uint32>(sound.converted.size())));
        } else {
            // The mixer only reads from a chunk's samples.
            auto* samples = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(buffer->samples.data()));
            sound.chunk.reset(Mix_QuickLoad_RAW(samples, static_cast<Uint32>(bytes)));
            sound.buffer = std::move(buffer);
        }
    }
    sounds_.emplace(group, std::move(sound));
    if (wasMusic) startMusic();
}

void SdlAudioBackend::startMusic() {
    Mix_HaltChannel(kMusicChannel);
    Mix_Chunk* chunk = chunkOf(music_);
    if (!chunk) return;
    Mix_Volume(kMusicChannel, mixVolume(requested_[kMusicChannel] * musicBus_));
    Mix_PlayChannel(kMusicChannel, chunk, musicLoops_ ? -1 : 0);
}

void SdlAudioBackend::play(const std::string& group, const std::string& bus, float volume, bool loop) {
    if (bus == engine::AudioManager::kMusicBus) {
        music_ = group;
        musicLoops_ = loop;
        requested_[kMusicChannel] = volume;
        startMusic();
        return;
    }
    Mix_Chunk* chunk = chunkOf(group);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        channel = Mix_GroupOldest(kEffectsTag);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
        if (channel < 0) return;
    }
    requested_[channel] = volume;
    Mix_Volume(channel, mixVolume(volume * soundBus_));
}

void SdlAudioBackend::stopBus(const std::string& bus) {
    if (bus == engine::AudioManager::kMusicBus) {
        music_.clear();
        Mix_HaltChannel(kMusicChannel);
    } else {
        Mix_HaltGroup(kEffectsTag);
    }
}

void SdlAudioBackend::setBusVolumes(float music, float sound) {
    musicBus_ = music;
    soundBus_ = sound;
    applyVolumes();
}

void SdlAudioBackend::applyVolumes() {
    Mix_Volume(kMusicChannel, mixVolume(requested_[kMusicChannel] * musicBus_));
    for (int c = 1; c < kChannels; ++c) Mix_Volume(c, mixVolume(requested_[c] * soundBus_));
}

bool SdlAudioBackend::musicPlaying() const { return Mix_Playing(kMusicChannel) != 0; }

int SdlAudioBackend::effectsPlaying() const {
    int n = 0;
    for (int c = 1; c < kChannels; ++c) n += Mix_Playing(c) != 0;
    return n;
}

int SdlAudioBackend::channelVolume(int channel) const { return Mix_Volume(channel, -1); }

}  // namespace platform
