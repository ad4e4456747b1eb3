/*
 * A worker thread goes through the sound names, reading each from the cache folder or synthesizing
 * it, and queues the result in `ready_` under the mutex. The main thread calls deliver repeatedly
 * to move the queue into the audio manager, which the worker never touches. `finished_` tells
 * deliver when a batch is the last.
 */
#include "app/desktop/sound_baker.hpp"

#include <chrono>
#include <cstdlib>

#include "app/app_name.hpp"
#include "content/sounds/synth.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/audio/packed_sound_file.hpp"
#include "engine/core/user_folders.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_file_cache.hpp"

namespace desktop {
namespace {

// An empty result means no cache folder; every sound is then synthesized and none is kept.
std::filesystem::path desktopSoundFolder() {
    const std::filesystem::path cache = engine::defaultCacheDir(app::kName);
    return cache.empty() ? cache : cache / "sounds";
}

std::shared_ptr<engine::SoundBuffer> make(const std::string& name) {
    PackedClip clip = SynthesizePackedSound(name);
    auto buffer = std::make_shared<engine::SoundBuffer>();
    buffer->sampleRate = clip.sampleRate;
    buffer->channels = clip.sound.channels;
    buffer->packed = std::move(clip.sound);
    buffer->loop = clip.loop;
    return buffer;
}

}  // namespace

SoundBaker::SoundBaker() : SoundBaker(desktopSoundFolder()) {}

// The thread starts inside this initializer list. `worker_` is declared last, so the mutex, the
// queue and the flag are already constructed when bake first uses them.
SoundBaker::SoundBaker(std::filesystem::path folder)
    : folder_(std::move(folder)), worker_([this](std::stop_token stop) { bake(stop); }) {}

// Only asks; the jthread's own destructor then joins, which waits until bake next looks at the
// token.
SoundBaker::~SoundBaker() { worker_.request_stop(); }

void SoundBaker::bake(std::stop_token stop) {
    const std::filesystem::path kept = folder_.empty() ? folder_ : folder_ / SoundRevision();
    // Takes the error when the revision's folder does not exist yet, as on a first start, instead
    // of an exception.
    std::error_code ec;
    // Marks this revision as in use, for the runs of other versions that clear away old ones.
    if (!kept.empty()) std::filesystem::last_write_time(kept, std::filesystem::file_time_type::clock::now(), ec);
    bool wrote = false;
    for (const std::string& name : SoundNames()) {
        if (stop.stop_requested()) break;
        const std::filesystem::path file = kept.empty() ? kept : kept / (name + ".hxpk");
        auto buffer = std::make_shared<engine::SoundBuffer>();
        if (file.empty() || !engine::ReadPackedSoundFile(file, *buffer)) {
            buffer = make(name);
            // The write stands left of ||, so it runs for every new sound; the other way round,
            // the first success would skip all later writes.
            if (!file.empty() && buffer->packed.frames > 0) wrote = engine::WritePackedSoundFile(file, *buffer) || wrote;
        }
        // Held only for the append, so deliver never waits for a sound to be made.
        const std::lock_guard lock(mutex_);
        ready_.emplace_back(name, std::move(buffer));
    }
    if (wrote) {
        const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        engine::RemoveOtherRevisions(folder_, SoundRevision(), dayAgo);
    }
    // Set after the last append, also when stopped early; deliver relies on that order.
    finished_ = true;
}

void SoundBaker::deliver(engine::World& world) {
    if (delivered_) return;
    // Read first: whatever the worker queued before it finished is then in the batch.
    const bool last = finished_;
    std::vector<std::pair<std::string, std::shared_ptr<engine::SoundBuffer>>> batch;
    {
        const std::lock_guard lock(mutex_);
        batch.swap(ready_);
    }
    auto& audio = world.service<engine::AudioManager>();
    for (auto& [name, buffer] : batch) {
        // The music is the one sound that loops.
        const char* bus = buffer->loop ? engine::AudioManager::kMusicBus : engine::AudioManager::kSoundBus;
        audio.addGroup(name, bus, std::move(buffer));
    }
    // Set only once the batch is registered; from then on deliver returns at once without taking
    // the lock.
    delivered_ = last;
}

}  // namespace desktop
