/*
 * Runs tweens in a world stepped one frame at a time and checks where the objects are after an
 * exact number of frames. A tween is started on the Tweener service, adjusted through the ref it
 * returns, and advanced by World::step at 60 frames a second. The frame counts in the tests follow
 * from that: 0.5 seconds is 30 steps. Completion callbacks are counted, to show that they run when
 * due and not after a cancel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/tween/tweener.hpp"

using namespace engine;

namespace {

// The members are initialised in order and the last two come from world, so world has to be
// declared first.
class TweenTest : public ::testing::Test {
protected:
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    World world;
    Tweener& tweens = world.service<Tweener>();
    GameObject* obj = world.createObject("obj");
};

// For results that went through sums or a parent's transform. Where a tween must land exactly on
// its target, the tests compare with plain equality.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(TweenEase, EveryEaseRunsFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                   Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::OutBounce, Ease::OutElastic}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(ease(e, 0), 0, 1e-5);
        EXPECT_NEAR(ease(e, 1), 1, 1e-5);
    }
    EXPECT_NEAR(ease(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
    EXPECT_LT(ease(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(ease(Ease::OutQuad, 0.5f), 0.5f);
    // The Back eases leave the range from 0 to 1 on the way: OutBack overshoots before it settles,
    // InBack first pulls back below 0. Code using an ease must not count on that range.
    EXPECT_GT(ease(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0.0f);
}

TEST(TweenSpline, CatmullRomPassesThroughEveryPoint) {
    const std::vector<Vec3> pts{{0, 0}, {1, 2}, {3, 1}, {4, 4}, {2, -1}};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Five points make four equal spans, so point i lies at i / 4: 0.25 gives the second
        // point.
        expectNear(catmullRom(pts, static_cast<float>(i) / 4), pts[i], 1e-5f);
    }
    // Between points it is a smooth curve, not the straight line.
    const Vec3 mid = catmullRom(pts, 0.125f);
    // 0.125 is halfway through the first span, so the straight line would be at the middle of the
    // first two points.
    EXPECT_GT(distance(mid, (pts[0] + pts[1]) * 0.5f), 1e-3f);
    // A single point is the answer at any time.
    expectNear(catmullRom(std::vector<Vec3>{{5, 5}}, 0.7f), {5, 5});
}

TEST_F(TweenTest, EachKindEndsExactlyOnTargetOnItsLastFrame) {
    struct Case {
        const char* name;
        float delay;
        // Delay and duration together: 0.25 s and 0.5 s make 15 + 30 = 45 frames.
        int frames;
        TweenRef (*start)(Tweener&, GameObject*);
        Vec3 (*read)(const GameObject&);
        Vec3 target;
    };
    const Case cases[] = {
        {"move", 0, 30, [](Tweener& t, GameObject* o) { return t.moveTo(o, {3.3f, -1.7f, 0.2f}, 0.5f); },
         [](const GameObject& o) { return o.position(); }, {3.3f, -1.7f, 0.2f}},
        {"local", 0.25f, 45, [](Tweener& t, GameObject* o) { return t.moveLocalTo(o, {0.1f, 0.7f}, 0.5f); },
         [](const GameObject& o) { return o.localPosition(); }, {0.1f, 0.7f}},
        {"scale", 0, 20, [](Tweener& t, GameObject* o) { return t.scaleTo(o, {1.3f, 0.3f, 1}, 1.0f / 3); },
         [](const GameObject& o) { return o.localScale(); }, {1.3f, 0.3f, 1}},
        {"bounce", 0.1f, 36, [](Tweener& t, GameObject* o) { return t.moveTo(o, {-2, 9}, 0.5f).setEase(Ease::OutBounce); },
         [](const GameObject& o) { return o.position(); }, {-2, 9}},
        {"spline", 0, 30, [](Tweener& t, GameObject* o) { return t.moveSpline(o, {{0, 0}, {1, 1}, {2.7f, 0.3f}}, 0.5f); },
         [](const GameObject& o) { return o.position(); }, {2.7f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = world.createObject(c.name);
        // Away from every target, so the check one frame before the end cannot pass by chance.
        o->localPosition = {1, 1};
        int done = 0;
        c.start(tweens, o).setDelay(c.delay).setOnComplete([&done] { ++done; });
        steps(c.frames - 1);
        EXPECT_NE(c.read(*o), c.target);
        EXPECT_TRUE(tweens.isTweening(o));
        EXPECT_EQ(done, 0);
        steps(1);
        // Exact equality: the last frame has to give the target itself, without rounding left over
        // from the easing.
        EXPECT_EQ(c.read(*o), c.target);
        EXPECT_FALSE(tweens.isTweening(o));
        EXPECT_EQ(done, 1);
        // A finished tween neither moves the object again nor completes twice.
        steps(5);
        EXPECT_EQ(c.read(*o), c.target);
        EXPECT_EQ(done, 1);
    }
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, WorldMoveUnderATurnedScaledParentEndsOnTheWorldTarget) {
    GameObject* parent = world.createObject("parent");
    parent->localPosition = {2, 1};
    // With the parent turned, shifted and unevenly scaled, the local position that meets the world
    // target is quite different from the target.
    parent->localEuler.setPart(&engine::Vec3::z, 30);
    parent->localScale = {2, 0.5f, 1};
    obj->setParent(parent, false);
    tweens.moveTo(obj, {-1, 4}, 0.2f);
    steps(12);
    expectNear(obj->position(), {-1, 4});
}

TEST_F(TweenTest, StartsFromTheValueAtItsFirstUpdateAfterTheDelay) {
    tweens.moveTo(obj, {10, 0}, 1.0f).setDelay(0.5f);
    steps(10);
    EXPECT_EQ(obj->position(), Vec3(0, 0));  // waiting does not touch the object
    obj->localPosition = {5, 0};
    steps(50);  // 30 frames of delay, then half of the move from x = 5
    // After 60 steps 30 frames of the move are done, half of its 60: from 5 to 10 that is 7.5. A
    // start taken when the tween was made would give 5.
    EXPECT_NEAR(obj->position().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, CountedPingPongReturnsToStartAndCompletesOnce) {
    obj->localPosition = {0, 0};
    int done = 0;
    // Two round trips are four legs of 15 frames, 60 in all.
    tweens.moveTo(obj, {1, 0}, 0.25f).setLoopPingPong(2).setOnComplete([&done] { ++done; });
    steps(15);
    EXPECT_NEAR(obj->position().x, 1, 1e-4f);
    steps(15);
    EXPECT_NEAR(obj->position().x, 0, 1e-4f);
    // Back at the start after one of two round trips, which does not yet count as complete.
    EXPECT_EQ(done, 0);
    steps(29);
    EXPECT_TRUE(tweens.isTweening(obj));
    steps(1);
    EXPECT_EQ(obj->position(), Vec3(0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.isTweening(obj));
    steps(30);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, EndlessPingPongCompletesAfterEveryCycle) {
    int done = 0;
    tweens.scaleTo(obj, {2, 2, 1}, 0.25f).setLoopPingPong(0).setOnComplete([&done] { ++done; });
    // A cycle out and back takes 30 frames. Five cycles and one more leg end at the full scale of
    // 2, with five completions.
    steps(30 * 5 + 15);
    EXPECT_EQ(done, 5);
    EXPECT_TRUE(tweens.isTweening(obj));
    EXPECT_NEAR(obj->localScale().x, 2, 1e-3f);
}

TEST_F(TweenTest, CancelStopsWithoutCompletion) {
    GameObject* other = world.createObject("other");
    int done = 0;
    const auto count = [&done] { ++done; };
    const TweenRef a = tweens.moveTo(obj, {1, 0}, 0.5f).setOnComplete(count);
    tweens.scaleTo(obj, {2, 2, 2}, 0.5f).setOnComplete(count);
    const TweenRef c = tweens.moveTo(other, {1, 0}, 0.5f).setOnComplete(count);
    steps(10);
    const Vec3 at = obj->position();
    // Cancelling by object ends both its move and its scale, and leaves the other object's tween
    // alone.
    tweens.cancel(obj);
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(tweens.isTweening(obj));
    EXPECT_TRUE(tweens.isTweening(other));
    c.cancel();
    EXPECT_EQ(tweens.count(), 0u);
    steps(40);
    // The object stays where the cancel caught it, neither sent back nor moved on to the target.
    EXPECT_EQ(obj->position(), at);
    EXPECT_EQ(done, 0);
    a.setEase(Ease::OutBack).setDelay(1);  // a finished tween's ref is harmless

    tweens.moveTo(obj, {3, 0}, 0.5f).setOnComplete(count);
    tweens.moveTo(other, {3, 0}, 0.5f).setOnComplete(count);
    steps(5);
    tweens.cancelAll();
    steps(40);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, CompletionMayCancelAndStartTweensThatRunFromTheNextFrame) {
    GameObject* other = world.createObject("other");
    int otherDone = 0;
    tweens.moveTo(other, {5, 0}, 1.0f).setOnComplete([&otherDone] { ++otherDone; });
    TweenRef next;
    tweens.moveTo(obj, {1, 0}, 0.1f).setOnComplete([&] {
        // Cancels a tween while the tweener is in the middle of its update, so the update must
        // cope with its list changing.
        tweens.cancel(other);
        tweens.cancel(obj);  // its own object, while it is finishing
        next = tweens.moveTo(obj, {1, 2}, 0.1f);
        EXPECT_TRUE(tweens.isTweening(obj));
    });
    // 0.1 s is 6 frames, so the completion runs within the last of these steps.
    steps(6);
    EXPECT_EQ(obj->position(), Vec3(1, 0));  // the new tween has not moved yet
    EXPECT_TRUE(next.active());
    EXPECT_FALSE(tweens.isTweening(other));
    steps(1);
    EXPECT_GT(obj->position().y, 0);
    steps(5);
    EXPECT_EQ(obj->position(), Vec3(1, 2));
    // Runs well past the end of the other tween's one second, so its completion would have been
    // counted had the cancel missed it.
    steps(60);
    EXPECT_EQ(otherDone, 0);
}

TEST_F(TweenTest, EndlessPingPongMayCancelItselfFromItsCompletion) {
    int done = 0;
    tweens.moveTo(obj, {1, 0}, 0.1f).setLoopPingPong(0).setOnComplete([&] {
        if (++done == 2) tweens.cancel(obj);
    });
    // Enough time for five cycles of 12 frames, so a count of 2 shows that the cancel in the
    // callback worked.
    steps(60);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, TweenOfADestroyedObjectIsDroppedSilently) {
    int done = 0;
    const TweenRef r = tweens.alphaTo(obj, 0, 0.5f).setOnComplete([&done] { ++done; });
    obj->addComponent<SpriteRenderer>();
    steps(5);
    // Kept before the destroy, because the pointer must not be used afterwards; the id can still
    // be looked up and then gives null.
    const SlotId id = obj->id();
    world.destroy(obj);
    steps(1);
    EXPECT_EQ(world.resolve(id), nullptr);
    steps(60);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(r.active());
    EXPECT_EQ(tweens.count(), 0u);
    // No object means no tween: the ref that comes back is simply inactive.
    EXPECT_FALSE(tweens.moveTo(nullptr, {1, 1}, 1).active());
}

TEST_F(TweenTest, AlphaReachesEveryTintableAndLeavesTheColour) {
    auto* sprite = obj->addComponent<SpriteRenderer>();
    auto* label = obj->addComponent<TextLabel>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    label->color = {1, 0, 0, 0.5f};  // follows the first tintable's alpha
    tweens.alphaTo(obj, 0, 0.5f);
    steps(15);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-3f);
    // The label began at 0.5 and would be at 0.25 if it faded from its own alpha. It takes the
    // sprite's value, halfway from 1 to 0.
    EXPECT_NEAR(label->color().a, 0.5f, 1e-3f);
    steps(15);
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(label->color, (Color{1, 0, 0, 0}));
}

TEST_F(TweenTest, SplineVisitsEachPointAtItsShareOfTheTime) {
    const std::vector<Vec3> pts{{0, 0}, {1, 2}, {3, 1}, {4, 4}};
    // Off the path on purpose: the points are absolute and the object's own position plays no part
    // in the curve.
    obj->localPosition = {9, 9};
    tweens.moveSpline(obj, pts, 0.5f);
    for (int i = 1; i <= 3; ++i) {
        // Three spans share 30 frames, 10 each, so every tenth frame is at the next point.
        steps(10);
        expectNear(obj->position(), pts[static_cast<std::size_t>(i)], 1e-3f);
    }
}
