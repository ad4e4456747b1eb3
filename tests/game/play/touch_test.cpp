/*
 * Checks aiming and swapping by pointer and touch, from the input down to the controller's state.
 * A press inside the aim area shows the guide, dragging turns it, and a release there fires; a tap
 * on the swap spot exchanges the loaded and waiting bubbles. The points are given in world units,
 * and play has to be started first, since the regions don't answer during the opening. The tests
 * look at the controller's flags, the guide's objects and the count of sounds played.
 */
#include <gtest/gtest.h>

#include "tests/game/play/play_scene.hpp"

using namespace game;

using play_test::PlayScene;
using engine::Vec3;

namespace {

struct TouchAim : PlayScene {};
struct TouchSwap : PlayScene {};

// One point for each region: inside the aim area, outside all regions, and on the swap spot.
constexpr Vec3 kInAim{0.5f, 1, 0};
constexpr Vec3 kBelowEverything{0, -5, 0};
constexpr Vec3 kOnSwap{0, -3.6f, 0};

}  // namespace

TEST_F(TouchAim, ReleasingOutsideTheAreaFiresNothingAndHidesTheGuide) {
    startPlay();
    press(kInAim);
    EXPECT_TRUE(gc->_usingArrow);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_TRUE(arrow->partsContainer->activeSelf());

    // The press is still held here. Leaving the area hides the dots at once, before the release
    // decides whether to fire.
    drag(kBelowEverything);
    EXPECT_FALSE(gc->_displayingArrow);
    EXPECT_FALSE(arrow->partsContainer->activeSelf());

    release(kBelowEverything);
    EXPECT_TRUE(gc->_flyingBubble.empty());
    EXPECT_TRUE(gc->_loadedBubble);
    EXPECT_FALSE(gc->_usingArrow);
    EXPECT_FALSE(arrow->partsContainer->activeSelf());

    // The same gesture inside the area fires, which shows that the abandoned aim above left
    // nothing blocked.
    press(kInAim);
    release(kInAim);
    EXPECT_EQ(gc->_flyingBubble.size(), 1u);
    EXPECT_FALSE(arrow->partsContainer->activeSelf());
}

TEST_F(TouchAim, NoDotStaysAfterAShotOffTheWall) {
    startPlay();
    constexpr Vec3 kNearTheRightWall{1.9f, -2.9f, 0};  // about 17 degrees: the guide bounces
    press(kNearTheRightWall);
    // The guide needs a frame after the press to find the wall and lay out its continuation.
    steps(1);
    ASSERT_EQ(arrow->needExtend, 1);
    ASSERT_TRUE(arrow->extenderContainer->activeInHierarchy());

    release(kNearTheRightWall);
    ASSERT_EQ(gc->_flyingBubble.size(), 1u);
    auto drawn = [](const std::vector<engine::Ref<engine::SpriteRenderer>>& dots) {
        int n = 0;
        // Asks about the hierarchy, not the dot's own flag, so a dot under a hidden container
        // counts as not drawn.
        for (const auto& dot : dots) n += dot->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(drawn(arrow->ArrowParts), 0);
    EXPECT_EQ(drawn(arrow->extenderParts), 0);

    // Aiming again at the wall brings the continuation back with the guide.
    steps(40);
    press(kNearTheRightWall);
    steps(1);
    EXPECT_GT(drawn(arrow->extenderParts), 0);
}

TEST_F(TouchAim, TouchesAimAndFireLikeThePointer) {
    startPlay();
    // A queued touch is only handled in the next step, so each phase gets a frame of its own. The
    // id stays 1 so that all three belong to the same finger.
    input().queueTouch(1, engine::TouchPhase::Began, screen(kInAim));
    world.step();
    EXPECT_TRUE(gc->_usingArrow);
    input().queueTouch(1, engine::TouchPhase::Moved, screen({-0.5f, 2, 0}));
    world.step();
    // The aim runs from the launcher at (0, -3.5) to (-0.5, 2), hence 5.5 up and 0.5 left, or 5.19
    // degrees past vertical.
    EXPECT_NEAR(arrow->gameObject()->rotationZ(), 95.19f, 0.01f);  // atan2(5.5, -0.5)
    input().queueTouch(1, engine::TouchPhase::Ended, screen({-0.5f, 2, 0}));
    world.step();
    ASSERT_EQ(gc->_flyingBubble.size(), 1u);
    EXPECT_LT(gc->_flyingBubble[0]->velocity.x, 0);
}

TEST_F(TouchAim, TheSwapHintAndFingerModeKeepATouchFromAiming) {
    startPlay();
    // While the hint to swap is showing, a press in the aim area must neither aim nor fire on
    // release.
    help->isHelpSwapping = true;
    press(kInAim);
    EXPECT_FALSE(gc->_usingArrow);
    release(kInAim);
    EXPECT_TRUE(gc->_flyingBubble.empty());

    help->isHelpSwapping = false;
    gc->_usingFinger = true;
    press(kInAim);
    EXPECT_FALSE(gc->_usingArrow);
    // The press that finger mode turns away also ends that mode.
    EXPECT_FALSE(gc->_usingFinger);
}

TEST_F(TouchAim, NoRegionAnswersBeforeTheOpeningHasEnded) {
    GlobalData::gameMode = GlobalData::GameMode::CLEARTOP_MODE;
    // Steps one frame at a time to stop on the first frame of play, when the aim area is still
    // disabled. The limit of 600 keeps a failed start from looping for ever, and the ASSERT below
    // then reports it.
    for (int i = 0; i < 600 && !gc->GameStarted; ++i) world.step();
    ASSERT_TRUE(gc->GameStarted);
    ASSERT_FALSE(aimArea->enabled);
    press(kInAim);
    EXPECT_FALSE(gc->_usingArrow);
}

TEST_F(TouchSwap, OnlyTwoPlainColoursSwap) {
    startPlay();
    struct Case {
        int loaded, waiting;
        bool swaps;
    };
    const Case cases[] = {
        {2, 4, true},
        {5, 1, true},
        {64, 2, false},  // a booster bubble stays in the launcher
        {2, 53, false},
        {0, 3, true},    // a revealed 10 is a colour too
    };
    // Running total of expected sounds, as soundCount() isn't reset between cases; it ends at 3
    // for the three swapping rows.
    int swapSounds = 0;
    for (const Case& c : cases) {
        // Read afresh in each case, because a swap exchanges the two objects and not just their
        // IDs.
        Bubble* loaded = gc->_loadedBubble.get();
        Bubble* waiting = gc->_waitingBubble.get();
        loaded->ID = c.loaded;
        waiting->ID = c.waiting;
        press(kOnSwap);
        release(kOnSwap);
        // Long enough for the swap to finish; until then swappingBubble is set.
        seconds(0.4f);
        EXPECT_FALSE(gc->swappingBubble);
        EXPECT_EQ(gc->_loadedBubble.get(), c.swaps ? waiting : loaded) << c.loaded << "/" << c.waiting;
        EXPECT_EQ(gc->_waitingBubble.get(), c.swaps ? loaded : waiting) << c.loaded << "/" << c.waiting;
        swapSounds += c.swaps ? 1 : 0;
        EXPECT_EQ(soundCount("SwapBall"), swapSounds);
    }
    // The swap ends with each bubble in its place.
    EXPECT_EQ(gc->_loadedBubble->gameObject()->position(), kLoaded);
    EXPECT_EQ(gc->_waitingBubble->gameObject()->position(), kWaiting);
}

TEST_F(TouchSwap, ATapDuringASwapAndAMissingBubbleAreIgnored) {
    startPlay();
    Bubble* loaded = gc->_loadedBubble.get();
    Bubble* waiting = gc->_waitingBubble.get();
    loaded->ID = 2;
    waiting->ID = 4;
    press(kOnSwap);
    release(kOnSwap);
    EXPECT_TRUE(gc->swappingBubble);
    // This tap lands in the middle of the first swap. Had it been taken, the bubbles would have
    // changed back and a second sound would have played.
    press(kOnSwap);
    release(kOnSwap);
    seconds(0.4f);
    EXPECT_EQ(gc->_loadedBubble.get(), waiting);
    EXPECT_EQ(soundCount("SwapBall"), 1);

    // With no stock left, a shot moves the waiting bubble up and nothing replaces it, which leaves
    // the swap without a partner.
    gm().RemainBubbleShoot = 0;
    gc->ShootBubble({0, 2, 0});
    steps(2);
    ASSERT_FALSE(gc->_waitingBubble);
    press(kOnSwap);
    EXPECT_FALSE(gc->swappingBubble);
}
