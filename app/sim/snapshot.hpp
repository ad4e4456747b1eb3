#pragma once
// The snapshot a `dump` step prints: what a test may want to see of the running game.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace sim {

nlohmann::json TakeSnapshot(engine::World& world, const std::string& label);

}  // namespace sim
