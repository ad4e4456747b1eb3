#pragma once
// Makes the game's sounds on a worker thread, packed (about half their plain size), so the
// window opens without waiting for them; the main thread hands each finished one to the audio
// manager. Until then a sound is known by name and plays silently (the music starts as soon
// as it arrives). Made sounds are kept in the desktop's cache folder, under a revision of the
// recipes, so that later starts read them back instead of making them again.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
class World;
struct SoundBuffer;
}  // namespace engine

namespace desktop {

class SoundBaker {
public:
    SoundBaker();  // kept under $XDG_CACHE_HOME (or ~/.cache), when there is one
    explicit SoundBaker(std::filesystem::path folder);  // kept there; empty: not kept
    ~SoundBaker();  // stops after the sound in hand
    SoundBaker(const SoundBaker&) = delete;
    SoundBaker& operator=(const SoundBaker&) = delete;

    // Main thread: gives what is finished to the world's audio manager.
    void deliver(engine::World& world);

private:
    void bake(std::stop_token stop);

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::shared_ptr<engine::SoundBuffer>>> ready_;
    std::atomic<bool> finished_{false};
    bool delivered_ = false;  // every sound handed over
    std::jthread worker_;  // last, so it stops before the rest goes
};

}  // namespace desktop
