#include "content/scenes/home_promo.hpp"
#include "content/scenes/scenes.hpp"
#include "engine/core/world.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/store_manager.hpp"

using namespace game;

namespace content {

// The start-up scene: the level data, and the objects that live for the whole run (they keep
// themselves across scene loads).
void BuildLoadingScene(engine::World& world) {
    world.createObject("MapData")->addComponent<MapData>();
    world.createObject("StoreManager")->addComponent<StoreManager>();
    world.createObject("AndroidAgent")->addComponent<AndroidAgent>();
    world.createObject("AdManager")->addComponent<AdManager>();
    AddPromoLoaders(world);
}

}  // namespace content
