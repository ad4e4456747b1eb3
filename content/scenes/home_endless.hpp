#pragma once
// The home screen's line for the endless mode's best score (home_endless.cpp).

#include "engine/core/math.hpp"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace content {

// Under the endless button at `at` on the menu's canvas; nothing before a first score.
void BuildEndlessBest(engine::World& world, engine::GameObject* canvas, engine::Vec3 at);

}  // namespace content
