/*
 * Drives an object's position or scale with routines that do one step per frame and then snap to
 * the exact end value. moveTo, moveToLocal and SuckInto first stop every routine of the component,
 * because two motions at once would overwrite each other's position. The position tweens take a
 * point on the straight line and add an arc offset that depends on the elapsed time.
 */
#include "game/levels/moving_queue.hpp"

#include <cmath>

#include "engine/core/world.hpp"

namespace game {

using engine::NextFrame;
using engine::Routine;
using engine::Vec3;

namespace {
// Snap distances: closer than this counts as arrived.
constexpr float kArrived = 0.05f;
constexpr float kSuckArrived = 0.01f;
constexpr float kScaleArrived = 0.1f;

// The offset is capped at one full manipulate. The tweens pass elapsed seconds folded at half the
// duration: a 1 s tween peaks at half of manipulate, a 2 s tween at all of it, and a 4 s tween
// holds the full offset from second 1 to second 3.
Vec3 arcOffset(Vec3 manipulate, float p) { return manipulate * engine::clamp01(p); }
}  // namespace

void MovingQueue::moveTo(Vec3 destination, float duration, Vec3 manipulate, float delayTime) {
    stopAllRoutines();
    startRoutine(tweenTo(destination, duration, manipulate, delayTime));
}

Routine MovingQueue::tweenTo(Vec3 destination, float duration, Vec3 manipulate, float delayTime) {
    engine::GameObject* o = gameObject();
    isMoving = true;
    if (delayTime > 0) co_await engine::WaitSeconds{delayTime};
    float timeThrough = 0;
    // Read after the delay, so the line begins where the object is by then. With a duration of 0
    // the loop is skipped and the object goes straight to the destination.
    const Vec3 start = o->position();
    while (engine::distance(o->position(), destination) >= kArrived && timeThrough < duration) {
        const float dt = world().deltaTime();
        timeThrough += dt;
        TimeMoved += dt;
        const Vec3 target = engine::lerp(start, destination, timeThrough / duration);
        o->setPosition(target + arcOffset(manipulate, engine::pingpong(timeThrough, duration * 0.5f)));
        co_await NextFrame{};
    }
    o->setPosition(destination);
    isMoving = false;
}

void MovingQueue::moveToLocal(Vec3 destination, float duration, Vec3 manipulate, Routine nextAction) {
    stopAllRoutines();
    startRoutine(tweenToLocal(destination, duration, manipulate, std::move(nextAction)));
}

Routine MovingQueue::tweenToLocal(Vec3 destination, float duration, Vec3 manipulate, Routine nextAction) {
    engine::GameObject* o = gameObject();
    float timeThrough = 0;
    const Vec3 start = o->localPosition;
    while (engine::distance(o->localPosition, destination) >= kArrived && timeThrough < duration) {
        const float dt = world().deltaTime();
        timeThrough += dt;
        TimeMoved += dt;
        const Vec3 target = engine::lerp(start, destination, timeThrough / duration);
        o->localPosition = target + arcOffset(manipulate, engine::pingpong(timeThrough, duration * 0.5f));
        co_await NextFrame{};
    }
    o->localPosition = destination;
    // Runs as a routine of this component, so a later moveTo, moveToLocal or SuckInto stops it
    // too.
    if (nextAction) startRoutine(std::move(nextAction));
}

void MovingQueue::SuckInto(Vec3 destination, float duration, Vec3 manipulate, Routine nextAction) {
    stopAllRoutines();
    startRoutine(suckInto(destination, duration, manipulate, std::move(nextAction)));
    // Flight and shrinking run side by side, the shrinking timed half a second shorter than the
    // flight's duration.
    startRoutine(scaleTo(Vec3::zero(), duration - 0.5f));
}

Routine MovingQueue::suckInto(Vec3 destination, float duration, Vec3 manipulate, Routine) {
    engine::GameObject* o = gameObject();
    float timeThrough = 0;
    o->translate({0, 0, -1});
    // No time limit: it closes in from wherever it is, faster and faster, until it arrives.
    while (engine::distance(o->position(), destination) >= kSuckArrived) {
        const float dt = world().deltaTime();
        timeThrough += dt;
        TimeMoved += dt;
        // The step starts from the current position, not from a fixed start, so the growing
        // fraction takes an ever larger share of the distance that is left.
        const Vec3 target = engine::lerp(o->position(), destination, timeThrough / duration);
        o->setPosition(target + arcOffset(manipulate, engine::pingpong(timeThrough, duration)));
        co_await NextFrame{};
    }
    o->setPosition(destination);
    world().destroy(o, 0.5f);
}

Routine MovingQueue::scaleTo(Vec3 scale, float duration) {
    engine::GameObject* o = gameObject();
    float timeThrough = 0;
    const Vec3 start = o->localScale;
    // Only x decides when it is done.
    while (std::fabs(o->localScale().x - scale.x) >= kScaleArrived) {
        timeThrough += world().deltaTime();
        o->localScale = engine::lerp(start, scale, timeThrough / duration);
        co_await NextFrame{};
    }
    o->localScale = scale;
}

}  // namespace game
