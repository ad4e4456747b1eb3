#pragma once
// A world that plays one level of the level tables already read, as the driver starts one:
// 480 x 800, saved values in memory, the first-run boosters, no ads and no tutorial hints.

#include "engine/core/world.hpp"
#include "engine/store/kv_store.hpp"

namespace levels {

// Opens the game scene on `level`; false when the tables have no playable level of that number.
bool StartLevel(engine::World& world, engine::KeyValueStore& store, int level);

}  // namespace levels
