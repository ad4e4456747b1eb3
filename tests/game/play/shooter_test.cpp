/*
 * Checks the launcher: when a shot is accepted, how it flies, what it costs, how the bubbles
 * behind it move up and change colour, and which wall a moving bubble meets. Most tests call
 * startPlay() and then drive the controller directly through ShootBubble, bypassing the touch
 * input. Firing empties the loaded slot, and the waiting bubble fills it over later frames, so
 * tests let time pass between shots. The colour tests use the board's fields to stage the moment
 * at which a shot is settled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/play/play_scene.hpp"

using namespace game;

using play_test::PlayScene;
using engine::Vec3;
using Mode = GlobalData::GameMode;

namespace {

// The empty fixtures share the scene's setup and only give each group of tests its own name.
struct ShooterShot : PlayScene {};
struct ShooterCount : PlayScene {};
struct ShooterColour : PlayScene {};
struct ShooterWalls : PlayScene {};

// A game mode and the number of shots one firing takes from the remaining count in it.
struct Spending {
    Mode mode;
    int spentPerShot;
};
struct ShooterSpending : PlayScene, ::testing::WithParamInterface<Spending> {};

}  // namespace

TEST_F(ShooterShot, ASecondShotWithinHalfASecondIsIgnored) {
    startPlay();
    gc->ShootBubble({0, 2, 0});
    ASSERT_EQ(gc->_flyingBubble.size(), 1u);

    seconds(0.3f);
    // The launcher is already full again here, so the refusal below can only come from the delay
    // and not from a missing bubble.
    ASSERT_TRUE(gc->_loadedBubble);
    gc->ShootBubble({0, 2, 0});
    EXPECT_EQ(gc->_flyingBubble.size(), 1u);
    EXPECT_TRUE(gc->_loadedBubble);

    seconds(0.2f);
    // One frame more, so that 0.3 + 0.2 seconds of summed frame times is surely past the half
    // second.
    world.step();
    gc->ShootBubble({0, 2, 0});
    EXPECT_EQ(gc->_flyingBubble.size(), 2u);
    EXPECT_FALSE(gc->_loadedBubble);
    // An accepted shot starts the delay again in full.
    EXPECT_FLOAT_EQ(gc->shootDelay, GameplayController::SHOOT_DELAY_TIME);
}

TEST_F(ShooterShot, VelocityIsTheAimDividedByTheFlyingSpeed) {
    startPlay();
    struct Case {
        Vec3 target;
        float angle, vx, vy;
    };
    // The velocity has length 0.1, so at 45 degrees each component is 0.7071 / 10, about 0.0707.
    // The launcher is at (0, -3.5), which makes (1, -2.5) a 45 degree aim.
    const float diagonal = std::sqrt(0.5f) / 10;
    const Case cases[] = {
        {{0, 0, 0}, 90, 0, 0.1f},
        {{1, -2.5f, 0}, 45, diagonal, diagonal},
        {{-1, -2.5f, 0}, 135, -diagonal, diagonal},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(gc->_loadedBubble);
        // Taken before firing, because the loaded slot is given up by the shot.
        Bubble* shot = gc->_loadedBubble.get();
        gc->ShootBubble(c.target);
        EXPECT_NEAR(shot->velocity.x, c.vx, 1e-5f) << c.angle;
        EXPECT_NEAR(shot->velocity.y, c.vy, 1e-5f) << c.angle;
        EXPECT_TRUE(shot->isMoving);
        EXPECT_NEAR(arrow->gameObject()->rotationZ(), c.angle, 1e-3f);
        // Outlasts the half second delay and gives the next bubble time to load, which the ASSERT
        // at the top of the loop needs.
        seconds(0.6f);
    }
    // In flight each frame moves a bubble by its velocity.
    Bubble* up = gc->_flyingBubble[0].get();
    const float y = up->gameObject()->position().y;
    world.step();
    EXPECT_NEAR(up->gameObject()->position().y - y, 0.1f, 1e-4f);
}

TEST_P(ShooterSpending, OnlyTheLevelModesSpendShotsDuringPlay) {
    // Set before startPlay() so that the whole start of play already runs in the mode under test.
    GlobalData::gameMode = GetParam().mode;
    startPlay();
    const int before = gm().RemainBubbleShoot;
    gc->ShootBubble({0, 2, 0});
    steps(3);
    EXPECT_EQ(gm().RemainBubbleShoot, before - GetParam().spentPerShot);
    if (GetParam().spentPerShot == 0) {
        EXPECT_EQ(gc->txtBubble->text, "12");
    }
}

INSTANTIATE_TEST_SUITE_P(ShooterModes, ShooterSpending,
                         ::testing::Values(Spending{Mode::CLEARTOP_MODE, 1}, Spending{Mode::TIMER, 0},
                                           Spending{Mode::ENDLESS_MODE, 0}));

TEST_F(ShooterCount, WithNoShotsLeftFiringLoadsTheWaitingBubbleAndMakesNoMore) {
    startPlay();
    // Only the stock is empty: the loaded and waiting bubbles are still there, so one shot can be
    // fired and one more moves up.
    gm().RemainBubbleShoot = 0;
    Bubble* waiting = gc->_waitingBubble.get();
    gc->ShootBubble({0, 2, 0});
    steps(2);
    EXPECT_EQ(gc->_loadedBubble.get(), waiting);
    EXPECT_FALSE(gc->_waitingBubble);
    // With the stock at 0 one bubble is still in the launcher, so the label reads 1 and the game
    // can still be won.
    EXPECT_EQ(gc->txtBubble->text, "1");
    EXPECT_TRUE(gc->ChanceToWin());
}

TEST_F(ShooterColour, ReplacedOnTheFirstFrameAfterTheBoardFinishedTheShot) {
    startPlay();
    addBoardBubble(3);
    ASSERT_EQ(gc->_waitingBubble->ID, 1);
    ASSERT_EQ(gc->_loadedBubble->ID, 1);

    // The last bubble of colour 1 has popped; the board settles the shot in this frame.
    board()->color = 3;
    board()->finishShotThisFrame = true;
    world.step();
    EXPECT_EQ(gc->_waitingBubble->ID, 1);
    // The settling frame only raises the flag. The recolouring follows in the next frame, which
    // also clears it.
    EXPECT_TRUE(gc->needUpdateBullet);

    world.step();
    EXPECT_EQ(gc->_waitingBubble->ID, 3);
    EXPECT_EQ(gc->_loadedBubble->ID, 3);
    EXPECT_FALSE(gc->needUpdateBullet);
    // The guide's dots follow the new colour of the loaded bubble.
    EXPECT_EQ(arrow->ArrowParts[1]->sprite, "c3");
}

TEST_F(ShooterColour, AnEmptyBoardKeepsTheCheckPending) {
    startPlay();
    board()->color = 4;
    // Raised by hand with no bubble on the board, so there is no colour to change to; the flag has
    // to survive until there is one.
    gc->needUpdateBullet = true;
    steps(3);
    EXPECT_TRUE(gc->needUpdateBullet);
    EXPECT_EQ(gc->_waitingBubble->ID, 1);
}

TEST_F(ShooterColour, SpecialLoadedBubblesAndTheEndedGame) {
    startPlay();
    addBoardBubble(2);
    addBoardBubble(62);
    board()->color = 2;
    struct Case {
        int loaded;
        bool ended;
        int after;
    };
    const Case cases[] = {
        {64, false, 64},  // row lightning is never recoloured
        {60, false, 60},
        {62, false, 62},  // and a fire bubble on the board does not count for it
        {65, false, 2},   // a column shot is, when the board holds none
        {4, false, 2},
        {2, false, 2},
        {4, true, 4},  // the bonus shots of a win keep their colours
    };
    for (const Case& c : cases) {
        // Both inputs are rewritten for each case, so no case depends on the result of the one
        // before.
        gc->_loadedBubble->ID = c.loaded;
        gc->GameEnded = c.ended;
        gc->UpdateBulletBubbles();
        EXPECT_EQ(gc->_loadedBubble->ID, c.after) << c.loaded;
    }
}

TEST_F(ShooterWalls, WallTestOrderAndMargins) {
    // A bubble touches a wall once its centre is within half of BUBBLE_RADIUS of it. The cases lie
    // 0.01 to one side of that limit, with walls at -2 and 2, floor at -4 and ceiling at 5.1.
    const float half = Bubble::BUBBLE_RADIUS / 2;
    Bubble* b = makeBubble(1);
    struct Case {
        Vec3 p;
        int code;
    };
    const Case cases[] = {
        {{0, 0, 0}, Bubble::WALL_NONE},
        {{0, 5.1f - half + 0.01f, 0}, Bubble::WALL_TOP},
        {{-1.9f, 5.0f, 0}, Bubble::WALL_TOP},  // the ceiling is tested before the sides
        {{0, -4 + half - 0.01f, 0}, Bubble::WALL_BOTTOM},
        {{-2 + half - 0.01f, 0, 0}, Bubble::WALL_LEFT},
        {{-2 + half + 0.01f, 0, 0}, Bubble::WALL_NONE},
        {{2 - half + 0.01f, 0, 0}, Bubble::WALL_RIGHT},
    };
    for (const Case& c : cases) EXPECT_EQ(gc->onBubbleMove(c.p, *b), c.code) << c.p.x << "," << c.p.y;
}
