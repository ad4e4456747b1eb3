#pragma once
// Writes a recorded game as it is played: the start, each input event in the frame that takes
// it in (whoever queued it: the window, the scripted steps), the scripted steps that are no
// input, and the final state.

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay/recording.hpp"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

namespace replay {

// The start of a game about to begin in `world`: its screen and camera, the level file in use,
// the saved values in `store`; the caller fills in the seed, the start and the version.
Header HeaderFor(engine::World& world, const engine::KeyValueStore& store);

class Recorder {
public:
    // Null (with `error`) when the file cannot be written.
    static std::unique_ptr<Recorder> open(const std::string& path, std::string& error);

    // Writes the header and listens to the world's input from now on.
    void begin(engine::World& world, const Header& header);
    // A scripted click or call, run now, between frames.
    void step(const nlohmann::json& step);
    // The final line. False when the file could not be written whole.
    bool finish(std::string& error);

private:
    explicit Recorder(std::string path) : path_(std::move(path)) {}
    void write(const std::string& line);

    std::string path_;
    std::ofstream out_;
    engine::World* world_ = nullptr;
    CameraView view_;
};

}  // namespace replay
