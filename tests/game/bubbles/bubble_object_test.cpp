/*
 * Checks the bubble by itself, without a gameplay controller in the scene: its picture, its
 * movement and its links to neighbours. Colouring swaps the picture child, and the old one lingers
 * until the frame ends, so tests either filter it out or step first. Movement comes in two forms,
 * a flight advanced by UpdateMove with a wall test supplied from outside, and a timed tween; both
 * use isMoving. A bubble's first frame resets that flag, so the order of spawning, stepping and
 * setting fields matters here.
 */
#include <gtest/gtest.h>

#include "game/bubbles/bubble.hpp"
#include "game/play/gameplay_controller.hpp"
#include "tests/game/bubbles/bubble_test_scene.hpp"

using namespace game;

using bubble_test::BubbleScene;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

using BubbleColour = BubbleScene;
using BubbleFlight = BubbleScene;
using BubbleLinks = BubbleScene;

// Live pictures under the bubble: children not on their way out.
std::vector<GameObject*> livePictures(const Bubble& b) {
    std::vector<GameObject*> out;
    // A replaced picture remains a child until the frame ends, so it is filtered out by its
    // destroy request.
    for (GameObject* c : b.gameObject()->children()) {
        if (!c->destroyRequested()) out.push_back(c);
    }
    return out;
}

// The walls as the launcher's wall test sees them.
int wallTest(Vec3 p, Bubble&) {
    // A bubble counts as touching when its centre is within half of BUBBLE_RADIUS of a wall. Top
    // and bottom are tested first, so in a corner they win over the sides.
    const float half = Bubble::BUBBLE_RADIUS / 2;
    if (p.y > GameplayController::topWall - half) return Bubble::WALL_TOP;
    if (p.y < GameplayController::botWall + half) return Bubble::WALL_BOTTOM;
    if (p.x < GameplayController::leftWall + half) return Bubble::WALL_LEFT;
    if (p.x > GameplayController::rightWall - half) return Bubble::WALL_RIGHT;
    return Bubble::WALL_NONE;
}

}  // namespace

TEST_F(BubbleColour, ColouringTwiceInAFrameLeavesOnlyTheSecondPicture) {
    Bubble* b = spawn(1, {1, 2, 0});
    b->SetBubbleColor(2, false);
    EXPECT_EQ(b->ID, 2);
    // Before the step the replaced picture may still be attached, so live pictures are counted
    // here and all children after the step.
    ASSERT_EQ(livePictures(*b).size(), 1u);
    world.step();
    ASSERT_EQ(b->gameObject()->childCount(), 1u);
    GameObject* pic = b->gameObject()->child(0);
    EXPECT_EQ(pic->name, "Normal2");
    EXPECT_EQ(b->ShowingPart.get(), pic);
    EXPECT_EQ(pic->position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(pic->localScale, Vec3::one());
}

TEST_F(BubbleColour, FireColouredWithRunHasNoPicture) {
    Bubble* running = spawn(62);
    Bubble* shown = spawn(1);
    // The flag alone makes the difference: both bubbles end with ID 62, but the one coloured with
    // true loses its picture and gets no new one.
    running->SetBubbleColor(62, true);
    shown->SetBubbleColor(62, false);
    world.step();
    EXPECT_EQ(running->ID, 62);
    EXPECT_EQ(running->gameObject()->childCount(), 0u);
    ASSERT_EQ(shown->gameObject()->childCount(), 1u);
    EXPECT_EQ(shown->gameObject()->child(0)->name, "Fire");
}

TEST_F(BubbleColour, ColourAfterDelayWaitsThenRecolours) {
    Bubble* b = spawn(6);
    runner->startRoutine(b->SetColorAfterDelay(1, 0.5f));
    // The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s wait.
    stepSeconds(0.4f);
    EXPECT_EQ(b->ID, 6);
    stepSeconds(0.2f);
    EXPECT_EQ(b->ID, 1);
    EXPECT_EQ(b->gameObject()->child(0)->name, "Normal1");
}

TEST_F(BubbleFlight, StepsBounceOffTheSideWallsAndColumnShotsMarkTheBorder) {
    const float right = GameplayController::rightWall, left = GameplayController::leftWall;
    // UpdateMove adds the whole velocity once per call. At the right wall, right - 0.3 + 0.2 =
    // right - 0.1 is too close, so an ordinary bubble is set back to right - 0.245 and its x
    // velocity is reversed. Bubble 65 is not set back: it stays at right - 0.1, keeps its velocity
    // and sets tapBorder. At the top an ordinary bubble neither bounces nor sets that flag.
    const struct Case {
        const char* what;
        int id;
        Vec3 from;
        Vec2 velocity;
        Vec3 at;
        Vec2 after;
        bool tapBorder;
    } cases[] = {
        {"right wall", 1, {right - 0.3f, 0, 0}, {0.2f, 0.3f}, {right - 0.245f, 0.3f, 0}, {-0.2f, 0.3f}, false},
        {"left wall", 3, {left + 0.3f, 0, 0}, {-0.2f, 0.3f}, {left + 0.245f, 0.3f, 0}, {0.2f, 0.3f}, false},
        {"column shot, right", 65, {right - 0.3f, 0, 0}, {0.2f, 0.3f}, {right - 0.1f, 0.3f, 0}, {0.2f, 0.3f}, true},
        {"column shot, top", 65, {0, GameplayController::topWall - 0.3f, 0}, {0, 0.2f},
         {0, GameplayController::topWall - 0.1f, 0}, {0, 0.2f}, true},
        {"top, ordinary", 2, {0, GameplayController::topWall - 0.3f, 0}, {0, 0.2f},
         {0, GameplayController::topWall - 0.1f, 0}, {0, 0.2f}, false},
        {"open field", 2, {0, 0, 0}, {0.1f, 0.1f}, {0.1f, 0.1f, 0}, {0.1f, 0.1f}, false},
    };
    for (const Case& c : cases) {
        Bubble* b = spawn(c.id, c.from);
        b->MotionDelegate(wallTest);
        // No frame is stepped between this and UpdateMove, because the bubble's first frame would
        // clear the flag.
        b->isMoving = true;
        b->velocity = c.velocity;
        b->UpdateMove();
        const Vec3 p = b->gameObject()->position();
        EXPECT_NEAR(p.x, c.at.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.y, c.at.y, 1e-5f) << c.what;
        EXPECT_NEAR(b->velocity.x, c.after.x, 1e-6f) << c.what;
        EXPECT_NEAR(b->velocity.y, c.after.y, 1e-6f) << c.what;
        EXPECT_EQ(b->tapBorder, c.tapBorder) << c.what;
    }
}

TEST_F(BubbleFlight, ABubbleThatIsNotMovingStaysPut) {
    Bubble* b = spawn(1, {0.5f, 0.5f, 0});
    int asked = 0;
    // The comma expression counts the call and then answers that there is no wall. A count of zero
    // shows that a resting bubble does not even ask.
    b->MotionDelegate([&](Vec3, Bubble&) { return ++asked, Bubble::WALL_NONE; });
    b->velocity = {0.3f, 0.3f};
    b->UpdateMove();
    EXPECT_EQ(b->gameObject()->position(), (Vec3{0.5f, 0.5f, 0}));
    EXPECT_EQ(asked, 0);
}

TEST_F(BubbleFlight, TheFirstFrameClearsMovingSetAtCreation) {
    Bubble* b = spawn(1);
    // Set before the first frame on purpose, to show that the frame overrides it.
    b->isMoving = true;
    world.step();
    EXPECT_FALSE(b->isMoving);
    EXPECT_EQ(b->_positionX, -1);
    EXPECT_EQ(b->_positionY, -1);
    EXPECT_TRUE(b->movingQueue);
}

TEST_F(BubbleFlight, OwnTweenIsMovingUntilItArrives) {
    Bubble* b = spawn(1);
    world.step();
    // The tween sets isMoving itself and clears it on arrival, so callers need not touch the flag.
    b->moveTo({0, -1, 0}, 0.5f, Vec3::zero());
    EXPECT_TRUE(b->isMoving);
    stepSeconds(0.4f);
    EXPECT_TRUE(b->isMoving);
    stepSeconds(0.2f);
    EXPECT_FALSE(b->isMoving);
    EXPECT_EQ(b->gameObject()->position(), (Vec3{0, -1, 0}));
}

TEST_F(BubbleLinks, DisconnectUnlinksFromNeighboursButKeepsItsOwnList) {
    Bubble* b = spawn(1);
    Bubble* n1 = spawn(2);
    Bubble* n2 = spawn(3);
    Bubble* gone = spawn(4);
    // Links are stored on both sides, so each pair needs two entries.
    for (Bubble* n : {n1, n2, gone}) {
        b->linkedBubble.emplace_back(n);
        n->linkedBubble.emplace_back(b);
    }
    n1->linkedBubble.emplace_back(n2);
    // Leaves a dead entry in b's list, which DisconnectBubble has to pass over without following
    // it.
    world.destroy(gone->gameObject());
    world.step();

    b->DisconnectBubble();
    // The dead neighbour still counts among the three, since the list is left as it was. Keeping
    // it is what lets a second call find n2 again.
    EXPECT_EQ(b->linkedBubble.size(), 3u);
    ASSERT_EQ(n1->linkedBubble.size(), 1u);
    // The link from n1 to n2 does not involve b and must survive.
    EXPECT_EQ(n1->linkedBubble[0].get(), n2);
    EXPECT_TRUE(n2->linkedBubble.empty());

    // A link made since is undone by the next call.
    n2->linkedBubble.emplace_back(b);
    b->DisconnectBubble();
    EXPECT_TRUE(n2->linkedBubble.empty());
}
