/*
 * Keeps the sound groups, the volumes and a record of what was played, and passes requests on to a
 * back end. Group and bus volumes travel separately: play sends the request's own volume, while
 * pushVolumes sends the bus volumes with the master already multiplied in.
 */
#include "engine/audio/audio_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

// Long sessions must not grow the record without bound when nobody reads it.
static constexpr std::size_t kMaxRecorded = 4096;

AudioManager::AudioManager(World&) : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioManager::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // A new back end knows neither sounds nor volumes, so it gets both before anything plays on
    // it.
    for (const auto& [name, g] : groups_) backend_->load(name, g.buffer);
    pushVolumes();
}

void AudioManager::addGroup(const std::string& name, const std::string& bus, std::shared_ptr<const SoundBuffer> buffer) {
    groups_[name] = {bus, buffer};
    backend_->load(name, std::move(buffer));
}

void AudioManager::play(const std::string& group, float volume) {
    auto it = groups_.find(group);
    // Unknown groups still count as asked for: the game names them, the content may lag.
    const std::string bus = it != groups_.end() ? it->second.bus : std::string(kSoundBus);
    // A request of 0.5 with the bus at 0.8 and the master at 0.5 is recorded as 0.2, but the back
    // end gets 0.5, since it already has the bus volume of 0.4.
    const float heard = std::clamp(volume, 0.0f, 1.0f) * busVolume(bus) * master_;
    // Dropping the oldest half at once keeps the costly shift of the vector rare.
    if (played_.size() >= kMaxRecorded) played_.erase(played_.begin(), played_.begin() + kMaxRecorded / 2);
    played_.push_back({group, bus, heard});
    if (bus == kMusicBus) currentMusic_ = group;
    if (it == groups_.end()) return;
    const bool loop = it->second.buffer && it->second.buffer->loop;
    backend_->play(group, bus, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioManager::stopBus(const std::string& bus) {
    if (bus == kMusicBus) currentMusic_.clear();
    backend_->stopBus(bus);
}

void AudioManager::setMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
    pushVolumes();
}

void AudioManager::setBusVolume(const std::string& bus, float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (bus == kMusicBus) {
        music_ = v;
    } else if (bus == kSoundBus) {
        sound_ = v;
    } else {
        logMessage("no audio bus named \"" + bus + "\"");
        return;
    }
    pushVolumes();
}

float AudioManager::busVolume(const std::string& bus) const {
    if (bus == kMusicBus) return music_;
    if (bus == kSoundBus) return sound_;
    return 0;
}

void AudioManager::pushVolumes() { backend_->setBusVolumes(music_ * master_, sound_ * master_); }

std::vector<AudioManager::Played> AudioManager::takePlayed() {
    std::vector<Played> out;
    out.swap(played_);
    return out;
}

}  // namespace engine
