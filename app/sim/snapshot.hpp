#pragma once
// The snapshot a `dump` step prints: what a test may want to see of the running game.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace sim {

// With "hash", the state hash of its state of play.
nlohmann::json TakeSnapshot(engine::World& world, const std::string& label);
// That hash without taking a snapshot (which would empty the list of sounds played).
std::uint64_t StateHash(engine::World& world);

}  // namespace sim
