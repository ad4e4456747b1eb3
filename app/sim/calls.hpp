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

// Presses and releases the UI button of the active object named `objectName`. Until the
// engine has buttons, the operation each button calls is listed here by the button's name.
void RunClick(engine::World& world, const std::string& objectName);

}  // namespace sim
