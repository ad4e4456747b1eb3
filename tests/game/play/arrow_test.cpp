/*
 * Checks which dots of the aiming guide are visible, where the guide bounces off a wall, and which
 * picture the dots carry. A test creates the dots, places and turns the arrow with aim(), calls
 * UpdateArrow and compares the indexes of the active dots. The straight part shows odd indexes and
 * the continuation after a bounce shows even ones. What stops the guide is set through the board:
 * its meets function stands for bubbles and the height of its first child for the ceiling.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/play/play_scene.hpp"

using namespace game;

using play_test::PlayScene;
using engine::Vec3;

namespace {

// The guide on its own: a board that stays in its loading state, its ceiling well above the
// guide unless a test lowers it.
struct ArrowGuide : PlayScene {
    void SetUp() override {
        // Changed on the template before the first step, because the scene's board is made from it
        // during the steps that follow.
        boardTemplate->getComponent<play_test::FakeBoard>()->done = false;
        steps(2);
        setCeiling(4.5f);
    }

    // Needs the board to exist, so it may be called only after the steps in SetUp. The ceiling is
    // the board's first child.
    void setCeiling(float y) { board()->gameObject()->child(0)->setPosition({0, y, 0}); }

    void aim(Vec3 from, float degrees) {
        arrow->gameObject()->setPosition(from);
        arrow->gameObject()->setRotationZ(degrees);
    }

    // Returns the indexes of the active dots in ascending order, so a result can be compared
    // directly with a written list.
    static std::vector<int> visible(const std::vector<engine::Ref<engine::SpriteRenderer>>& dots) {
        std::vector<int> out;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (dots[i]->gameObject()->activeSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    static std::vector<int> evens(int below) {
        std::vector<int> out;
        for (int i = 0; i < below; i += 2) out.push_back(i);
        return out;
    }
};

using Indexes = std::vector<int>;

}  // namespace

TEST_F(ArrowGuide, OnlyOddDotsShowUpToTheFirstBlockedOne) {
    arrow->CreateDots();
    ASSERT_EQ(arrow->ArrowParts.size(), 20u);
    aim(kLoaded, 90);  // straight up: dot i at y = -3.3 + 0.2 i

    // The argument picks the reach: false ends at dot 9 (y = -1.5), true goes on to dot 19 (y =
    // 0.5).
    arrow->UpdateArrow(false);
    EXPECT_EQ(visible(arrow->ArrowParts), (Indexes{1, 3, 5, 7, 9}));
    EXPECT_EQ(arrow->needExtend, 0);
    EXPECT_FALSE(arrow->extenderContainer->activeSelf());

    arrow->UpdateArrow(true);
    EXPECT_EQ(visible(arrow->ArrowParts), (Indexes{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));

    // A bubble from y = -2 up: dot 7 (y = -1.9) is the first blocked one.
    board()->meets = [](Vec3 p) { return p.y > -2.0f; };
    // Dot 6 at y = -2.1 is still free, but even dots stay hidden, so 5 is the last one seen.
    arrow->UpdateArrow(true);
    EXPECT_EQ(visible(arrow->ArrowParts), (Indexes{1, 3, 5}));
    EXPECT_TRUE(arrow->stopped);
}

TEST_F(ArrowGuide, TheCeilingLineStopsTheGuideExceptInTheEndlessMode) {
    arrow->CreateDots();
    aim(kLoaded, 90);
    // Dots stop half a collide radius below the ceiling object, so this puts the limit at y = -2,
    // between dot 6 (-2.1) and dot 7 (-1.9).
    setCeiling(-2.0f + Bubble::BUBBLE_COLLIDE_RADIUS / 2);
    arrow->UpdateArrow(false);
    EXPECT_EQ(visible(arrow->ArrowParts), (Indexes{1, 3, 5}));

    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    arrow->UpdateArrow(false);
    EXPECT_EQ(visible(arrow->ArrowParts), (Indexes{1, 3, 5, 7, 9}));
}

TEST_F(ArrowGuide, AWallBounceContinuesMirroredFromTheWall) {
    arrow->CreateDots();
    ASSERT_EQ(arrow->extenderParts.size(), 40u);
    // The guide turns where a bubble's edge would touch the wall, half of BUBBLE_RADIUS before it.
    const float half = Bubble::BUBBLE_RADIUS / 2;
    // side is 1 for the right wall and -1 for the left; mirrored is 180 minus the aiming angle.
    struct Case {
        float degrees;
        int side;
        float wallX, mirrored;
    };
    const Case cases[] = {
        {0, 1, GameplayController::rightWall - half, 180},
        {180, -1, GameplayController::leftWall + half, 0},
    };
    for (const Case& c : cases) {
        aim({0, 2.0f, 0}, c.degrees);
        arrow->UpdateArrow(false);
        EXPECT_EQ(arrow->needExtend, c.side);
        EXPECT_FLOAT_EQ(arrow->bounceY, 2.0f);
        // Dot 8 (0.2 × 8 + 0.2 = 1.8 from the start) is the first past the wall.
        EXPECT_EQ(visible(arrow->ArrowParts), (Indexes{1, 3, 5, 7}));
        const Vec3 at = arrow->extenderContainer->position();
        EXPECT_FLOAT_EQ(at.x, c.wallX);
        EXPECT_FLOAT_EQ(at.y, 2.0f);
        EXPECT_NEAR(arrow->extenderContainer->rotationZ(), c.mirrored, 1e-4f);
        EXPECT_TRUE(arrow->extenderContainer->activeSelf());
        // Dot 0 of the continuation sits on the bounce point itself, and from there the even dots
        // are shown.
        EXPECT_EQ(visible(arrow->extenderParts), (Indexes{0, 2, 4, 6}));

        arrow->UpdateArrow(true);
        EXPECT_EQ(visible(arrow->extenderParts), evens(40));
    }
}

TEST_F(ArrowGuide, TheContinuationStopsAtABubbleOrTheCeiling) {
    arrow->CreateDots();
    // Aimed at 40 degrees from (0, 1), the guide meets the right wall at y = 2.54 and the
    // continuation climbs to the upper left: dot j at (1.755 - 0.153 j, 2.54 + 0.129 j).
    aim({0, 1.0f, 0}, 40);
    struct Case {
        float ceiling;
        std::function<bool(Vec3)> meets;
        Indexes shown;
    };
    // With the ceiling at 9 even dot 39 (y = 7.57) stays below it. The bubble test needs both
    // limits: dot 4 at (1.14, 3.06) meets them, while the part before the bounce is still below y
    // = 2.6 wherever x is under 1.2.
    const Case cases[] = {
        {9.0f, nullptr, evens(40)},
        {4.5f, [](Vec3 p) { return p.x < 1.2f && p.y > 2.6f; }, {0, 2}},  // a bubble from dot 4 on
        {3.3f, nullptr, {0, 2, 4}},  // dot 5 is above the ceiling line
    };
    for (const Case& c : cases) {
        setCeiling(c.ceiling);
        board()->meets = c.meets;
        arrow->UpdateArrow(true);
        arrow->UpdateArrow(true);  // judged where the continuation now lies
        EXPECT_EQ(arrow->needExtend, 1);
        // The bounce height is that of the first dot past the wall line, not of the exact
        // crossing: dot 11 is 2.4 along the guide, at 1 + 2.4 sin 40 = 2.5427.
        EXPECT_NEAR(arrow->bounceY, 2.5427f, 1e-3f);
        EXPECT_EQ(visible(arrow->extenderParts), c.shown) << c.ceiling;
    }
}

TEST_F(ArrowGuide, BelowTheLimitLevelTheContinuationIsOneDot) {
    // Set before CreateDots, which fixes how many continuation dots exist. Two are made here, and
    // of those only the even index 0 is shown.
    GlobalData::currentLevel = 3;
    arrow->CreateDots();
    ASSERT_EQ(arrow->extenderParts.size(), 2u);
    aim({0, 2.0f, 0}, 0);
    arrow->UpdateArrow(true);
    EXPECT_EQ(visible(arrow->extenderParts), (Indexes{0}));
}

TEST_F(ArrowGuide, DotPicturesFollowTheLoadedBubble) {
    arrow->CreateDots();
    struct Case {
        int id;
        const char* picture;
    };
    const Case cases[] = {
        {2, "c2"}, {63, "c2"}, {62, "fire"}, {53, "rainbow"}, {64, "row"}, {65, "column"}, {66, "power"}, {-1, "power"}, {5, "c0"},
    };
    for (const Case& c : cases) {
        arrow->UpdateDotColor(c.id);
        // The first guide dot and the last continuation dot are read, to show that both rows are
        // repainted.
        EXPECT_EQ(arrow->ArrowParts[0]->sprite, c.picture) << c.id;
        EXPECT_EQ(arrow->extenderParts[39]->sprite, c.picture) << c.id;
    }
}
