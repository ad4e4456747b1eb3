#pragma once
// The audio manager's back end on SDL2_mixer. Every sound is a chunk; one reserved channel
// plays the music (looping), the others play effects, the oldest effect giving way when all
// are busy. Channel volumes are the request times the bus volume (master already applied).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_manager.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr int kChannels = 16;
    static constexpr int kMusicChannel = 0;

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
    int channelVolume(int channel) const;  // 0..MIX_MAX_VOLUME

private:
    SdlAudioBackend(int rate, Uint16 format, int channels);
    struct Sound {
        // The chunk plays from one of these: the buffer itself when it is in the device's
        // format already (the music alone is megabytes), else a converted copy.
        std::shared_ptr<const engine::SoundBuffer> buffer;
        std::vector<Uint8> converted;
        ChunkPtr chunk;
    };
    Mix_Chunk* chunkOf(const std::string& group) const;
    void startMusic();
    void applyVolumes();

    int rate_;
    Uint16 format_;
    int channels_;
    std::unordered_map<std::string, Sound> sounds_;
    float musicBus_ = 1, soundBus_ = 1;
    float requested_[kChannels] = {};
    // The music asked for, kept so that it starts when its samples arrive after the request.
    std::string music_;
    bool musicLoops_ = true;
};

}  // namespace platform
