#pragma once
// The level tables and the start-up scene's component that fills them. The tables are read
// from the text resource "gamedata" once per process and never change afterwards.

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "game/levels/level_file.hpp"

namespace engine {
struct AsyncOperation;
}

namespace game {

class MapData : public engine::ComponentOf<MapData> {
public:
    static inline LevelTables tables;
    static inline auto& levelData = tables.levelData;
    static inline auto& missionData = tables.missionData;
    static inline auto& moveData = tables.moveData;
    static inline auto& timerData = tables.timerData;
    static inline auto& animalData = tables.animalData;
    static inline auto& targetData = tables.targetData;
    static inline auto& maxScoreData = tables.maxScoreData;
    static inline auto& hintData = tables.hintData;
    static inline bool isStartWithLeft = false;

    std::shared_ptr<engine::AsyncOperation> async;
    int MapSizeY = 0;

    void start() override;

    engine::Routine LoadData();
    engine::Routine asyncLoadALevel(std::string name);
    void ClassicMode();
    void StoryMode();
    void LoadEndlessMapData();

    // Reads "gamedata" into the tables unless that already happened in this process.
    // Returns false, with a "FILE:LINE: message" on the log, when the reading stops at a fault.
    static bool ReadLevelTables();
    // The first run of an installation gets its starting booster stock.
    static void GrantFirstRun();

private:
    static inline bool tablesRead_ = false;
};

}  // namespace game
