/*
 * Computes collider shapes from the object's current scale and answers point queries against them.
 * The shapes carry the scale but neither position nor rotation, so a point must first be brought
 * into the object's frame, as overlapPoint() does. Colliders join Physics2D in awake() and leave
 * it in onDestroy().
 */
#include "engine/physics/collider2d.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/world.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {
namespace {
// Below this a shape has no area worth simulating, and Box2D would reject the polygon.
constexpr float kMinExtent = 1e-3f;
}  // namespace

bool ColliderShape::degenerate() const {
    // For a box one thin side is enough: 5 by 0 is degenerate.
    return kind == Kind::Circle ? radius < kMinExtent : (halfExtents.x < kMinExtent || halfExtents.y < kMinExtent);
}

bool ColliderShape::contains(Vec2 local) const {
    const Vec2 d = local - center;
    if (kind == Kind::Circle) return d.x * d.x + d.y * d.y <= radius * radius;
    return std::fabs(d.x) <= halfExtents.x && std::fabs(d.y) <= halfExtents.y;
}

Vec2 Collider2D::scale() const {
    const Vec3 s = gameObject() ? gameObject()->lossyScale() : Vec3::one();
    return {s.x, s.y};
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    const GameObject* o = gameObject();
    if (!o || !isActiveAndEnabled() || o->destroyRequested()) return false;
    if (const Rigidbody2D* rb = attachedRigidbody(); rb && !rb->simulated) return false;
    const Vec2 d = worldPoint - o->position().xy();
    // Turns the point back by the object's rotation: for an object at (2, 0) turned 90 degrees,
    // (2, 1) becomes (1, 0).
    const float rad = -o->rotationZ() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    return shape().contains({c * d.x - s * d.y, s * d.x + c * d.y});
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->getComponent<Rigidbody2D>() : nullptr;
}

void Collider2D::awake() { world().service<Physics2D>().attach(*this); }

void Collider2D::onDestroy() {
    // With no physics module to be found there is nothing to leave.
    if (Physics2D* p = world().findService<Physics2D>()) p->detach(*this);
}

ColliderShape CircleCollider2D::shape() const {
    const Vec2 s = scale();
    ColliderShape out;
    out.kind = ColliderShape::Kind::Circle;
    out.center = {offset.x * s.x, offset.y * s.y};
    // A radius of 0.5 at scale (-2, 1) gives 1, while the centre keeps the sign and is mirrored.
    out.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return out;
}

ColliderShape BoxCollider2D::shape() const {
    const Vec2 s = scale();
    ColliderShape out;
    out.kind = ColliderShape::Kind::Box;
    out.center = {offset.x * s.x, offset.y * s.y};
    // Without the absolute values a mirrored box would have a negative extent and contain nothing.
    out.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    return out;
}

}  // namespace engine
