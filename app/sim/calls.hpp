#pragma once
// The `call` and `click` steps: public operations of the scene's components, reached through
// the static instance fields the game keeps for them. Unknown names, wrong arguments and a
// missing instance are scenario errors.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace sim {

// "Class.Operation" with numbers, booleans and strings as arguments.
void RunCall(engine::World& world, const std::string& name, const nlohmann::json& args);

// Presses and releases the button or switch of the object named `objectName`, as a finger on
// its centre would: a hidden or switched-off one, or one under a popup, does nothing. An
// object that does not exist, or is no button, is a scenario error.
void RunClick(engine::World& world, const std::string& objectName);

}  // namespace sim
