#pragma once
// A scene object: name, tag, active flag, a transform relative to its parent, ordered
// children and the components attached to it. Objects are made and destroyed by the World.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/watched.hpp"

namespace engine {

class GameObject {
    // Tells the object that a local transform field changed, so the world values worked out
    // from it (here and below) are worked out again.
    struct TransformHook {
        GameObject* owner = nullptr;
        void operator()() const { owner->transformChanged(); }
    };

public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    SlotId id() const { return id_; }
    ObjectRef ref() { return ObjectRef(this); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return chainActive_ && !template_; }
    void setActive(bool active);
    bool isTemplate() const { return template_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Hierarchy. A null parent makes the object a root of its scene.
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    GameObject* findChild(const std::string& childName) const;

    // Transform. Rotation is Euler angles in degrees; only z turns a 2D object. A part is set
    // with `localPosition.setPart(&Vec3::x, ...)`, read with `localPosition().x`. The local
    // fields, `name` and `tag` are declared further down, in the order a frame reads them.
    Vec3 position() const { return parent_ ? parent_->worldMatrix().apply(localPosition) : localPosition(); }
    void setPosition(Vec3 world);
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    float rotationZ() const;  // world angle in degrees
    void setRotationZ(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (GameObject* ch : children_) {
            if (T* t = ch->getComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    // A 2D affine map for x and y with an independent scale and offset for z, which is all the
    // depth a 2D scene needs (draw order and "towards the viewer").
    struct Affine {
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0, sz = 1, tz = 0;
        Vec3 apply(Vec3 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty, sz * p.z + tz}; }
        Affine operator*(const Affine& b) const;
        Vec3 applyInverse(Vec3 p) const;
    };
    friend class World;
    GameObject(World* world, std::string objectName) : world_(world), name(std::move(objectName)) {}
    // The map of the local transform, made again only when a local field changed since (its
    // sine and cosine are most of a transform's cost).
    const Affine& localMatrix() const;
    const Affine& worldMatrix() const;
    void transformChanged();
    void holdsWorldCache() const;
    void attach(std::unique_ptr<Component> c);
    void refreshChainActive();
    void detachChild(GameObject* child);

    // What a frame reads of an object (flags, parent, transforms and the world values kept
    // from them) comes first, so that one touched in passing costs few cache lines.
    World* world_;
    GameObject* parent_ = nullptr;
    SlotId id_;
    int sceneSerial_ = 0;  // the scene load it belongs to; -1 survives loads
    bool active_ = true;
    // This object and every parent active: what activeInHierarchy() asks every frame for each
    // component, kept up to date by the few calls that change it instead.
    bool chainActive_ = true;
    bool template_ = false;
    bool destroyRequested_ = false;
    // World values as last worked out, each kept until a local transform of this object or of
    // one above it changes, or the object moves to another parent. They are worked out as they
    // always were, from the object up, so a kept one is the same to the bit.
    struct WorldCache {
        bool hasMatrix = false, hasRotation = false, hasScale = false;
        // This object or one below it keeps a value: a change with none kept below stops here.
        bool keptBelow = false;
        float rotation = 0;
        Vec3 scale;
        Affine matrix;
    };
    mutable WorldCache worldCache_;

public:
    Watched<Vec3, TransformHook> localScale{Vec3::one(), TransformHook{this}};
    Watched<Vec3, TransformHook> localPosition{Vec3{}, TransformHook{this}};
    Watched<Vec3, TransformHook> localEuler{Vec3{}, TransformHook{this}};

private:
    struct LocalCache {
        Vec3 position, scale;
        float angle = 0;
        Affine matrix;
        bool valid = false;
    };
    mutable LocalCache local_;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

public:
    std::string name;
    std::string tag = "Untagged";
};

// Here, where the object is known: the world asks it of every component, every frame.
inline bool Component::isActiveAndEnabled() const { return enabled && object_ && object_->activeInHierarchy(); }

}  // namespace engine
