/*
 * Records the offset once at start and reapplies it every update; without a target the object
 * stays put.
 */
#include "game/levels/camera_follow.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void CameraFollow::start() {
    if (const engine::GameObject* t = followTarget.get()) camOffset = gameObject()->position() - t->position();
}

void CameraFollow::update() {
    if (const engine::GameObject* t = followTarget.get()) gameObject()->setPosition(t->position() + camOffset);
}

}  // namespace game
