/*
 * Builds a world where a test can watch what a falling or popping bubble does to its surroundings.
 * SetUp wires a disabled gameplay controller to a recording board, HUD parts and a star emitter,
 * each given a known start value so that a later change shows. Tests then spawn a bubble, call its
 * methods, step the world and read the score, the HUD fields and the board's records. The
 * controller has to exist and one frame has to pass before the first bubble is spawned, which is
 * why SetUp ends with a step. The search helpers skip objects already marked for destruction,
 * since those can still be listed until the frame ends.
 */
#pragma once
// The scene the bubble effect tests share: a bubble template, a recording board, the
// controller's lists and the score slots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/particle_emitter.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/levels/map_data.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/ui/game_scene_controller.hpp"
#include "tests/game/bubbles/bubble_test_scene.hpp"

namespace bubble_effects {

using bubble_test::contains;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Mode = game::GlobalData::GameMode;

// Remembers what bubbles ask of the board.
class RecordingBoard : public engine::ComponentOf<RecordingBoard, game::IBubbleBoard> {
public:
    int updateRequests = 0;
    float delayMoving = 0;
    // Counts requests made with true; a call with false leaves no trace here.
    void isNeedUpdateBoard(bool checkNeed) override { updateRequests += checkNeed ? 1 : 0; }
    // Keeps the latest delay, so an earlier one is overwritten.
    void DelayMoving(float delay) override { delayMoving = delay; }
};

// The bubble scene with a gameplay controller (not running its frame), its HUD parts, a
// board and the scene controller's falling lights.
struct BubbleEffects : bubble_test::BubbleScene {
    game::GameplayController* gc = nullptr;
    RecordingBoard* board = nullptr;
    engine::ParticleEmitter* stars = nullptr;
    GameObject* goal = nullptr;

    template <class T>
    T* part(const char* name, Vec3 at = {}) {
        // The object is placed before its component is added, so the component starts at its final
        // position.
        GameObject* o = world.createObject(name);
        o->setPosition(at);
        return o->addComponent<T>();
    }

    void SetUp() override {
        BubbleScene::SetUp();
        // These two counters are static and would carry over from the test that ran before, so
        // they start at zero here.
        game::GameplayController::timeCount = 0;
        game::Bubble::delayDrop = 0;
        world.beginBatch();
        gc = world.createObject("GameplayController")->addComponent<game::GameplayController>();
        gc->enabled = false;
        board = part<RecordingBoard>("Board", {0, 3, 0});
        gc->_board = board;
        stars = part<engine::ParticleEmitter>("PartStar");
        gc->PartStar = stars;
        auto* img = part<engine::Image>("imgCondition", {1.5f, 4.5f, -1});
        goal = img->gameObject();
        gc->imgCondition = img;
        gc->txtCondition = part<engine::TextLabel>("txtCondition");
        gc->StarsShow = world.createObject("StarsShow");
        // Starts hidden, so a test can tell that an item reaching the goal counter switched it on.
        gc->StarsShow->setActive(false);
        gc->imaSkillOn = part<engine::Image>("imaSkillOn");
        // Starts above zero so that emptying the meter is a visible change.
        gc->imaSkillOn->fillAmount = 0.7f;
        gc->imgScore = part<engine::Image>("imgScore");
        gc->imgScore->gameObject()->setActive(false);
        gc->imgScoreCenter = part<engine::SpriteRenderer>("imgScoreCenter");
        gc->imgScoreCenter->gameObject()->setActive(false);
        gc->StarFill = part<engine::Image>("StarFill");
        gc->StarFill->fillAmount = 0;
        // Each name ends in its index, so a test that reads "condition4" from a sprite knows which
        // entry was picked.
        for (int i = 0; i < 10; ++i) gc->arrImgCondition.push_back("condition" + std::to_string(i));
        auto* scene = part<game::GameSceneController>("GameSceneController");
        scene->enabled = false;
        for (int i = 0; i < 5; ++i) prefabs->fallLight.push_back("light" + std::to_string(i));
        game::GameSceneController::instance = scene;
        world.endBatch();
        world.step();  // bubbles made later find the controller on their first frame
        sounds();
    }

    void TearDown() override {
        // The instance pointer is static and outlives the test, so it is cleared before the scene
        // behind it is taken down.
        game::GameSceneController::instance = nullptr;
        BubbleScene::TearDown();
    }

    game::Bubble* spawnStarted(int id, Vec3 at = {}) {
        // A bubble's first frame resets isMoving and its grid position to -1. Tests that set those
        // fields must do so after this step or lose their values.
        game::Bubble* b = spawn(id, at);
        world.step();
        return b;
    }

    engine::Collider2D* slot(const std::string& tag, Vec3 at = {0, -3, 0}) {
        GameObject* o = world.createObject("Slot" + tag);
        // The tag is the slot's score written as a number, such as "500".
        o->tag = tag;
        o->setPosition(at);
        auto* box = o->addComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {20, 1};
        return box;
    }

    // The first live object of this name that is not a template.
    GameObject* findNamed(const std::string& name) {
        // The walk has no early exit, so the test on found keeps the first match. The result is
        // null when nothing matches.
        GameObject* found = nullptr;
        world.forEachObject([&](GameObject& o) {
            if (!found && o.name == name && !o.destroyRequested()) found = &o;
        });
        return found;
    }

    // Needs a score text whose first child carries the TextMesh.
    std::string textOf(GameObject* scoreText) { return scoreText->child(0)->getComponent<engine::TextMesh>()->text; }

    // The active score text that shows this score.
    GameObject* showingScore(const std::string& score) {
        // Pooled score texts stay alive but inactive and may still hold an old number, hence the
        // activeSelf test.
        GameObject* found = nullptr;
        world.forEachObject([&](GameObject& o) {
            if (!found && o.name == "ScoreText" && o.activeSelf() && !o.destroyRequested() && textOf(&o) == score) found = &o;
        });
        return found;
    }
};

using BubblePop = BubbleEffects;
using BubbleFall = BubbleEffects;
using BubbleGoal = BubbleEffects;

}  // namespace bubble_effects
