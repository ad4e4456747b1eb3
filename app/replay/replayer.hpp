#pragma once
// Plays a recorded game into a world made for it: the recorded input reaches each frame
// through the input queue, scripted steps run between the frames they ran between.

#include <cstdint>
#include <string>

#include "app/replay/recording.hpp"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

namespace replay {

// Empty when the level file in use is the one the game was recorded with; else why not.
std::string CheckLevels(const Header& header);

// The screen, the camera's view, the saved values (written into `store`, which becomes the
// world's), the advert stand-in: everything the game read at its start but the seed, which
// the world was made with. Scenes and sounds are the caller's.
void PrepareWorld(engine::World& world, const Header& header, engine::KeyValueStore& store);

// Loads the first scene as the recorded game did. False (with `error`) when the level file
// cannot be read.
bool StartRecordedGame(engine::World& world, const Header& header, std::string& error);

class Replayer {
public:
    // With `restoreCamera` the camera gets the recorded views (headless); without, the camera
    // is the window's and recorded pointer positions are carried over to its view.
    Replayer(engine::World& world, const Recording& recording, bool restoreCamera);
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;
    ~Replayer();

    // Before each frame: runs the scripted steps that followed the last one. False once the
    // recording's last frame has run, or when the game quit before it.
    bool beforeStep();
    bool atEnd() const;
    // Input that did not come from the recording reached the world (the player, during a demo).
    bool sawLiveInput() const { return sawLiveInput_; }
    // A scripted step that no longer fits the game (a changed recording): the replay diverged.
    const std::string& fault() const { return fault_; }

private:
    void feed();

    engine::World& world_;
    const Recording& recording_;
    bool restoreCamera_;
    CameraView recorded_;
    std::size_t next_ = 0;
    std::string fault_;
    bool sawLiveInput_ = false;
};

}  // namespace replay
