#pragma once
// The audio manager: named sound groups that play on one of two buses ("Music", "Sound")
// under a master volume. It decides what is heard; a back end makes it heard. The null back
// end makes nothing heard and remembers what was asked, for tests and the headless driver.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/packed_sound.hpp"

namespace engine {

class World;

struct SoundBuffer {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples;  // interleaved; or, when empty, the packed ones
    PackedSound packed;
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void load(const std::string& group, std::shared_ptr<const SoundBuffer> buffer) = 0;
    virtual void play(const std::string& group, const std::string& bus, float volume, bool loop) = 0;
    virtual void stopBus(const std::string& bus) = 0;
    // Effective volumes (master already applied) of the two buses.
    virtual void setBusVolumes(float music, float sound) = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    void load(const std::string&, std::shared_ptr<const SoundBuffer>) override {}
    void play(const std::string&, const std::string&, float, bool) override {}
    void stopBus(const std::string&) override {}
    void setBusVolumes(float, float) override {}
};

class AudioManager {
public:
    static constexpr const char* kMusicBus = "Music";
    static constexpr const char* kSoundBus = "Sound";

    explicit AudioManager(World&);

    // Replaces the back end (the null one by default). Known groups are loaded into it.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void addGroup(const std::string& name, const std::string& bus, std::shared_ptr<const SoundBuffer> buffer);
    bool hasGroup(const std::string& name) const { return groups_.count(name) != 0; }

    // Plays the group once (music groups loop when their buffer says so).
    void play(const std::string& group, float volume = 1.0f);
    void stopBus(const std::string& bus);

    void setMasterVolume(float v);
    float masterVolume() const { return master_; }
    void setBusVolume(const std::string& bus, float v);
    float busVolume(const std::string& bus) const;

    // What was played, in order, and what plays on the music bus now.
    struct Played {
        std::string group;
        std::string bus;
        float volume;  // as heard: request × bus × master
    };
    std::vector<Played> takePlayed();
    const std::vector<Played>& played() const { return played_; }
    const std::string& currentMusic() const { return currentMusic_; }

private:
    void pushVolumes();
    struct Group {
        std::string bus;
        std::shared_ptr<const SoundBuffer> buffer;
    };
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, Group> groups_;
    std::vector<Played> played_;
    std::string currentMusic_;
    float master_ = 1, music_ = 1, sound_ = 1;
};

}  // namespace engine
