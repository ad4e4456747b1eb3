#pragma once
// The home screen's demo: after a minute without input there, a recorded game plays in a world
// of its own, with saved values in memory only; any input, or the recording's end, brings the
// player's home screen back as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/process_state.hpp"
#include "app/replay/recording.hpp"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

namespace replay {

class Replayer;

class Demo {
public:
    static constexpr int kIdleFrames = 60 * 60;
    static constexpr const char* kHomeScene = "HomeScene";

    // `prepare` gives a new world what the host gives every world (scenes, sounds, a renderer).
    // `home` must be new: the demo starts from the process-wide values it sees now.
    Demo(engine::World& home, Recording recording, std::function<void(engine::World&)> prepare);
    ~Demo();
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // The world to show, feed and step from now on; starts or ends the demo when due. Call it
    // between frames only.
    engine::World& shown();
    // Before each step of the shown world: the recording's scripted steps.
    void beforeStep();
    bool playing() const { return demo_ != nullptr; }
    // How the last demo ended: "" (none has), "input", "as recorded", or "diverged" (the rules
    // changed since it was recorded: scripts/make-demo records it again).
    const std::string& lastEnd() const { return lastEnd_; }

    // A demo recorded with the level file in use; else null and why not.
    static std::unique_ptr<Recording> FromText(const std::string& text, std::string& why);
    static std::unique_ptr<Recording> Shipped(std::string& why);

private:
    void start();
    void stop(std::string how);

    engine::World& home_;
    Recording recording_;
    std::function<void(engine::World&)> prepare_;
    ProcessState fresh_;
    ProcessState player_;
    int idle_ = 0;
    bool tookInput_ = false;
    std::string lastEnd_;
    std::optional<bool> endedAsRecorded_;  // checked in the frame the recording ends
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::World> demo_;
    std::unique_ptr<Replayer> replayer_;
};

}  // namespace replay
