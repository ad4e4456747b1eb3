#include "content/scenes/scenes.hpp"
#include "engine/core/world.hpp"

namespace content {

// The home screen is filled in as its part lands; until then it holds a single root object
// named after the scene.
void BuildHomeScene(engine::World& world) { world.createObject("HomeScene"); }

}  // namespace content
