#include "content/scenes/scenes.hpp"
#include "engine/core/world.hpp"
#include "game/levels/map_data.hpp"

namespace content {

void BuildLoadingScene(engine::World& world) {
    engine::GameObject* data = world.createObject("MapData");
    data->addComponent<MapData>();
}

}  // namespace content
