/*
 * Requests the scene load once and keeps its operation in async.
 */
#include "game/levels/level_loader.hpp"

#include "engine/core/world.hpp"
#include "engine/scene/scene_manager.hpp"

namespace game {

void LevelLoader::start() { async = world().scenes().loadSceneAsync(LevelName); }

}  // namespace game
