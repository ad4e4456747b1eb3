/*
 * Builds small worlds of boxes and balls, steps them and checks what Physics2D makes of their
 * components. A collider on its own acts as a static body, and a Rigidbody2D beside it lets it
 * move. Bodies catch up with the components during a step, so the tests change components first
 * and step before they look at bodies. Point queries differ: they must answer correctly between
 * steps too. Most expected heights follow from the default ball radius of 0.5: on a box 1 high, a
 * ball rests 1 above the box's centre.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/physics2d.hpp"

using namespace engine;

namespace {

// There is no Rigidbody2D here, which is what makes the box static. The name doubles as the tag
// because the contact logs print tags.
GameObject* staticBox(World& w, const std::string& name, Vec2 pos, Vec2 size, float bounce = 0) {
    GameObject* o = w.createObject(name);
    o->tag = name;
    o->localPosition = pos;
    auto* box = o->addComponent<BoxCollider2D>();
    box->size = size;
    box->material.bounciness = bounce;
    return o;
}

// The position is set after parenting and through setPosition, so pos is a world position even
// under a scaled parent. The radius stays at its default unless the caller changes it before the
// next step.
GameObject* ball(World& w, const std::string& name, Vec3 pos, float bounce = 0, GameObject* parent = nullptr) {
    GameObject* o = w.createObject(name, parent);
    o->tag = name;
    o->setPosition(pos);
    o->addComponent<CircleCollider2D>()->material.bounciness = bounce;
    o->addComponent<Rigidbody2D>();
    return o;
}

void run(World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.step();
}

// Logs what its object hears, as "trigger <tag>" and "collision <tag>".
struct Recorder : ComponentOf<Recorder>, CollisionListener2D {
    std::vector<std::string> log;
    // Borrowed pointers, good only for comparing while the colliders still exist.
    std::vector<Collider2D*> others;
    void onTriggerEnter2D(Collider2D& other) override {
        // The tag is that of the other side, so a ball's log names what the ball touched.
        log.push_back("trigger " + other.gameObject()->tag);
        others.push_back(&other);
    }
    void onCollisionEnter2D(Collider2D& other) override {
        log.push_back("collision " + other.gameObject()->tag);
        others.push_back(&other);
    }
};

// Slack for the small gap or overlap that a contact solver leaves between resting bodies.
constexpr float kRestTolerance = 0.02f;

}  // namespace

TEST(PhysicsBodies, DynamicCircleFallsOntoAStaticBoxAndFollowsItWhenMoved) {
    World w;
    GameObject* ground = staticBox(w, "ground", {0, 0}, {10, 1});
    GameObject* b = ball(w, "ball", {0, 3, 2});
    auto* rb = b->getComponent<Rigidbody2D>();
    EXPECT_EQ(w.service<Physics2D>().bodyCount(), 0u);  // bodies are made by the next step

    run(w, 10);
    EXPECT_EQ(w.service<Physics2D>().bodyCount(), 2u);
    EXPECT_LT(b->position().y, 3.0f);
    EXPECT_LT(rb->velocity().y, 0.0f);

    run(w, 150);  // long enough for the ball to rest and fall asleep
    // Half the box (0.5) plus the ball's radius (0.5) above the ground's centre at 0.
    EXPECT_NEAR(b->position().y, 1.0f, kRestTolerance);
    EXPECT_NEAR(b->position().x, 0.0f, 1e-4f);
    // Exact, because the 2D simulation must leave the depth given at creation alone.
    EXPECT_EQ(b->position().z, 2.0f);

    // The game moves the static ground away: the ball must wake and follow it down.
    ground->setPosition({0, -2});
    run(w, 150);
    // The ground's centre is now at -2, so the ball rests at -2 + 1.
    EXPECT_NEAR(b->position().y, -1.0f, kRestTolerance);
}

TEST(PhysicsBodies, CollidersScaleWithTheObjectAndItsParents) {
    struct Case {
        Vec3 parentScale, ballScale, groundScale;
        // Half the scaled ground height plus the scaled radius. For a ball scaled (2, 0.5) that is
        // 0.5 + 0.5 * 2 = 1.5; for a ground scaled 3 in y it is 1.5 + 0.5 = 2. Under a parent
        // scaled 2, a ball scaled (0.5, 1) has a total scale of (1, 2) and so a radius of 1.
        float restY;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 1.0f},
        {{1, 1, 1}, {2, 0.5f, 1}, {1, 1, 1}, 1.5f},   // the larger of |x| and |y|
        {{1, 1, 1}, {-1.5f, 1, 1}, {1, 1, 1}, 1.25f},  // mirrored still counts
        {{2, 2, 1}, {0.5f, 1, 1}, {1, 1, 1}, 1.5f},   // lossy scale through the parent
        {{1, 1, 1}, {1, 1, 1}, {1, 3, 1}, 2.0f},      // a taller ground box
    };
    for (const Case& c : cases) {
        World w;
        // The scales are set before the first step, so the bodies are made at their final size.
        staticBox(w, "ground", {0, 0}, {10, 1})->localScale = c.groundScale;
        GameObject* parent = w.createObject("parent");
        parent->localScale = c.parentScale;
        GameObject* b = ball(w, "ball", {0, 4}, 0, parent);
        b->localScale = c.ballScale;
        run(w, 150);
        EXPECT_NEAR(b->position().y, c.restY, kRestTolerance) << "ball scale " << c.ballScale.x << "," << c.ballScale.y;
    }
}

TEST(PhysicsBodies, BouncinessBouncesAndTheLargerOfTwoWins) {
    struct Case {
        float ballBounce, groundBounce;
        bool bounces;
    };
    // The 0.8 is tried on either side with 0 on the other: an average or a product of the two
    // would not lift the ball high enough.
    const Case cases[] = {{0, 0, false}, {0.8f, 0, true}, {0, 0.8f, true}};
    for (const Case& c : cases) {
        World w;
        staticBox(w, "ground", {0, 0}, {10, 1}, c.groundBounce);
        GameObject* b = ball(w, "ball", {0, 4}, c.ballBounce);
        const auto* rb = b->getComponent<Rigidbody2D>();
        // Stays true once the ball has moved upwards. Without it the starting height of 4 would
        // count as the peak and every case would seem to bounce.
        bool rising = false;
        float peak = 0;
        for (int i = 0; i < 120; ++i) {
            w.step();
            if (rb->velocity().y > 0) rising = true;
            if (rising) peak = std::max(peak, b->position().y);
        }
        // Falling 3 units, a restitution of 0.8 lifts the ball about 1.9 units again.
        if (c.bounces) {
            // The rebound should top out near 1 + 0.8 * 0.8 * 3 = 2.92; the lower bound leaves
            // room for losses from stepping.
            EXPECT_GT(peak, 2.5f) << c.ballBounce << " on " << c.groundBounce;
        } else {
            EXPECT_LT(peak, 1.0f + kRestTolerance) << c.ballBounce << " on " << c.groundBounce;
        }
    }
}

namespace {
enum class Push { Impulse, Force, Velocity };

// Gives an object a body from inside update(), as the game does when a bubble is cut loose,
// and pushes it at once, before the body exists.
struct Spawner : ComponentOf<Spawner> {
    BodyType type = BodyType::Dynamic;
    Push push = Push::Impulse;
    Vec2 amount;
    float mass = 1;
    // Serves both as the test's handle on the new body and as the mark that the spawner has done
    // its work.
    Ref<Rigidbody2D> made;
    void update() override {
        // update() runs each frame, but a second object or push would spoil the speed check.
        if (made) return;
        GameObject* o = world().createObject("pushed");
        o->addComponent<CircleCollider2D>();
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->bodyType = type;
        // Without gravity the push is the sole source of motion, so y must stay exactly 0.
        rb->gravityScale = 0;
        rb->mass = mass;
        if (push == Push::Velocity) {
            rb->setVelocity(amount);
        } else {
            // The push has to be kept until the body is made, and then be applied with the mass
            // and type set above.
            rb->addForce(amount, push == Push::Force ? ForceMode::Force : ForceMode::Impulse);
        }
        made = rb;
    }
};
}  // namespace

TEST(PhysicsBodies, AnImpulseOrAForcePushesOnceAndTheBodyKeepsItsSpeed) {
    struct Case {
        BodyType type;
        Push push;
        // The speed expected along x. An impulse gives amount / mass, so 2 on mass 2 gives 1; a
        // force acts for a single step, so 60 on mass 1 gives 60 / 60 = 1. A velocity is taken as
        // it is, here by a kinematic body.
        float amount, mass, speed;
    };
    const Case cases[] = {
        {BodyType::Dynamic, Push::Impulse, 2, 1, 2},
        {BodyType::Dynamic, Push::Impulse, 2, 2, 1},
        {BodyType::Dynamic, Push::Force, 60, 1, 1},      // one step of 1/60 s
        {BodyType::Kinematic, Push::Velocity, 1.5f, 1, 1.5f},
    };
    for (const Case& c : cases) {
        World w;
        auto* s = w.createObject("spawner")->addComponent<Spawner>();
        s->type = c.type;
        s->push = c.push;
        s->amount = {c.amount, 0};
        s->mass = c.mass;
        w.step();  // update() makes the object
        // Stops here if nothing was spawned, as the lines below go through the handle.
        ASSERT_TRUE(s->made);
        GameObject* o = s->made->gameObject();
        w.step();  // the body is made and pushed
        EXPECT_NEAR(s->made->velocity().x, c.speed, 1e-4f);
        // Measured from after the push, so the distance covers exactly 30 frames at constant
        // speed: 2 units per second for half a second is 1 unit.
        const float x0 = o->position().x;
        run(w, 30);
        EXPECT_NEAR(s->made->velocity().x, c.speed, 1e-4f) << "pushed again or slowed down";
        EXPECT_NEAR(o->position().x - x0, c.speed * 30 * World::kFrameTime, 1e-3f);
        EXPECT_EQ(o->position().y, 0.0f);
    }
}

TEST(PhysicsBodies, ADisabledColliderOrInactiveObjectLetsBodiesThroughUntilSwitchedBackOn) {
    // Both ways of switching off must act alike: the whole object, or just its collider.
    for (const bool deactivate : {false, true}) {
        World w;
        GameObject* ground = staticBox(w, "ground", {0, 0}, {10, 1});
        auto setOn = [&](bool on) {
            if (deactivate) {
                ground->setActive(on);
            } else {
                ground->getComponent<BoxCollider2D>()->enabled = on;
            }
        };
        run(w, 2);  // the ground's body exists before it is switched off
        setOn(false);
        GameObject* first = ball(w, "first", {0, 3});
        run(w, 60);
        // The box's lower edge is at -0.5, so below -1 the whole ball, radius included, has passed
        // through.
        EXPECT_LT(first->position().y, -1.0f) << (deactivate ? "inactive object" : "disabled collider");

        setOn(true);
        first->getComponent<Rigidbody2D>()->simulated = false;  // parked where it fell
        // Dropped from the same place as the first, so the only difference is that the ground is
        // back on.
        GameObject* second = ball(w, "second", {0, 3});
        run(w, 120);
        EXPECT_NEAR(second->position().y, 1.0f, kRestTolerance) << (deactivate ? "inactive object" : "disabled collider");
    }
}

TEST(PhysicsBodies, DestroyingObjectsAndComponentsRemovesTheirBodies) {
    World w;
    Physics2D& physics = w.service<Physics2D>();
    GameObject* ground = staticBox(w, "ground", {0, 0}, {10, 1});
    GameObject* sensor = staticBox(w, "sensor", {0, 5}, {1, 1});
    GameObject* b = ball(w, "ball", {3, 3});
    w.step();
    EXPECT_EQ(physics.bodyCount(), 3u);

    // Without its rigidbody the ball keeps its collider as a static body and stops falling.
    w.destroy(b->getComponent<Rigidbody2D>());
    w.step();
    // Read after the step that turned the ball static, so the ten further steps must leave it
    // exactly there.
    const float y = b->position().y;
    run(w, 10);
    EXPECT_EQ(b->position().y, y);
    EXPECT_EQ(physics.bodyCount(), 3u);

    w.destroy(b);
    // Only the collider goes. The sensor object itself lives on, but without a collider it has no
    // body.
    w.destroy(sensor->getComponent<BoxCollider2D>());
    w.step();
    // Three bodies less the ball's and the sensor's leaves the ground's.
    EXPECT_EQ(physics.bodyCount(), 1u);
    w.destroy(ground);
    w.step();
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST(PhysicsContacts, TriggersAndCollisionsAreToldToBothSidesOncePerEntry) {
    World w;
    GameObject* slot = staticBox(w, "500", {0, 2}, {4, 0.5f});
    // A trigger reports the ball but does not hold it up, so the ball falls on to the ground.
    slot->getComponent<BoxCollider2D>()->isTrigger = true;
    auto* slotLog = slot->addComponent<Recorder>();
    staticBox(w, "ground", {0, 0}, {10, 1});
    GameObject* b = ball(w, "ball", {0, 4});
    auto* ballLog = b->addComponent<Recorder>();

    run(w, 120);  // through the trigger, onto the ground, resting there
    // The order follows the fall. The long rest on the ground adds nothing, since a contact is
    // told when it begins and not while it lasts.
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"trigger 500", "collision ground"}));
    EXPECT_EQ(slotLog->log, std::vector<std::string>{"trigger ball"});
    ASSERT_EQ(slotLog->others.size(), 1u);
    EXPECT_EQ(slotLog->others[0], b->getComponent<CircleCollider2D>());

    // The game lifts the ball back up: a new entry is told again.
    b->setPosition({0, 4});
    // Clears any speed left, so the second fall starts from rest like the first.
    b->getComponent<Rigidbody2D>()->setVelocity({0, 0});
    run(w, 120);
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"trigger 500", "collision ground", "trigger 500", "collision ground"}));
    EXPECT_EQ(slotLog->log.size(), 2u);
}

namespace {
enum class Action { Nothing, DestroySelf, DestroyOther, DeactivateOther, DisableOther };

// Both count into the test's variables: the object they sit on may be gone when it reads them.
struct Actor : ComponentOf<Actor> {
    Action action = Action::Nothing;
    // Must be set before the first contact, because the handler writes through it unchecked.
    int* calls = nullptr;
    void onTriggerEnter2D(Collider2D& other) override {
        // Counted before the action, which may take away the object this handler sits on.
        ++*calls;
        switch (action) {
            case Action::Nothing: break;
            case Action::DestroySelf: world().destroy(gameObject()); break;
            case Action::DestroyOther: world().destroy(other.gameObject()); break;
            case Action::DeactivateOther: other.gameObject()->setActive(false); break;
            case Action::DisableOther: other.enabled = false; break;
        }
    }
};

// Sits behind the Actor on the same object and shows whether listeners further down still hear of
// a contact after the Actor has acted.
struct Counter : ComponentOf<Counter> {
    int* calls = nullptr;
    void onTriggerEnter2D(Collider2D&) override { ++*calls; }
};
}  // namespace

TEST(PhysicsContacts, AHandlerMayDestroyOrSwitchOffEitherSide) {
    struct Case {
        bool onBall;  // which side has the handlers
        Action action;
        // How often the Counter is told: once if nothing changed, not at all once either side is
        // destroyed or switched off.
        int laterCalls;
        // Destroying a side removes its body, leaving 1. Switching a side off keeps its body, so
        // the count stays at 2.
        std::size_t bodiesAfter;
    };
    const Case cases[] = {
        {true, Action::Nothing, 1, 2},
        {true, Action::DestroySelf, 0, 1},
        {true, Action::DestroyOther, 0, 1},
        {false, Action::DestroyOther, 0, 1},  // the score slot removes the bubble
        {false, Action::DeactivateOther, 0, 2},
        {true, Action::DisableOther, 0, 2},
    };
    for (const Case& c : cases) {
        World w;
        GameObject* slot = staticBox(w, "500", {0, 0}, {4, 0.5f});
        slot->getComponent<BoxCollider2D>()->isTrigger = true;
        GameObject* b = ball(w, "ball", {0, 2});
        GameObject* holder = c.onBall ? b : slot;
        int actorCalls = 0, counterCalls = 0;
        // The Actor is added before the Counter so that it is told first; in the other order the
        // Counter would have counted before the action.
        auto* actor = holder->addComponent<Actor>();
        actor->action = c.action;
        actor->calls = &actorCalls;
        holder->addComponent<Counter>()->calls = &counterCalls;
        run(w, 60);
        EXPECT_EQ(actorCalls, 1) << static_cast<int>(c.action);
        EXPECT_EQ(counterCalls, c.laterCalls) << static_cast<int>(c.action);
        EXPECT_EQ(w.service<Physics2D>().bodyCount(), c.bodiesAfter) << static_cast<int>(c.action);
    }
}

TEST(PhysicsQueries, PointQueriesHitMissAndSkipDisabledOrInactiveColliders) {
    World w;
    Physics2D& physics = w.service<Physics2D>();
    GameObject* box = staticBox(w, "box", {0, 0}, {2, 1});
    box->localEuler.setPart(&engine::Vec3::z, 90);  // now 1 wide and 2 tall
    GameObject* circle = w.createObject("circle");
    circle->localPosition = {5, 0};
    circle->localScale = {2, 1, 1};
    // Spans x from 5 to 7 with the offset below, which is why 5.2 and 6.9 hit while 4.9 misses.
    auto* cc = circle->addComponent<CircleCollider2D>();
    cc->offset = {0.5f, 0};  // scaled too: the centre is at (6, 0), radius 1
    // Made before the box called front at the same point, which decides who is found first once
    // both are enabled.
    GameObject* back = staticBox(w, "back", {10, 0}, {1, 1});
    staticBox(w, "front", {10, 0}, {1, 1});
    back->getComponent<BoxCollider2D>()->enabled = false;
    GameObject* sleeper = staticBox(w, "sleeper", {15, 0}, {1, 1});
    sleeper->setActive(false);

    struct Case {
        Vec2 point;
        const char* hit;
    };
    // The first two points tell the turned box from an unturned one: (0, 0.9) lies inside only
    // after the turn, (0.9, 0) only before it.
    const Case cases[] = {
        {{0, 0.9f}, "box"}, {{0.9f, 0}, nullptr}, {{6.9f, 0}, "circle"}, {{5.2f, 0}, "circle"},
        {{4.9f, 0}, nullptr}, {{10, 0}, "front"}, {{15, 0}, nullptr}, {{30, 30}, nullptr},
    };
    for (const int steps : {0, 1}) {  // before and after the bodies are made
        // Zero steps in the first round, so the queries must work from the colliders alone.
        run(w, steps);
        for (const Case& c : cases) {
            Collider2D* got = physics.overlapPoint(c.point);
            EXPECT_EQ(got ? got->gameObject()->name : "none", c.hit ? c.hit : "none") << c.point.x << "," << c.point.y;
        }
    }
    // The disabled collider is left out of the full list as well.
    EXPECT_EQ(physics.overlapPointAll({10, 0}).size(), 1u);

    back->getComponent<BoxCollider2D>()->enabled = true;
    sleeper->setActive(true);
    // No step has run since the switch, so queries must read the current state. Of the two
    // overlapping boxes the one made first wins.
    EXPECT_EQ(physics.overlapPoint({10, 0})->gameObject(), back);
    EXPECT_EQ(physics.overlapPointAll({10, 0}).size(), 2u);
    EXPECT_EQ(physics.overlapPoint({15, 0})->gameObject(), sleeper);
    EXPECT_TRUE(cc->overlapPoint({6, 0}));
}

namespace {
// A small bubble-shooter board: walls, score-slot dividers, trigger slots, and bubbles cut
// loose over several frames with random sideways impulses. Returns every bubble's x, y and
// rotation at the end.
std::vector<float> runBoard() {
    // The fixed seed makes the random impulses the same on each call.
    World w(7);
    staticBox(w, "wall", {-3, 0}, {0.5f, 12});
    staticBox(w, "wall", {3, 0}, {0.5f, 12});
    for (const float x : {-1.5f, 0.0f, 1.5f}) staticBox(w, "divider", {x, -3.5f}, {0.1f, 2});
    staticBox(w, "floor", {0, -4.75f}, {6, 0.5f});
    const char* tags[] = {"200", "500", "1000", "500"};
    for (int i = 0; i < 4; ++i) {
        // The centres are -2.25, -0.75, 0.75 and 2.25, one in each gap between walls and dividers.
        GameObject* slot = staticBox(w, tags[i], {-2.25f + 1.5f * static_cast<float>(i), -4}, {1.2f, 0.3f});
        slot->getComponent<BoxCollider2D>()->isTrigger = true;
    }
    std::vector<GameObject*> bubbles;
    for (int i = 0; i < 12; ++i) {
        GameObject* b = ball(w, "bubble", {-1.5f + 0.3f * static_cast<float>(i), 3}, 0.6f);
        b->getComponent<CircleCollider2D>()->radius = 0.25f;
        // Queued before the bubble has a body; the step at the end of this pass makes the body and
        // applies the push.
        b->getComponent<Rigidbody2D>()->addForce({w.random().range(-2.0f, 2.0f), 0}, ForceMode::Impulse);
        bubbles.push_back(b);
        // Stepping inside the loop staggers the bubbles, so later ones join while earlier ones are
        // already falling and colliding.
        w.step();
    }
    run(w, 240);
    std::vector<float> out;
    for (const GameObject* b : bubbles) {
        // The order x, y, rotation matters: the test picks out the heights as every third value
        // from index 1.
        out.push_back(b->position().x);
        out.push_back(b->position().y);
        out.push_back(b->rotationZ());
    }
    return out;
}
}  // namespace

TEST(PhysicsDeterminism, TheSameBoardTwiceGivesBitIdenticalPositions) {
    const std::vector<float> a = runBoard();
    const std::vector<float> b = runBoard();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compares bits, not values, so even 0 against -0 counts as a difference.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i])) << "value " << i;
    }
    // The board really played: the bubbles came down into the slots.
    for (std::size_t i = 1; i < a.size(); i += 3) EXPECT_LT(a[i], -2.5f);
}
