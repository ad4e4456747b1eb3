/*
 * Feeds mouse presses, moves and wheel turns to a scroll view frame by frame and checks where its
 * content ends up. Input is queued first and takes effect in the following World step, so each
 * stage of a gesture gets a step of its own. Content starts at its upper rest of 500, and dragging
 * down the screen lowers the position. The last test uses no scroll view; it checks that a scene
 * load can be held back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widgets.hpp"

using namespace engine;

namespace {

// A 1000-unit list showing 200 units, one unit a pixel: it rests between -300 and 500.
struct ScrollFixture : ::testing::Test {
    World world;
    Input& input = world.service<Input>();
    ScrollView* scroll = nullptr;
    int changes = 0;

    void SetUp() override {
        scroll = world.createObject("List")->addComponent<ScrollView>();
        scroll->content = {{0, 500}, {100, 1000}};
        scroll->viewLength = 200;
        scroll->onValueChanged.push_back([this](float) { ++changes; });
        world.step();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Presses at screen height y0 and drags to y1 over `steps` frames, then lets go there.
    void drag(float y0, float y1, int steps = 1, bool release = true) {
        // The press gets its own step, so the view sees where the drag began before the pointer
        // moves.
        input.queueMouseButton(true, {240, y0});
        world.step();
        for (int i = 1; i <= steps; ++i) {
            // Evenly spaced moves that end exactly on y1: from 400 to 300 in 4 steps gives 375,
            // 350, 325 and 300.
            input.queueMouseMove({240, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps)});
            world.step();
        }
        // The button is left down here, so the caller has to queue the release.
        if (!release) return;
        input.queueMouseButton(false, {240, y1});
        world.step();
    }
};

}  // namespace

TEST_F(ScrollFixture, TheContentFollowsTheFingerAndReportsEachMove) {
    drag(400, 300, 4);
    // The finger moved 100 pixels down from the rest at 500.
    EXPECT_FLOAT_EQ(scroll->position(), 400);
    EXPECT_GE(changes, 4);
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollFixture, AFlickGlidesOnSlowsDownAndStops) {
    drag(400, 350, 5);
    const float released = scroll->position();
    const float speed = scroll->velocity();
    // Negative because the drag went down; the comparison with the later speed relies on that
    // sign.
    ASSERT_LT(speed, 0);
    frames(10);
    EXPECT_LT(scroll->position(), released);
    EXPECT_GT(scroll->velocity(), speed);  // slower, same direction
    frames(600);
    // Exactly 0, so the glide really ends and does not merely become very slow.
    EXPECT_EQ(scroll->velocity(), 0);
    const float rest = scroll->position();
    frames(10);
    EXPECT_EQ(scroll->position(), rest);
}

TEST_F(ScrollFixture, PastAnEndTheContentGivesWayAndSpringsBackOnRelease) {
    // 300 pixels above the top rest: the content trails the finger, never reaching it.
    drag(100, 400, 6, false);
    const float over = scroll->position() - scroll->restHigh();
    EXPECT_GT(over, 0);
    EXPECT_LT(over, 200);
    // The finger is 300 past the end and the view 200 long; the give is worked out from those two.
    EXPECT_NEAR(over, RubberBand(300, 200), 1e-3);
    input.queueMouseButton(false, {240, 400});
    frames(120);
    EXPECT_FLOAT_EQ(scroll->position(), scroll->restHigh());
    EXPECT_EQ(scroll->velocity(), 0);

    // The same below the other end.
    scroll->setPosition(scroll->restLow());
    drag(500, 100, 4);
    EXPECT_LT(scroll->position(), scroll->restLow());
    frames(120);
    EXPECT_FLOAT_EQ(scroll->position(), scroll->restLow());
}

TEST_F(ScrollFixture, TheWheelScrollsByStepsWithinTheEnds) {
    scroll->setPosition(0);
    input.queueWheel(1);
    world.step();
    EXPECT_FLOAT_EQ(scroll->position(), -60);  // rolling away shows what lies above
    input.queueWheel(-3);
    world.step();
    // One notch is 60 units, so three back from -60 give -60 + 180 = 120.
    EXPECT_FLOAT_EQ(scroll->position(), 120);
    input.queueWheel(-100);
    world.step();
    // 100 notches would lead to 6120, so the position is held at the upper rest.
    EXPECT_FLOAT_EQ(scroll->position(), scroll->restHigh());
}

TEST_F(ScrollFixture, OnlyPressesOnNothingOrOnWidgetsThatPassDragsStartADrag) {
    auto& camera = world.service<Camera>();
    GameObject* o = world.createObject("Popup");
    // Put under the point where the drags below begin, so that the press lands on it.
    o->setPosition(camera.screenToWorld({240, 400}));
    auto* blocker = o->addComponent<InputBlocker>();
    blocker->size = {2, 2};
    world.step();
    drag(400, 300, 2);
    // Still at the starting rest: the blocker kept the press from the list.
    EXPECT_FLOAT_EQ(scroll->position(), 500);

    blocker->passesDrag = true;  // as a level button on the list does
    drag(400, 300, 2);
    EXPECT_FLOAT_EQ(scroll->position(), 400);

    // A hidden list does not move, and does not pick up a drag begun while it was hidden.
    scroll->gameObject()->setActive(false);
    // The button stays down, so the list reappears in the middle of a drag it did not see begin.
    drag(400, 300, 2, false);
    scroll->gameObject()->setActive(true);
    frames(2);
    EXPECT_FLOAT_EQ(scroll->position(), 400);
    input.queueMouseButton(false, {240, 300});
    world.step();
}

TEST(SceneLoadTest, AHeldBackLoadReadsReadyAtNineTenthsAndWaitsForActivation) {
    World world;
    int built = 0;
    world.scenes().registerScene("First", [](World& w) { w.createObject("a"); });
    world.scenes().registerScene("Second", [&built](World& w) {
        ++built;
        w.createObject("b");
    });
    world.scenes().loadScene("First");
    auto op = world.scenes().loadSceneAsync("Second");
    // Set before any step runs, so the load cannot activate first.
    op->allowSceneActivation = false;
    for (int i = 0; i < 30; ++i) world.step();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    // The scene's builder waits for activation, so until then the first scene stays the active
    // one.
    EXPECT_EQ(built, 0);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");

    op->allowSceneActivation = true;
    // A single step completes a load that was only waiting for permission.
    world.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
}
