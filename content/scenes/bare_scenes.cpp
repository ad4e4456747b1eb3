#include "content/scenes/scenes.hpp"
#include "engine/core/world.hpp"

namespace content {

// The home screen, the level map and the game scene are filled in as their parts land;
// until then each holds a single root object named after the scene.
void BuildHomeScene(engine::World& world) { world.createObject("HomeScene"); }
void BuildSelectLevelScene(engine::World& world) { world.createObject("SelectLevel"); }
void BuildGameScene(engine::World& world) { world.createObject("GameScene"); }

}  // namespace content
