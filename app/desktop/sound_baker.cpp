#include "app/desktop/sound_baker.hpp"

#include <memory>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"

namespace desktop {

SoundBaker::SoundBaker() : worker_([this](std::stop_token stop) { bake(stop); }) {}

SoundBaker::~SoundBaker() { worker_.request_stop(); }

void SoundBaker::bake(std::stop_token stop) {
    for (const std::string& name : SoundNames()) {
        if (stop.stop_requested()) break;
        PackedClip clip = SynthesizePackedSound(name);
        const std::lock_guard lock(mutex_);
        ready_.emplace_back(name, std::move(clip));
    }
    finished_ = true;
}

void SoundBaker::deliver(engine::World& world) {
    if (delivered_) return;
    // Read first: whatever the worker queued before it finished is then in the batch.
    const bool last = finished_;
    std::vector<std::pair<std::string, PackedClip>> batch;
    {
        const std::lock_guard lock(mutex_);
        batch.swap(ready_);
    }
    auto& audio = world.service<engine::AudioManager>();
    for (auto& [name, clip] : batch) {
        auto buffer = std::make_shared<engine::SoundBuffer>();
        buffer->sampleRate = clip.sampleRate;
        buffer->channels = clip.sound.channels;
        buffer->packed = std::move(clip.sound);
        buffer->loop = clip.loop;
        // The music is the one clip that loops.
        audio.addGroup(name, clip.loop ? engine::AudioManager::kMusicBus : engine::AudioManager::kSoundBus, std::move(buffer));
    }
    delivered_ = last;
}

}  // namespace desktop
