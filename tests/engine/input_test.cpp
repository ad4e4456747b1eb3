// Keys and pad buttons through the input queue: both edges of a quick press are seen a frame
// apart and nothing queued after them overtakes them, the pad's B is Back as well, and the
// stick holds its place until it moves.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

using namespace engine;

TEST(Input, AQuickPressShowsBothEdgesAFrameApartAndKeepsItsPlaceInTheQueue) {
    World world(1);
    Input& input = world.service<Input>();
    input.queueKey(Key::Space, true);
    input.queueKey(Key::Space, false);
    input.queuePadButton(PadButton::A, true);
    input.queuePadButton(PadButton::A, false);
    world.step();
    EXPECT_TRUE(input.getKeyDown(Key::Space));
    EXPECT_FALSE(input.getKeyUp(Key::Space));
    EXPECT_FALSE(input.getPadButton(PadButton::A)) << "queued after the release, seen after it";
    world.step();
    EXPECT_TRUE(input.getKeyUp(Key::Space));
    EXPECT_FALSE(input.getKey(Key::Space));
    EXPECT_TRUE(input.getPadButtonDown(PadButton::A));
    world.step();
    EXPECT_TRUE(input.getPadButtonUp(PadButton::A));
    EXPECT_FALSE(input.getKeyDown(Key::Enter)) << "keys do not leak into each other";
}

TEST(Input, ThePadsBIsBackAndTheStickHoldsUntilItMoves) {
    World world(1);
    Input& input = world.service<Input>();
    input.queuePadButton(PadButton::B, true);
    input.queuePadStick(-3.0f);  // out of range: as far as a stick goes
    world.step();
    EXPECT_TRUE(input.getKeyDown(Key::Back));
    EXPECT_TRUE(input.getKey(Key::Back));
    EXPECT_FLOAT_EQ(input.padStick(), -1.0f);
    input.queuePadButton(PadButton::B, false);
    world.step();
    world.step();
    EXPECT_FALSE(input.getKey(Key::Back));
    EXPECT_FLOAT_EQ(input.padStick(), -1.0f);
    input.queuePadStick(0.25f);
    world.step();
    EXPECT_FLOAT_EQ(input.padStick(), 0.25f);
}
