#pragma once
// Plays the steps of a headless-driver scenario in the windowed game, so that a screenshot can
// show a moment of real play (aiming, a pop in progress) made by the same steps a test uses.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace desktop {

// Told of each click and call step before it runs: those act on the game directly, not
// through its input, so a recording keeps them apart.
using ScriptedStepHook = std::function<void(const nlohmann::json&)>;

// False with a message on a bad file or step, or when an `until` runs out of frames.
bool PlaySteps(engine::World& world, const std::string& file, std::string& error, const ScriptedStepHook& onScripted = {});

}  // namespace desktop
