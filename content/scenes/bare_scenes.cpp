#include "content/scenes/scenes.hpp"
#include "engine/core/world.hpp"

namespace content {

// The home screen and the level map are filled in as their parts land; until then each holds
// a single root object named after the scene.
void BuildHomeScene(engine::World& world) { world.createObject("HomeScene"); }
void BuildSelectLevelScene(engine::World& world) { world.createObject("SelectLevel"); }

}  // namespace content
