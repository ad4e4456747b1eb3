/*
 * Works out where a scene object stands, whether it is active and who its parent is. World matrix,
 * rotation and scale are computed on demand by walking up the parents, and kept until
 * transformChanged drops them through the subtree. Activity is pushed down instead: a change
 * refreshes the flags of the object and its descendants, then the world is told. setParent uses
 * both paths, and can read the world values under the old parent and restore them under the new
 * one.
 */
#include "engine/core/game_object.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/world.hpp"

namespace engine {
namespace {

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }

}  // namespace

// The product applies b first, then this matrix, so a parent stands on the left of its child.
GameObject::Affine GameObject::Affine::operator*(const Affine& b) const {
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

// A map flattened by a zero scale has no inverse; the divisions are skipped, and x and y stay as
// Vec3 makes them.
Vec3 GameObject::Affine::applyInverse(Vec3 p) const {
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

const GameObject::Affine& GameObject::localMatrix() const {
    // Compared bit for bit: a map made again from equal inputs comes out the same, so the cache
    // changes no result, not even the sign of a zero.
    if (local_.valid && sameBits(local_.position, localPosition) && sameBits(local_.angle, localEuler().z) &&
        sameBits(local_.scale, localScale)) {
        return local_.matrix;
    }
    const float rad = localEuler().z * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    Affine& a = local_.matrix;
    // Scale, then rotation, then offset: at 90 degrees with scale (2, 3) the four terms come to
    // about 0, -3, 2, 0.
    a.m00 = c * localScale().x;
    a.m01 = -s * localScale().y;
    a.m10 = s * localScale().x;
    a.m11 = c * localScale().y;
    a.tx = localPosition().x;
    a.ty = localPosition().y;
    a.sz = localScale().z;
    a.tz = localPosition().z;
    local_.position = localPosition;
    local_.angle = localEuler().z;
    local_.scale = localScale;
    local_.valid = true;
    return a;
}

// Composed from the object up, as it always was: the same products in the same order.
const GameObject::Affine& GameObject::worldMatrix() const {
    WorldCache& w = worldCache_;
    if (!w.hasMatrix) {
        Affine m = localMatrix();
        for (const GameObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
        w.matrix = m;
        w.hasMatrix = true;
        holdsWorldCache();
    }
    return w.matrix;
}

// A marked object has marked ancestors, so the climb can stop at the first mark.
void GameObject::holdsWorldCache() const {
    for (const GameObject* o = this; o && !o->worldCache_.keptBelow; o = o->parent_) o->worldCache_.keptBelow = true;
}

// No mark means nothing is cached in this subtree, so the walk ends there. A cache filled without
// holdsWorldCache would be missed and go stale.
void GameObject::transformChanged() {
    WorldCache& w = worldCache_;
    if (!w.keptBelow) return;
    w.hasMatrix = w.hasRotation = w.hasScale = w.keptBelow = false;
    for (GameObject* c : children_) c->transformChanged();
}

// Expects the parent's flag to be up to date. Where the result is unchanged the children's flags
// still hold, and the walk stops.
void GameObject::refreshChainActive() {
    const bool chain = active_ && (!parent_ || parent_->chainActive_);
    if (chain == chainActive_) return;
    chainActive_ = chain;
    for (GameObject* c : children_) c->refreshChainActive();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    SceneChanges::note(this);
    const bool wasActive = activeInHierarchy();
    active_ = active;
    // The flags are refreshed before the world is told, so whatever it calls sees the new state.
    refreshChainActive();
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
    SceneChanges::note();
    ++world_->reparents_;
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Without this the subtree would keep matrices made under the old parent.
    transformChanged();
    refreshChainActive();
    if (keepWorldPosition) {
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // A world scale of 2 under a parent scaled by 4 becomes 0.5 here; a zero parent scale
        // gives 0 instead of a division by zero.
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
        // If the rest of the path fails here, the next child of the same name is tried.
        if (GameObject* deeper = c->findChild(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

void GameObject::setPosition(Vec3 world) { localPosition = parent_ ? parent_->worldMatrix().applyInverse(world) : world; }

// The plain sum of the z angles, not wrapped: 350 under 20 gives 370.
float GameObject::rotationZ() const {
    WorldCache& w = worldCache_;
    if (!w.hasRotation) {
        float r = 0;
        for (const GameObject* o = this; o; o = o->parent_) r += o->localEuler().z;
        w.rotation = r;
        w.hasRotation = true;
        holdsWorldCache();
    }
    return w.rotation;
}

void GameObject::setRotationZ(float worldDegrees) {
    localEuler.setPart(&Vec3::z, worldDegrees - (parent_ ? parent_->rotationZ() : 0.0f));
}

// Multiplied axis by axis with rotation ignored, so under a turned parent it can differ from the
// matrix.
Vec3 GameObject::lossyScale() const {
    WorldCache& w = worldCache_;
    if (!w.hasScale) {
        Vec3 s = localScale;
        for (const GameObject* p = parent_; p; p = p->parent_) {
            s = {s.x * p->localScale().x, s.y * p->localScale().y, s.z * p->localScale().z};
        }
        w.scale = s;
        w.hasScale = true;
        holdsWorldCache();
    }
    return w.scale;
}

Vec3 GameObject::transformPoint(Vec3 local) const { return worldMatrix().apply(local); }

Vec3 GameObject::inverseTransformPoint(Vec3 world) const { return worldMatrix().applyInverse(world); }

// The reference is taken first because the move empties c; the component itself stays where it is.
void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->registerComponent(*this, ref);
}

}  // namespace engine
