#include "engine/core/game_object.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/world.hpp"

namespace engine {
namespace {

// A 2D affine map for x and y with an independent scale and offset for z, which is all the
// depth a 2D scene needs (draw order and "towards the viewer").
struct Affine {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0, sz = 1, tz = 0;

    Vec3 apply(Vec3 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty, sz * p.z + tz}; }
    Affine operator*(const Affine& b) const {
        Affine r;
        r.m00 = m00 * b.m00 + m01 * b.m10;
        r.m01 = m00 * b.m01 + m01 * b.m11;
        r.m10 = m10 * b.m00 + m11 * b.m10;
        r.m11 = m10 * b.m01 + m11 * b.m11;
        r.tx = m00 * b.tx + m01 * b.ty + tx;
        r.ty = m10 * b.tx + m11 * b.ty + ty;
        r.sz = sz * b.sz;
        r.tz = sz * b.tz + tz;
        return r;
    }
    Vec3 applyInverse(Vec3 p) const {
        const float det = m00 * m11 - m01 * m10;
        const float x = p.x - tx, y = p.y - ty;
        Vec3 r;
        if (det != 0) {
            r.x = (m11 * x - m01 * y) / det;
            r.y = (-m10 * x + m00 * y) / det;
        }
        r.z = sz != 0 ? (p.z - tz) / sz : 0;
        return r;
    }
};

Affine localMatrix(const GameObject& o) {
    const float rad = o.localEuler.z * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    Affine a;
    a.m00 = c * o.localScale.x;
    a.m01 = -s * o.localScale.y;
    a.m10 = s * o.localScale.x;
    a.m11 = c * o.localScale.y;
    a.tx = o.localPosition.x;
    a.ty = o.localPosition.y;
    a.sz = o.localScale.z;
    a.tz = o.localPosition.z;
    return a;
}

Affine worldMatrix(const GameObject& o) {
    Affine m = localMatrix(o);
    for (const GameObject* p = o.parent(); p; p = p->parent()) m = localMatrix(*p) * m;
    return m;
}

}  // namespace

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return !template_;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool wasActive = activeInHierarchy();
    active_ = active;
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive) world_->activateTree(*this);
    if (wasActive && !isActive) world_->deactivateTree(*this);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    const Vec3 pos = position();
    const float rot = rotationZ();
    const Vec3 scale = lossyScale();
    const bool wasActive = activeInHierarchy();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) {
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        localScale = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, ps.z != 0 ? scale.z / ps.z : 0};
        setRotationZ(rot);
        setPosition(pos);
    }
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive) world_->activateTree(*this);
    if (wasActive && !isActive) world_->deactivateTree(*this);
}

void GameObject::detachChild(GameObject* c) { std::erase(children_, c); }

GameObject* GameObject::findChild(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name != head) continue;
        if (slash == std::string::npos) return c;
        if (GameObject* deeper = c->findChild(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Vec3 GameObject::position() const { return parent_ ? worldMatrix(*parent_).apply(localPosition) : localPosition; }

void GameObject::setPosition(Vec3 world) {
    localPosition = parent_ ? worldMatrix(*parent_).applyInverse(world) : world;
}

float GameObject::rotationZ() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_) r += o->localEuler.z;
    return r;
}

void GameObject::setRotationZ(float worldDegrees) {
    localEuler.z = worldDegrees - (parent_ ? parent_->rotationZ() : 0.0f);
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    }
    return s;
}

Vec3 GameObject::transformPoint(Vec3 local) const { return worldMatrix(*this).apply(local); }

Vec3 GameObject::inverseTransformPoint(Vec3 world) const { return worldMatrix(*this).applyInverse(world); }

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->registerComponent(*this, ref);
}

}  // namespace engine
