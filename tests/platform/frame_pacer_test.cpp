/*
 * Drives a FramePacer with made-up times instead of a clock: reset() puts the first step one kStep
 * later, start() makes it due at the given time, and due() counts the steps passed since it was
 * last asked.
 */
#include <gtest/gtest.h>

#include "platform/sdl/game_loop.hpp"

using platform::FramePacer;

TEST(SdlFramePacer, OneStepPerSixtiethAndOnlyAFewAfterAStall) {
    FramePacer pacer;
    const double dt = FramePacer::kStep;
    pacer.reset(10.0);
    EXPECT_EQ(pacer.due(10.0 + dt * 0.5), 0);
    EXPECT_EQ(pacer.due(10.0 + dt * 1.01), 1);
    EXPECT_EQ(pacer.due(10.0 + dt * 1.5), 0);
    EXPECT_NEAR(pacer.untilNext(10.0 + dt * 1.5), dt * 0.5, 1e-9);
    // Steps 2 and 3 have both passed since step 1 was counted.
    EXPECT_EQ(pacer.due(10.0 + dt * 3.2), 2) << "a late turn catches up";

    // A one-second stall: a few steps, then the schedule starts over from now.
    EXPECT_EQ(pacer.due(11.5), FramePacer::kMaxCatchUp);
    EXPECT_EQ(pacer.due(11.5 + dt * 0.5), 0);
    EXPECT_EQ(pacer.due(11.5 + dt * 1.01), 1);

    // Sixty steps over a second of steady turns.
    pacer.reset(20.0);
    int steps = 0;
    // Ten turns to a step.
    for (int turn = 1; turn <= 600; ++turn) steps += pacer.due(20.0 + turn / 600.0);
    EXPECT_EQ(steps, 60);
}

TEST(SdlFramePacer, StartingMakesTheFirstStepDueAtOnce) {
    FramePacer pacer;
    pacer.start(5.0);
    EXPECT_EQ(pacer.due(5.0), 1);
    EXPECT_EQ(pacer.due(5.0 + FramePacer::kStep * 0.5), 0);
    EXPECT_EQ(pacer.due(5.0 + FramePacer::kStep * 1.01), 1);
}
