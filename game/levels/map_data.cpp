/*
 * Fills the shared level tables, stocks a new installation with boosters and moves on to the home
 * scene. start() launches LoadData, which gives up before any scene is loaded when the tables
 * cannot be read; the booster grant does not depend on that outcome. ClassicMode sets the game
 * mode before loading scene 1, while StoryMode keeps whatever mode is already set.
 */
#include "game/levels/map_data.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/prefs.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"

namespace game {

namespace {
constexpr int kFirstRunBoosters = 3;
}

void MapData::start() {
    startRoutine(LoadData());
    GrantFirstRun();
}

bool MapData::ReadLevelTables() {
    if (tablesRead_) return true;
    isStartWithLeft = true;
    const auto resource = engine::Resources::text("gamedata");
    if (!resource) {
        engine::logMessage("gamedata:1: no level resource");
        return false;
    }
    LevelReadError error;
    if (!ReadLevelFile(resource->text, tables, error)) {
        engine::logMessage(FormatLevelError(resource->origin, error));
        return false;
    }
    // Set only after a complete read, so a failed attempt is repeated by the next call.
    tablesRead_ = true;
    return true;
}

void MapData::GrantFirstRun() {
    // The saved flag guards the stock: without it each start would put the counts back to 3.
    if (engine::Prefs::getInt(SavedKeys::First, 0) != 0) return;
    engine::Prefs::setInt(SavedKeys::First, 1);
    for (const char* key : SavedKeys::BoosterKeys) engine::Prefs::setInt(key, kFirstRunBoosters);
}

engine::Routine MapData::LoadData() {
    if (!ReadLevelTables()) co_return;
    co_await engine::EndOfFrame{};
    co_await engine::WaitSeconds{1.0f};
    async = world().scenes().loadSceneAsync("HomeScene");
}

engine::Routine MapData::asyncLoadALevel(std::string name) {
    async = world().scenes().loadSceneAsync(name);
    co_await engine::NextFrame{};
}

void MapData::ClassicMode() {
    GlobalData::gameMode = GlobalData::GameMode::CLEARTOP_MODE;
    world().scenes().loadScene(1);
}

void MapData::StoryMode() { world().scenes().loadScene(1); }

void MapData::LoadEndlessMapData() {
    isStartWithLeft = true;
    MapSizeY = 0;
}

}  // namespace game
