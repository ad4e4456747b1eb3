#pragma once
// Colliders: the shapes an object has for contacts, triggers and point queries. A collider
// with no Rigidbody2D on its object is static. Shapes follow the object's position, z
// rotation and lossy scale; a circle grows with the larger of |x| and |y|.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Rigidbody2D;

// Bounciness is the restitution. Where two materials meet, the larger bounciness and the
// geometric mean of the frictions apply.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

// A collider's outline in its object's frame, already scaled: what the body is built from
// and what point queries test.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;
    Vec2 halfExtents;  // boxes
    float radius = 0;  // circles

    // Shapes scaled down to nothing (a popping bubble) take no part in contacts.
    bool degenerate() const;
    bool contains(Vec2 local) const;
    constexpr bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;  // shape centre in the object's frame, before scaling
    PhysicsMaterial2D material;

    // False while the collider is disabled or its object inactive.
    bool overlapPoint(Vec2 worldPoint) const;
    Rigidbody2D* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;

    void awake() final;
    void onDestroy() final;

protected:
    Vec2 scale() const;
};

class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;
    ColliderShape shape() const override;
};

class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vec2 size{1, 1};
    ColliderShape shape() const override;
};

// Components that want to hear about solid (non-trigger) contacts inherit this beside
// their component base; the physics module calls it after the step in which a contact begins.
class CollisionListener2D {
public:
    virtual ~CollisionListener2D() = default;
    virtual void onCollisionEnter2D(Collider2D& other) = 0;
};

}  // namespace engine
