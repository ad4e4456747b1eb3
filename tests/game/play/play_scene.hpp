/*
 * Builds a small world around the real gameplay, scene, arrow and booster controllers, with a fake
 * board in place of a level. The fixture's constructor sets the globals and wires the objects; a
 * test may then change the mode before startPlay() runs the opening, which is when the board comes
 * into being. After that, tests put bubbles on the board, queue input and advance frames by hand.
 * Time moves only through world.step(), counted as 60 frames to the second, and the world owns all
 * objects behind the raw pointers.
 */
#pragma once
// A small game scene for the controller tests: the controller with its launcher points, touch
// areas, labels and aiming guide, the scene controller with its popups, the booster bar, the
// tutorial flags, and a board template whose board the test fills by hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/ui/game_scene_controller.hpp"

namespace play_test {

using engine::GameObject;
using engine::Vec3;

// A board that holds whatever bubbles the test gives it.
class FakeBoard : public engine::ComponentOf<FakeBoard, game::IBubbleBoard> {
public:
    // The test edits this list directly, and the controller reaches the same list through
    // getBubbleList().
    BubbleList bubbles;
    // True from the start, so the board never reports itself as still loading unless a test clears
    // this.
    bool done = true;
    // One fixed colour for every request keeps the launcher's bubbles predictable.
    int color = 1;
    int moves = 20;
    // Grows only for calls that pass true, so a test can tell real update requests from the rest.
    int updateRequests = 0;
    std::function<bool(Vec3)> meets;
    // Like the real board after it has settled a shot: asks for the shooter re-check.
    bool finishShotThisFrame = false;

    void update() override {
        // Fires once: the flag is cleared after the request is passed on. While there is no
        // controller instance it stays set and is tried again in the next frame.
        if (finishShotThisFrame && game::GameplayController::Instance) {
            game::GameplayController::Instance->needUpdateBullet = true;
            finishShotThisFrame = false;
        }
    }

    bool isDoneLoading() override { return done; }
    void isNeedUpdateBoard(bool checkNeed) override {
        if (checkNeed) ++updateRequests;
    }
    BubbleList* getBubbleList() override { return &bubbles; }
    int GetRandomColor() override { return color; }
    // An unset function tests false and the answer is no contact. Without that test, calling an
    // empty std::function would throw.
    bool MeetAnyBubble(Vec3 pos, bool, engine::Ref<game::Bubble>) override { return meets && meets(pos); }
    int Moves() override { return moves; }
    float ReduceY() override { return -0.075f; }
};

struct PlayScene : ::testing::Test {
    static constexpr float kPixelsPerUnit = 80;  // the default camera: 800 px for 10 units

    // Declared before the pointers below, which all point into it and own nothing.
    engine::World world;
    game::GameplayController* gc = nullptr;
    game::GameSceneController* scene = nullptr;
    game::ArrowController* arrow = nullptr;
    game::SupportBubbleController* bar = nullptr;
    game::Help* help = nullptr;
    GameObject* boardTemplate = nullptr;
    engine::BoxCollider2D* aimArea = nullptr;
    engine::BoxCollider2D* swapArea = nullptr;
    engine::BoxCollider2D* hammerArea = nullptr;

    // These initialisers run before the constructor body, so they catch the globals as they were
    // before the fixture changes them.
    game::GlobalData::GameMode savedMode = game::GlobalData::gameMode;
    int savedLevel = game::GlobalData::currentLevel;

    static constexpr Vec3 kLoaded{0, -3.5f, 0};
    static constexpr Vec3 kWaiting{-1.5f, -3.8f, 0};

    PlayScene() {
        // A default that derived fixtures and tests may override, as long as they do so before
        // startPlay().
        game::GlobalData::gameMode = game::GlobalData::GameMode::CLEARTOP_MODE;
        game::GlobalData::currentLevel = 10;
        game::AdManager::lastScreen.clear();
        game::AdManager::interstitialRequests = 0;
        build();
    }
    // The mode and level are static and outlive the fixture, so they are put back for the tests
    // that follow.
    ~PlayScene() override {
        game::GlobalData::gameMode = savedMode;
        game::GlobalData::currentLevel = savedLevel;
    }

    engine::BoxCollider2D* area(const char* name, Vec3 centre, engine::Vec2 size) {
        GameObject* o = world.createObject(name);
        o->localPosition = centre;
        auto* box = o->addComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        box->enabled = false;  // switched on at the end of the opening
        return box;
    }

    // Returns an object that is inactive from the start, which lets a test read an active one as
    // switched on by the code under test.
    GameObject* hidden(const char* name) {
        GameObject* o = world.createObject(name);
        o->setActive(false);
        return o;
    }

    void build() {
        world.beginBatch();
        // The launcher's bubbles carry this template's name, and tests count them by it, so
        // renaming it would break those counts.
        GameObject* holder = world.createTemplate("BubbleHolder");
        holder->addComponent<game::Bubble>();
        holder->addComponent<game::MovingQueue>();

        boardTemplate = world.createTemplate("Board");
        boardTemplate->addComponent<FakeBoard>();
        boardTemplate->addComponent<game::MovingQueue>();
        world.createObject("Bubbles", boardTemplate);

        GameObject* dot = world.createTemplate("Dot");
        dot->addComponent<engine::SpriteRenderer>()->sprite = "dot";

        GameObject* controllerObject = world.createObject("GameplayController");
        gc = controllerObject->addComponent<game::GameplayController>();
        gc->BubbleHolderPrefabs = holder;
        // Both modes use the same template, so board() finds a FakeBoard whichever mode a test
        // picks.
        gc->ModeClassicPrefabs = boardTemplate;
        gc->ModeEndlessPrefabs = boardTemplate;
        gc->BoardAttachPoint = world.createObject("BoardAttachPoint");
        gc->LoadedPosition = world.createObject("LoadedPosition");
        gc->LoadedPosition->localPosition = kLoaded;
        gc->WaitingPosition = world.createObject("WaitingPosition");
        gc->WaitingPosition->localPosition = kWaiting;
        // In units per second if read against the view, which is 10 units high at 80 pixels each.
        gc->_flyingSpeed = 10;

        aimArea = area("TouchArea", {0, 1, 0}, {4, 8});
        swapArea = area("SwapArea", {0, -3.6f, 0}, {1, 0.8f});
        hammerArea = area("HammerButton", {1.5f, -3.7f, 0}, {0.6f, 0.6f});
        gc->touchableCol = aimArea;
        gc->swapBubbleCol = swapArea;
        gc->pencilCol = hammerArea;

        gc->txtBubble = world.createObject("Shots")->addComponent<engine::TextMesh>();
        gc->txtCurScore = world.createObject("Score")->addComponent<engine::TextLabel>();
        gc->txtCondition = world.createObject("Condition")->addComponent<engine::TextLabel>();
        gc->imgCondition = world.createObject("ConditionPicture")->addComponent<engine::Image>();
        gc->arrImgCondition = {"goal-top", "goal-rescue", "goal-dragon", "goal-timer"};
        gc->StarFill = world.createObject("StarFill")->addComponent<engine::Image>();
        gc->PartCloud = world.createObject("PartCloud")->addComponent<engine::ParticleEmitter>();
        gc->House = hidden("House");
        gc->WallClassic = hidden("WallClassic");
        gc->WallEndless = hidden("WallEndless");
        gc->AlertLine = hidden("AlertLine");
        gc->StarPosition = world.createObject("StarPosition");

        GameObject* guide = world.createObject("Guide");
        arrow = guide->addComponent<game::ArrowController>();
        // The guide starts from the very object that marks the loaded bubble's place, so moving
        // that point moves both.
        arrow->startPoint = gc->LoadedPosition;
        arrow->gameplayController = gc;
        arrow->DotObject = dot;
        arrow->partsContainer = world.createObject("Parts", guide);
        arrow->extenderContainer = world.createObject("Extender", guide);
        arrow->lengthNormal = 20;
        arrow->limitLevel = 5;
        arrow->colorPack = {"c0", "c1", "c2", "c3", "c4", "column", "row", "fire", "rainbow", "power"};
        // The link goes both ways: the arrow already holds the controller, and the controller now
        // holds the arrow.
        gc->_shootArrow = arrow;

        GameObject* sceneObject = world.createObject("GameSceneController");
        scene = sceneObject->addComponent<game::GameSceneController>();
        scene->gamePlayController = gc;
        scene->PausePopup = hidden("PausePopup");
        scene->PlayOnPopup = hidden("PlayOnPopup");
        scene->LosePopup = hidden("LosePopup");
        scene->WinPopup = hidden("WinPopup");
        scene->WarningAlert = hidden("WarningAlert");
        scene->Spr_Bubble = world.createObject("SprBubble");

        bar = world.createObject("SupportBubbleController")->addComponent<game::SupportBubbleController>();
        bar->btn_Pause = world.createObject("btn_Pause")->addComponent<engine::Button>();
        bar->btn_Row = world.createObject("btn_Row")->addComponent<engine::Button>();
        help = world.createObject("Help")->addComponent<game::Help>();
        world.endBatch();
    }

    // Use it after startPlay(), since the controller has no board before the opening. The cast
    // gives null for a board of another type.
    FakeBoard* board() const { return dynamic_cast<FakeBoard*>(gc->_board.get()); }
    game::GameManager& gm() const { return *game::GameManager::currentInstance; }
    engine::Input& input() { return world.service<engine::Input>(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Adding a half rounds to the nearest frame, so a product such as 125.9999 does not lose a
    // frame. For example, 0.12 s is 7.2 frames and runs 7.
    void seconds(float s) { steps(static_cast<int>(s * 60.0f + 0.5f)); }

    // Runs the scene until the opening has ended and touches and boosters are live.
    void startPlay() {
        // Gives the opening up to 600 frames, which is 10 seconds, and stops as soon as boosters
        // are live.
        for (int i = 0; i < 600 && !gc->_canPower; ++i) world.step();
        // A fatal assertion in a helper leaves only the helper. The failure is recorded, but the
        // calling test carries on.
        ASSERT_TRUE(gc->_canPower) << "the opening did not end";
    }

    // The bubble belongs to no list yet. The caller puts it on the board or among the flying ones,
    // or it is just an object in the world.
    game::Bubble* makeBubble(int id, int row = 0) {
        auto* b = world.createObject("Bubble")->addComponent<game::Bubble>();
        b->ID = id;
        b->_positionY = row;
        return b;
    }
    // Needs a board, so the opening must have started it first.
    game::Bubble* addBoardBubble(int id, int row = 0) {
        game::Bubble* b = makeBubble(id, row);
        board()->bubbles.push_back(b);
        return b;
    }

    // World origin is the point (240, 400) on screen, with 80 pixels to a unit. The loaded bubble
    // at (0, -3.5) therefore lies at (240, 120).
    static engine::Vec2 screen(Vec3 p) { return {p.x * kPixelsPerUnit + 240, p.y * kPixelsPerUnit + 400}; }
    // Queued input takes effect when a frame runs, so press, drag and release each step once. A
    // gesture made of them therefore spans separate frames.
    void press(Vec3 p) {
        input().queueMouseButton(true, screen(p));
        world.step();
    }
    void drag(Vec3 p) {
        input().queueMouseMove(screen(p));
        world.step();
    }
    void release(Vec3 p) {
        input().queueMouseButton(false, screen(p));
        world.step();
    }
    // Both key events are queued before any frame runs, followed by two frames for the game to
    // respond.
    void backKey() {
        input().queueKey(engine::Key::Back, true);
        input().queueKey(engine::Key::Back, false);
        steps(2);
    }

    // Counts exact name matches over everything the audio manager has logged so far, including
    // sounds from the opening.
    int soundCount(const std::string& name) {
        int n = 0;
        for (const auto& p : world.service<engine::AudioManager>().played()) n += p.group == name ? 1 : 0;
        return n;
    }
};

}  // namespace play_test
