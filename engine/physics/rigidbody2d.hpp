#pragma once
// A body that moves its object: dynamic bodies fall and are pushed, kinematic ones move by
// their velocity only, static ones stay where the game puts them. The colliders on the same
// object are its shapes. The body is made in the physics step after the component wakes;
// until then velocities, forces and impulses are kept and applied when it is made.

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2Body;

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode { Force, Impulse };

class Rigidbody2D final : public ComponentOf<Rigidbody2D> {
public:
    // Applied before every physics step, so changes take effect on the next one.
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    bool freezeRotation = false;
    bool simulated = true;  // false takes the body and its colliders out of the simulation

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    // A force acts over the next step; an impulse changes the velocity at once.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    // Box2D puts a body that has stayed still for a while to sleep. False before it exists.
    bool isSleeping() const;

    void awake() override;
    void onDestroy() override;

private:
    friend class Physics2D;

    // A copy (a template's instance) gets its own body, never the original's.
    struct BodyLink {
        b2Body* body = nullptr;
        BodyLink() = default;
        BodyLink(const BodyLink&) {}
        BodyLink& operator=(const BodyLink&) { return *this; }
    };

    // Called by the module once the body exists; hands it what was asked for before.
    void bind(b2Body* body);

    BodyLink link_;
    std::optional<Vec2> pendingVelocity_;
    std::optional<float> pendingAngularVelocity_;
    Vec2 pendingForce_;
    Vec2 pendingImpulse_;
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;
};

}  // namespace engine
