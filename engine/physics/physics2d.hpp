#pragma once
// The world's 2D physics, made on first use with world.service<Physics2D>(). One fixed step
// runs per frame in Phase::Physics:
//   1. objects the game moved, colliders added, changed, enabled or disabled, and rigidbody
//      settings are carried into the simulation;
//   2. the simulation steps (1/60 s, 8 velocity and 3 position iterations);
//   3. dynamic and kinematic bodies write their position and z rotation back (z is kept);
//   4. contacts that began during the step are told to both objects: onTriggerEnter2D when
//      either collider is a trigger, onCollisionEnter2D (CollisionListener2D) otherwise.
// A handler may destroy or deactivate either object; later calls for a pair whose collider
// is gone, disabled, inactive or about to be destroyed are dropped.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

class World;

class Physics2D {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit Physics2D(World& world);
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D();

    Vec2 gravity{0, -9.81f};

    // Point queries test the colliders' current shapes, so objects moved since the last
    // step are found where they are now. Order is the order the colliders woke in.
    Collider2D* overlapPoint(Vec2 worldPoint) const;
    std::vector<Collider2D*> overlapPointAll(Vec2 worldPoint) const;

    std::size_t bodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void attach(Collider2D& collider);
    void detach(Collider2D& collider);
    void attach(Rigidbody2D& body);
    void detach(Rigidbody2D& body);
    void step();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
