/*
 * Gives each board test a world of its own and puts the shared game settings back afterwards, so
 * that one test does not colour the next. The usual order is at() for the field, window() for the
 * lowest row and the active window, then land() to hand a shot to the board. After that onBoard(),
 * killed() and dropped() tell where a bubble ended up. Bubble IDs can change during a test, so
 * bubbles are followed by pointer.
 */
#pragma once
// A small game scene for the board tests: the template catalogue with one picture per kind, a
// bubble template, the gameplay controller with the effects and HUD parts the board touches,
// and a classic board with its bubble container at the origin. The board and the controller
// are disabled, so a test drives the board's operations itself and reads the controller's
// kill and drop lists before anything pops; stepping the world runs routines and tweens only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "game/board/bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/levels/map_data.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"
#include "game/ui/game_scene_controller.hpp"

namespace board_test {

using engine::Vec3;
using BubbleList = game::BubbleBoard::BubbleList;

// TearDown() erases this level from the level and captive tables, so it must not be a level that
// other code in the process relies on.
inline constexpr int kTestLevel = 9001;

// Compares identity, not colour: two bubbles with the same ID are still different entries.
inline bool has(const BubbleList& list, const game::Bubble* b) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<game::Bubble>& r) { return r.get() == b; });
}

// The raw pointers are borrowed: the objects live in world and are gone once the fixture is
// destroyed, so nothing may keep them beyond a test.
struct BoardScene : ::testing::Test {
    engine::World world;
    game::BubblePrefabManager* prefabs = nullptr;
    engine::GameObject* bubbleTemplate = nullptr;
    game::GameplayController* gc = nullptr;
    game::GameSceneController* scene = nullptr;
    game::BubbleBoard* board = nullptr;
    engine::GameObject* container = nullptr;
    game::GameManager* gm = nullptr;

    // Copies of the static settings that SetUp() overwrites or that a running game may move, kept
    // for TearDown().
    int savedLevel = 0;
    game::GlobalData::GameMode savedMode{};
    bool savedLeft = false;
    float savedLeftWall = 0, savedRightWall = 0;

    // The name serves as both template name and sprite, so a test can tell from ShowingPart->name
    // which picture a bubble is wearing.
    engine::GameObject* picture(const std::string& name) {
        engine::GameObject* t = world.createTemplate(name);
        t->addComponent<engine::SpriteRenderer>()->sprite = name;
        return t;
    }

    engine::ParticleEmitter* effect(const char* name) {
        return world.createObject(name)->addComponent<engine::ParticleEmitter>();
    }

    void SetUp() override {
        // The old values have to be read before anything below replaces them.
        savedLevel = game::GlobalData::currentLevel;
        savedMode = game::GlobalData::gameMode;
        savedLeft = game::MapData::isStartWithLeft;
        savedLeftWall = game::GameplayController::leftWall;
        savedRightWall = game::GameplayController::rightWall;
        game::MapData::isStartWithLeft = true;
        game::GlobalData::gameMode = game::GlobalData::GameMode::CLEARTOP_MODE;
        game::GlobalData::currentLevel = kTestLevel;
        game::GameplayController::timeCount = 0;
        // Comes after the mode, level and clock are set, so the new game begins with the test's
        // settings in place.
        gm = &game::GameManager::StartNew();

        // Everything down to endBatch() is wired as one batch, so the references and the disabled
        // flags are in place before it closes.
        world.beginBatch();
        prefabs = world.createObject("BubblePrefabManager")->addComponent<game::BubblePrefabManager>();
        // Gives Normal0 to Normal4, the names that the reveal tests look for.
        for (int i = 0; i < 5; ++i) prefabs->NormalBubblePrefabs.push_back(picture("Normal" + std::to_string(i)));
        prefabs->BubblePrefabs = picture("Trans");
        prefabs->CrystalBubblePrefabs = picture("Cloud");
        prefabs->RockBubblePrefabs = picture("Rock");
        prefabs->IceBubblePrefabs = picture("Ice");
        prefabs->iceBreak = "IceCracked";
        prefabs->RainbowBubblePrefabs = picture("Rainbow");
        prefabs->FanBubblePrefabs = picture("Fan");
        prefabs->SameBubblePrefabs = picture("Same");
        prefabs->FireBubblePrefabs = picture("Fire");
        prefabs->RowBubblePrefabs = picture("Row");
        prefabs->ColumnBubblePrefabs = picture("Column");
        prefabs->PowerShootBubblePrefabs = picture("Power");
        prefabs->LeftBubblePrefabs = picture("Captive");
        prefabs->RightBubblePrefabs = picture("Right");
        prefabs->BottomBubblePrefabs = picture("Bottom");
        prefabs->ShieldBubblePrefabs = picture("Shield");
        prefabs->DragonBubblePrefabs.push_back(picture("Dragon"));
        prefabs->X2BubblePrefabs = picture("X2");
        prefabs->X4BubblePrefabs = picture("X4");
        prefabs->X8BubblePrefabs = picture("X8");

        bubbleTemplate = world.createTemplate("Bubble");
        bubbleTemplate->addComponent<game::Bubble>();
        bubbleTemplate->addComponent<game::MovingQueue>();

        gc = world.createObject("GameplayController")->addComponent<game::GameplayController>();
        gc->enabled = false;
        gc->PartIce = effect("PartIce");
        gc->PartCloud = effect("PartCloud");
        gc->PartHole = effect("PartHole");
        auto* meter = world.createObject("SkillOn")->addComponent<engine::Image>();
        // Starts half full, which leaves room to see the meter drop when a shot misses.
        meter->fillAmount = 0.5f;
        gc->imaSkillOn = meter;
        engine::GameObject* centre = world.createObject("ScoreCenter");
        // Starts hidden, so a test can see the combo bring it up.
        centre->setActive(false);
        gc->imgScoreCenter = centre->addComponent<engine::SpriteRenderer>();
        // Eleven entries, so the highest valid index is 10.
        for (int i = 0; i < 11; ++i) gc->arrImgCondition.push_back("Condition" + std::to_string(i));
        gc->txtCondition = world.createObject("Condition")->addComponent<engine::TextLabel>();

        scene = world.createObject("GameSceneController")->addComponent<game::GameSceneController>();
        scene->enabled = false;
        engine::GameObject* lose = world.createObject("LosePopup");
        lose->setActive(false);
        scene->LosePopup = lose;

        engine::GameObject* boardObject = world.createObject("Board");
        // A child of the board, so moving the board moves every cell with it.
        container = world.createObject("Container", boardObject);
        board = boardObject->addComponent<game::BubbleBoard>();
        board->enabled = false;
        board->BubblePrefabs = bubbleTemplate;
        world.endBatch();

        // Set after the batch has closed, as are the two scene pointers below, so these values
        // stand whatever the components did while starting up.
        prefabs->colorWarp = 0;
        game::GameSceneController::instance = scene;
        game::ScenePopups::current = scene;
    }

    void TearDown() override {
        // Removes the entries that loading and win tests add; a leftover level would spoil the
        // test that expects none.
        game::MapData::levelData.erase(kTestLevel);
        game::MapData::animalData.erase(kTestLevel);
        game::MapData::isStartWithLeft = savedLeft;
        game::GlobalData::currentLevel = savedLevel;
        game::GlobalData::gameMode = savedMode;
        game::GameplayController::leftWall = savedLeftWall;
        game::GameplayController::rightWall = savedRightWall;
        // Goes back to zero instead of a saved value, the same state in which SetUp() starts.
        game::GameplayController::timeCount = 0;
        // The win and lose test writes coins to the stored preferences, which outlive the fixture.
        engine::Prefs::deleteKey(game::SavedKeys::Gold);
    }

    // A field bubble in board cell (x, y); y is 0 for the top row and negative below it.
    game::Bubble* at(int x, int y, int id) { return board->CreateBubbleAt(x, -y, id); }

    // Where the centre of board cell (x, y) is in the world.
    Vec3 cell(int x, int y) const {
        // Odd rows are shifted by half the column spacing of 0.49. Since y is negative, the
        // remainder is -1 there, so the test must be != 0, not == 1. Cell (4, -5) lies at x = 1.96
        // + 0.245 = 2.205 and y = -2.075.
        const float shift = y % 2 != 0 ? 0.245f : 0.0f;
        return container->transformPoint({0.49f * static_cast<float>(x) + shift, 0.415f * static_cast<float>(y), 0});
    }

    // What the controller does at the start: find the lowest row and build the active window.
    void window() {
        // The three calls depend on their order: the lowest row is stored before HiddenBubble()
        // builds the window from it. Bubbles added later need another call.
        board->UpdateBoardedBubble();
        board->LowestY(board->LowestBubbleY());
        board->HiddenBubble();
    }

    // A bubble in flight at a world position, already on the controller's flying list.
    game::Bubble* shot(int id, Vec3 where, engine::Vec2 velocity = {0, 0.3f}) {
        game::Bubble* b = world.instantiate(*bubbleTemplate, where)->getComponent<game::Bubble>();
        b->SetBubbleColor(id, false);
        b->velocity = velocity;
        b->isMoving = true;
        // Puts the shot where the controller would have it, since no real launch takes place.
        gc->_flyingBubble.emplace_back(b);
        return b;
    }

    // A shot that lands in a free board cell.
    game::Bubble* land(int id, int x, int y) {
        // Starting at the exact centre of the cell leaves no doubt about where the shot settles.
        game::Bubble* b = shot(id, cell(x, y));
        board->AddFlyingBubble(b);
        return b;
    }

    // These three look at the lists as they are now. With the controller disabled, entries stay in
    // its lists until a test clears them.
    bool onBoard(const game::Bubble* b) const { return has(board->_bubbleList, b); }
    bool killed(const game::Bubble* b) const { return has(gc->KillList, b); }
    bool dropped(const game::Bubble* b) const { return has(gc->DropList, b); }

    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        // Taking the played sounds empties the service's log, so a second call returns only what
        // was played in between.
        for (const auto& p : world.service<engine::AudioManager>().takePlayed()) out.push_back(p.group);
        return out;
    }
    // Asking for one sound also discards the others. To check two names from the same moment, keep
    // the result of a single sounds() call.
    int played(const std::string& name) {
        const auto s = sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), name));
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
};

}  // namespace board_test
