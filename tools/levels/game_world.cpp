/*
 * Prepares a world for one level and loads the game scene into it once the shared mode and level
 * values, the screen size and the saved values are in place.
 */
#include "tools/levels/game_world.hpp"

#include "content/content.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/settings.hpp"

using namespace game;

namespace levels {

bool StartLevel(engine::World& world, engine::KeyValueStore& store, int level) {
    const auto mission = MapData::missionData.find(level);
    // A mission number that GameModeFromNumber does not know is refused like a missing one, before
    // the world or the store is changed.
    const auto mode = mission == MapData::missionData.end() ? std::nullopt : GameModeFromNumber(mission->second);
    if (!mode) return false;
    AdManager::isVideoReady = false;
    AndroidAgent::bridgeFactory = nullptr;
    auto& camera = world.service<engine::Camera>();
    auto& screen = world.service<engine::Screen>();
    camera.screenWidth = screen.width = 480;
    camera.screenHeight = screen.height = 800;
    // The tutorial would stop play for its lessons; a level played or drawn here shows none.
    store.setInt(SavedKeys::Hints, 0);
    world.setPrefs(&store);
    content::RegisterScenes(world);
    content::RegisterSounds(world, {.synthesizeSounds = false});
    GameSettings::Apply();
    MapData::GrantFirstRun();
    // The scene load takes no level argument, so mode and level go into GlobalData before it.
    GlobalData::gameMode = *mode;
    GlobalData::currentLevel = level;
    world.scenes().loadScene("GameScene");
    return true;
}

}  // namespace levels
