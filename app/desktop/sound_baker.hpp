#pragma once
// Synthesises the game's sounds on a worker thread, packed (about half their plain size), so
// the window opens without waiting for them; the main thread hands each finished one to the
// audio manager. Until then a sound is known by name and plays silently (the music starts as
// soon as it arrives).

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/sounds/synth.hpp"

namespace engine {
class World;
}

namespace desktop {

class SoundBaker {
public:
    SoundBaker();
    ~SoundBaker();  // stops after the sound in hand
    SoundBaker(const SoundBaker&) = delete;
    SoundBaker& operator=(const SoundBaker&) = delete;

    // Main thread: gives what is finished to the world's audio manager.
    void deliver(engine::World& world);

private:
    void bake(std::stop_token stop);

    std::mutex mutex_;
    std::vector<std::pair<std::string, PackedClip>> ready_;
    std::atomic<bool> finished_{false};
    bool delivered_ = false;  // every sound handed over
    std::jthread worker_;  // last, so it stops before the rest goes
};

}  // namespace desktop
