#include "content/scenes/scenes.hpp"
#include "engine/core/world.hpp"

namespace content {

// The level map is filled in as its part lands; until then it holds a single root object
// named after the scene.
void BuildSelectLevelScene(engine::World& world) { world.createObject("SelectLevel"); }

}  // namespace content
