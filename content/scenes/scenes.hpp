#pragma once
// Scene builders: each makes the objects of one scene and sets the values of their components.

namespace engine {
class World;
}

namespace content {

void BuildLoadingScene(engine::World& world);
void BuildHomeScene(engine::World& world);
void BuildSelectLevelScene(engine::World& world);

}  // namespace content
