/*
 * Passes velocities, forces and torques on to the object's Box2D body, or holds them while there
 * is none. Waking registers the component with Physics2D, whose step makes the body and binds it,
 * and binding replays what was held. Detaching clears the link, after which new requests are held
 * again.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/world.hpp"
#include "engine/physics/physics2d.hpp"

namespace engine {
namespace {
// Angles are in degrees here and in radians in Box2D: 90 degrees per second becomes about 1.571.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

// A body switched off, by simulated or by an inactive object, does not count as asleep.
bool Rigidbody2D::isSleeping() const { return link_.body && link_.body->IsEnabled() && !link_.body->IsAwake(); }

Vec2 Rigidbody2D::velocity() const {
    // Held impulses are not counted in until the body exists.
    if (!link_.body) return pendingVelocity_.value_or(Vec2{});
    const b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (link_.body) {
        link_.body->SetLinearVelocity(toB2(v));
    } else {
        pendingVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (!link_.body) return pendingAngularVelocity_.value_or(0.0f);
    return link_.body->GetAngularVelocity() / kDegToRad;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (link_.body) {
        link_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (link_.body) {
        if (mode == ForceMode::Force) {
            link_.body->ApplyForceToCenter(toB2(force), true);
        } else {
            link_.body->ApplyLinearImpulseToCenter(toB2(force), true);
        }
    } else if (mode == ForceMode::Force) {
        // Held forces and impulses add up, whereas a held velocity is replaced by the latest one.
        pendingForce_ = pendingForce_ + force;
    } else {
        pendingImpulse_ = pendingImpulse_ + force;
    }
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (link_.body) {
        if (mode == ForceMode::Force) {
            link_.body->ApplyTorque(torque, true);
        } else {
            link_.body->ApplyAngularImpulse(torque, true);
        }
    } else if (mode == ForceMode::Force) {
        pendingTorque_ += torque;
    } else {
        pendingAngularImpulse_ += torque;
    }
}

void Rigidbody2D::bind(b2Body* body) {
    // The link comes first: while it is null, the calls below would only write to the pending
    // fields, which are then cleared. The mass is already set by now, so on a dynamic body of mass
    // 1 a held velocity of (2, 0) and two impulses of (1, 0) give (4, 0).
    link_.body = body;
    // Velocities first: impulses given before the body existed add to them.
    if (pendingVelocity_) setVelocity(*pendingVelocity_);
    if (pendingAngularVelocity_) setAngularVelocity(*pendingAngularVelocity_);
    if (pendingForce_ != Vec2{}) addForce(pendingForce_, ForceMode::Force);
    if (pendingImpulse_ != Vec2{}) addForce(pendingImpulse_, ForceMode::Impulse);
    if (pendingTorque_ != 0) addTorque(pendingTorque_, ForceMode::Force);
    if (pendingAngularImpulse_ != 0) addTorque(pendingAngularImpulse_, ForceMode::Impulse);
    pendingVelocity_.reset();
    pendingAngularVelocity_.reset();
    pendingForce_ = {};
    pendingImpulse_ = {};
    pendingTorque_ = 0;
    pendingAngularImpulse_ = 0;
}

void Rigidbody2D::awake() { world().service<Physics2D>().attach(*this); }

void Rigidbody2D::onDestroy() {
    if (Physics2D* p = world().findService<Physics2D>()) p->detach(*this);
}

}  // namespace engine
