/*
 * Supplies a world with what it needs before its first scene runs. Byte arrays linked into the
 * program become the level text and the recorded demo, and scene names are bound to the functions
 * that build them.
 */
#include "content/content.hpp"

#include <cstddef>
#include <string>

#include "content/scenes/game_scene.hpp"
#include "content/scenes/pop_up_prefab.hpp"
#include "content/scenes/scenes.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_manager.hpp"

extern const unsigned char hexdrop_gamedata_xml[];
extern const std::size_t hexdrop_gamedata_xml_size;
extern const unsigned char hexdrop_home_demo_jsonl[];
extern const std::size_t hexdrop_home_demo_jsonl_size;

namespace content {

void RegisterShippedResources() {
    RegisterPopUpPrefab();
    // Text already set under this key wins, so a caller that wants other levels must set them
    // before this call.
    if (engine::Resources::text("gamedata")) return;
    engine::Resources::setText(
        "gamedata", std::string(reinterpret_cast<const char*>(hexdrop_gamedata_xml), hexdrop_gamedata_xml_size),
        "gamedata.xml");
}

std::string ShippedDemo() {
    return std::string(reinterpret_cast<const char*>(hexdrop_home_demo_jsonl), hexdrop_home_demo_jsonl_size);
}

std::vector<std::string> FirstPictures(bool level) {
    if (level) return {"bg/game", "field/floor", "hud/top_bar"};
    return {"bg/home", "ui/logo"};
}

void RegisterScenes(engine::World& world) {
    auto& scenes = world.scenes();
    // The order of these calls must match kLoadingScene to kGameScene, which count from 0.
    scenes.registerScene("Loading", BuildLoadingScene);
    scenes.registerScene("HomeScene", BuildHomeScene);
    scenes.registerScene("SelectLevel", BuildSelectLevelScene);
    scenes.registerScene("GameScene", BuildGamePlayScene);
}

}  // namespace content
