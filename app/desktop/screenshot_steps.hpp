#pragma once
// Plays the steps of a headless-driver scenario in the windowed game, so that a screenshot can
// show a moment of real play (aiming, a pop in progress) made by the same steps a test uses.

#include <string>

namespace engine {
class World;
}

namespace desktop {

// False with a message on a bad file or step, or when an `until` runs out of frames.
bool PlaySteps(engine::World& world, const std::string& file, std::string& error);

}  // namespace desktop
