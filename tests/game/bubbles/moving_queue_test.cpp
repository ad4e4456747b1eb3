/*
 * Drives MovingQueue and Extensions::WaitAndDo through a real world, one step of a sixtieth of a
 * second at a time. A move is started by a call, carried on by world.step() and reported by
 * isMoving, so the tests alternate steps with checks of position. Expected times are therefore
 * frame counts, with a small tolerance where rounding may add or drop a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/bubbles/extensions.hpp"
#include "game/levels/moving_queue.hpp"
#include "tests/support/caught_errors.hpp"

using namespace game;

using engine::Vec3;
using engine::World;

namespace {

// The members are initialised in the order they are declared, and each uses the one before it, so
// world must stay first and q last.
struct Mover : ::testing::Test {
    World world;
    engine::GameObject* o = world.createObject("o");
    MovingQueue* q = o->addComponent<MovingQueue>();

    // The limit keeps a move that never ends from hanging the run; the caller's position checks
    // then fail instead.
    int stepUntilStill(int limit = 1000) {
        int n = 0;
        while (q->isMoving && n < limit) {
            world.step();
            ++n;
        }
        return n;
    }
};

// Records the frame in which the routine's body first runs, which lets a test compare it with the
// frame of arrival.
engine::Routine Mark(int* flag, World* w) {
    *flag = static_cast<int>(w->frameCount());
    co_return;
}

}  // namespace

TEST_F(Mover, MoveToIsLinearAndEndsExactlyOnTheDestination) {
    q->moveTo({0, -2, 0}, 1.0f, Vec3::zero());
    EXPECT_TRUE(q->isMoving);
    EXPECT_NEAR(o->position().y, -2.0f / 60.0f, 1e-5);  // the first step runs at once
    const int frames = stepUntilStill();
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(o->position(), (Vec3{0, -2, 0}));
    EXPECT_NEAR(q->TimeMoved, 1.0f, 0.05f);
}

TEST_F(Mover, DelayHoldsStillButCountsAsMoving) {
    q->moveTo({1, 0, 0}, 0.5f, Vec3::zero(), 0.5f);
    // Half a second is 30 steps, so after 29 the delay is still running.
    for (int i = 0; i < 29; ++i) world.step();
    EXPECT_TRUE(q->isMoving);
    EXPECT_EQ(o->position(), Vec3::zero());
    stepUntilStill();
    EXPECT_EQ(o->position(), (Vec3{1, 0, 0}));
}

TEST_F(Mover, ASecondMoveReplacesTheFirstFromWhereItStands) {
    q->moveTo({0, -2, 0}, 1.0f, Vec3::zero());
    // Thirty of about sixty steps leave the object near y = -1, and the second move must start
    // from there.
    for (int i = 0; i < 30; ++i) world.step();
    const Vec3 halfway = o->position();
    q->moveTo({3, halfway.y, 0}, 0.5f, Vec3::zero());
    stepUntilStill();
    EXPECT_EQ(o->position(), (Vec3{3, halfway.y, 0}));
    EXPECT_NEAR(halfway.y, -1.0f, 0.05f);
}

TEST_F(Mover, ArcPushesSidewaysAtHalfTimeAndComesBack) {
    q->moveTo({0, -4, 0}, 1.0f, Vec3{1, 0, 0});
    float widest = 0;
    while (q->isMoving) {
        // The position is sampled before every step, so the first and the widest points are both
        // seen. The peak is half the sideways vector, 0.5 for a push of 1.
        widest = std::max(widest, o->position().x);
        world.step();
    }
    EXPECT_NEAR(widest, 0.5f, 0.02f);
    EXPECT_EQ(o->position(), (Vec3{0, -4, 0}));
}

TEST_F(Mover, ZeroDurationAndNearDestinationsSnapAtOnce) {
    q->moveTo({5, 5, 0}, 0.0f, Vec3::zero());
    EXPECT_EQ(o->position(), (Vec3{5, 5, 0}));
    EXPECT_FALSE(q->isMoving);
    // The target is only 0.02 away, so the three seconds asked for are skipped.
    q->moveTo({5.02f, 5, 0}, 3.0f, Vec3::zero());
    EXPECT_EQ(o->position(), (Vec3{5.02f, 5, 0}));
}

TEST_F(Mover, LocalTweenStartsItsNextActionInTheFrameItArrives) {
    int startedAt = -1;
    q->moveToLocal({0, 1, 0}, 0.1f, Vec3::zero(), Mark(&startedAt, &world));
    for (int frames = 0; startedAt < 0 && frames < 100; ++frames) world.step();
    // Started by the step that snapped to the destination, in that same frame.
    EXPECT_EQ(startedAt, static_cast<int>(world.frameCount()));
    EXPECT_EQ(o->localPosition, (Vec3{0, 1, 0}));
    EXPECT_FALSE(q->isMoving);
}

TEST_F(Mover, SuckInShrinksByItsDurationAndDestroysTheObjectHalfASecondAfterArriving) {
    struct Case {
        float duration;
        float scaleAfterFirstStep;
    };
    for (const Case c : {Case{0.4f, 1.0f}, Case{0.5f, 0.0f}}) {
        World w;
        engine::GameObject* b = w.createObject("b");
        auto* mq = b->addComponent<MovingQueue>();
        // The reference turns false once the object is destroyed, so the loop can watch for that
        // without touching a dead pointer.
        engine::ObjectRef alive = b;
        mq->SuckInto({2, 0, 0}, c.duration, Vec3::zero());
        EXPECT_FLOAT_EQ(b->localScale().x, c.scaleAfterFirstStep) << c.duration;
        EXPECT_LT(b->position().z, -0.9f);  // one unit towards the viewer, closing in from there
        int frames = 0;
        while (alive && frames < 200) {
            w.step();
            ++frames;
        }
        EXPECT_FALSE(alive);
        EXPECT_GT(frames, 30);  // half a second after arriving
    }
}

TEST(Extensions, WaitAndDoRunsNowLaterOrNotAtAll) {
    World w;
    auto* owner = w.createObject("o")->addComponent<MovingQueue>();
    int calls = 0;
    // A delay of zero runs the action inside the call itself, before any step.
    Extensions::WaitAndDo(owner, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Extensions::WaitAndDo(owner, 0.5f, nullptr);
    Extensions::WaitAndDo(owner, 0.5f, [&] { ++calls; });
    Extensions::WaitAndDo(owner, 0.1f, [] { throw std::runtime_error("caught and logged"); });
    // After 29 steps, about 0.483 seconds, the half-second action must still wait; the thirtieth
    // step releases it. The throwing action has fired by then and must neither stop the others nor
    // leave its routine behind.
    for (int i = 0; i < 29; ++i) w.step();
    EXPECT_EQ(calls, 1);
    w.step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(w.routines().count(), 0u);
    test_support::ExpectCaughtErrors(1);
}
