/*
 * Checks how play is fitted to screens of different shapes. Each test writes a size into the
 * world's Screen service, then lets a GameplayScaler, a MultiResolution or FitFrame work from it
 * and compares scales, positions and walls. The common measure is width / (0.6 * height), which is
 * 1 on a 3:5 screen and 1.25 on 600 x 800. The size has to be set first, because the scaler reads
 * it as it is added and MultiResolution on its first frame. Results also land in statics shared by
 * the whole program, so the fixture restores those the scaler writes.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/play/frame_fit.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/gameplay_scaler.hpp"
#include "game/play/multi_resolution.hpp"
#include "game/state/global_data.hpp"

using namespace game;

namespace {

using Policy = GameplayScaler::ScalePolicy;
using Mode = GlobalData::GameMode;

// The statics the scaler writes go back to their defaults after each test.
struct ScreenFit : ::testing::Test {
    engine::World world;

    // The wall margin depends on the mode (0.35 here, 0.25 in endless mode), so a test that
    // doesn't choose a mode must start from a known one.
    void SetUp() override { GlobalData::gameMode = Mode::CLEARTOP_MODE; }
    void TearDown() override {
        GameplayController::leftWall = -2.0f;
        GameplayController::rightWall = 2.0f;
        GameplayController::scaleRate = 1.0f;
        Bubble::BUBBLE_COLLIDE_RADIUS = 0.38f;
        GlobalData::gameMode = Mode::CLEARTOP_MODE;
    }

    // Changes only what later calculations read; a scaler that has already run keeps its result,
    // so call this before scaler().
    void screen(int w, int h) {
        auto& s = world.service<engine::Screen>();
        s.width = w;
        s.height = h;
    }

    // A scaler made on an object of scale (1, 2, 3); it runs as it is added.
    GameplayScaler* scaler(Policy policy) {
        engine::GameObject* o = world.createObject("Field");
        o->localScale = {1, 2, 3};
        return o->addComponent<GameplayScaler>(policy);
    }
};

// Expected width factor for a screen of w by h pixels.
struct Case {
    int w, h;
    float percent;
};

}  // namespace

TEST_F(ScreenFit, BothSidesScaleByTheScreensWidthAgainstThreeToFive) {
    // For 600 x 800 the reference width is 0.6 * 800 = 480, and 600 / 480 gives 1.25. The last two
    // rows are narrower than 3:5, so their factors fall below 1: about 0.77 and 0.94.
    const Case cases[] = {{480, 800, 1.0f}, {600, 1000, 1.0f}, {600, 800, 1.25f}, {1536, 2048, 1.25f},
                          {1080, 2340, 1080.0f / (0.6f * 2340.0f)}, {720, 1280, 720.0f / (0.6f * 1280.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        screen(c.w, c.h);
        GameplayScaler* s = scaler(Policy::BOTH_SIDE);
        // Compared exactly, not within a tolerance, so the expected values are written as float
        // divisions and not as rounded decimals.
        EXPECT_EQ(s->percentScale, c.percent) << "a reference screen must give exactly 1";
        EXPECT_FLOAT_EQ(s->m_tranform->localScale().x, c.percent);
        // The object starts at (1, 2, 3), so the factor multiplies the existing scale: at 1.25 y
        // becomes 2.5, while z stays 3.
        EXPECT_FLOAT_EQ(s->m_tranform->localScale().y, 2 * c.percent);
        EXPECT_FLOAT_EQ(s->m_tranform->localScale().z, 3);
        EXPECT_FLOAT_EQ(GameplayController::scaleRate, c.percent);
        // The radius is set from 0.33 times the factor, not from the 0.38 default that TearDown
        // puts back. At 1.25 it is 0.4125.
        EXPECT_FLOAT_EQ(Bubble::BUBBLE_COLLIDE_RADIUS, 0.33f * c.percent);
    }
}

TEST_F(ScreenFit, OneAxisPolicies) {
    for (const Case& c : {Case{480, 800, 1}, Case{600, 800, 1.25f}}) {
        screen(c.w, c.h);
        // Both screens are 800 high, so the factor is 800 / 480, about 1.67, on each of them
        // although their widths differ. Only y takes it, going from 2 to about 3.33.
        GameplayScaler* height = scaler(Policy::HEIGHT_ONLY);
        EXPECT_FLOAT_EQ(height->percentScale, 800.0f / 480.0f);
        EXPECT_FLOAT_EQ(height->m_tranform->localScale().x, 1);
        EXPECT_FLOAT_EQ(height->m_tranform->localScale().y, 2 * 800.0f / 480.0f);

        GameplayScaler* width = scaler(Policy::WIDTH_ONLY);
        EXPECT_FLOAT_EQ(width->m_tranform->localScale().x, c.percent);
        EXPECT_FLOAT_EQ(width->m_tranform->localScale().y, 2);
    }
    // Neither axis is touched by an unknown policy (nor the play statics), but the walls are set.
    screen(600, 800);
    GameplayScaler* other = scaler(static_cast<Policy>(7));
    EXPECT_FLOAT_EQ(other->m_tranform->localScale().x, 1);
    EXPECT_FLOAT_EQ(other->m_tranform->localScale().y, 2);
    EXPECT_FLOAT_EQ(GameplayController::scaleRate, 1);
    // Half the view height is 5 units, so on 600 x 800 half the width is 5 * 600 / 800 = 3.75,
    // less the 0.35 margin.
    EXPECT_FLOAT_EQ(GameplayController::rightWall, 3.75f - 0.35f);
}

TEST_F(ScreenFit, SideWallsSitInsideTheVisibleEdges) {
    // Half the visible width is 5 * 600 / 1000 = 3. The normal margin of 0.35 puts the walls at
    // 2.65 either side, and the endless margin of 0.25 puts them at 2.75.
    screen(600, 1000);
    scaler(Policy::BOTH_SIDE);
    EXPECT_FLOAT_EQ(GameplayController::leftWall, -2.65f);
    EXPECT_FLOAT_EQ(GameplayController::rightWall, 2.65f);

    GlobalData::gameMode = Mode::ENDLESS_MODE;
    scaler(Policy::BOTH_SIDE);
    EXPECT_FLOAT_EQ(GameplayController::leftWall, -2.75f);
    EXPECT_FLOAT_EQ(GameplayController::rightWall, 2.75f);

    // A tall phone: the visible half width is 9 / 19.5 of the half height.
    GlobalData::gameMode = Mode::TIMER;
    screen(1080, 2340);
    scaler(Policy::HEIGHT_ONLY);
    EXPECT_FLOAT_EQ(GameplayController::rightWall, 1080.0f / 2340.0f * 5 - 0.35f);
}

TEST_F(ScreenFit, MultiResolutionStretchesSidewaysOnItsFirstFrameAndPublishes) {
    screen(600, 800);
    engine::GameObject* o = world.createObject("Background");
    o->localScale = {2, 3, 1};
    auto* m = o->addComponent<MultiResolution>();
    EXPECT_FLOAT_EQ(o->localScale().x, 2) << "waits for its first frame";
    world.step();
    EXPECT_FLOAT_EQ(m->percentScale, 1.25f);
    EXPECT_FLOAT_EQ(MultiResolution::screenPercentScale, 1.25f);
    EXPECT_FLOAT_EQ(o->localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(o->localScale().y, 3);
    world.step();
    // A second application would multiply again and give 3.125.
    EXPECT_FLOAT_EQ(o->localScale().x, 2.5f) << "computes once";

    // Its base can be changed in the scene: a 480 x 854 base on a screen of that shape is 1.
    screen(480, 854);
    auto* tall = world.createObject("Tall")->addComponent<MultiResolution>();
    // Must be set before the step below, since the factor is worked out once, on the first frame.
    tall->BASE_HEIGHT = 854;
    world.step();
    EXPECT_EQ(tall->percentScale, 1.0f);
    // TearDown doesn't restore this static, so the test does it itself.
    MultiResolution::screenPercentScale = 1;
}

TEST_F(ScreenFit, FramesShrinkAboutTheirEdgeAndGrowOnlyWhenAsked) {
    screen(1080, 2340);
    // About 0.77: the frame has to shrink to fit the narrow screen.
    const float p = 1080.0f / (0.6f * 2340.0f);
    engine::GameObject* top = world.createObject("Top");
    // The second argument is the height that must not move. Scaling about 5 shifts the frame to y
    // = 5 - 5p, about 1.15, so a child at 5 lands on 1.15 + 3.85 = 5 again.
    EXPECT_FLOAT_EQ(FitFrame(*top, 5, false), p);
    // A child at the top edge stays there; one a unit below it comes p units below.
    EXPECT_FLOAT_EQ(top->localPosition().y + 5 * top->localScale().y, 5);
    EXPECT_FLOAT_EQ(top->localPosition().y + 4 * top->localScale().y, 5 - p);

    screen(600, 800);
    engine::GameObject* popup = world.createObject("Popup");
    popup->localPosition = {0, 0.3f, -3};
    // The factor here would be 1.25, but with false as the last argument it is held at 1 and the
    // frame stays where it was.
    EXPECT_FLOAT_EQ(FitFrame(*popup, 0.3f, false), 1) << "no growth on a wide screen";
    EXPECT_FLOAT_EQ(popup->localPosition().y, 0.3f);
    engine::GameObject* bottom = world.createObject("Bottom");
    EXPECT_FLOAT_EQ(FitFrame(*bottom, -5, true), 1.25f);
    // Growing to 1.25 about -5 moves the frame up to y = 1.25, and 1.25 - 5 * 1.25 is -5 again.
    EXPECT_FLOAT_EQ(bottom->localPosition().y + -5 * bottom->localScale().y, -5);
}
