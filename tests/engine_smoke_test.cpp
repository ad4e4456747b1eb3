/*
 * Steps an empty World once and expects a frame count of 1.
 */
#include <gtest/gtest.h>
#include "engine/core/world.hpp"
TEST(World, Steps) { engine::World w; w.step(); EXPECT_EQ(w.frameCount(), 1u); }
