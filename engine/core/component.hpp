#pragma once
// The base of everything that attaches to a scene object. The world calls awake() once the
// component exists in an active object, onEnable()/onDisable() as the object becomes active or
// inactive, start() before its first update, update() every frame while it is enabled in an
// active object, and onDestroy() when its object is removed.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/watched.hpp"

namespace engine {

class Collider2D;

class Component {
public:
    Component() = default;
    // Copies are what templates instantiate: the copy belongs to no object yet.
    Component(const Component& o) : enabled(o.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual std::unique_ptr<Component> clone() const = 0;

    virtual void awake() {}
    // After awake(), and each time the object becomes active again; onDisable() when it stops
    // being active. Pooled objects that are shown again rely on this to restart their clips.
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    // The base does nothing and says so, and the world stops calling it: most components
    // (every bubble's picture, labels, sprites) have no per-frame work.
    virtual void update() { noUpdate_ = true; }
    virtual void onDestroy() {}
    virtual void onTriggerEnter2D(Collider2D&) {}

    GameObject* gameObject() const { return object_; }
    World& world() const { return *world_; }
    SlotId id() const { return id_; }
    bool attached() const { return world_ != nullptr; }
    std::uint64_t worldSerial() const { return worldSerial_; }
    inline bool isActiveAndEnabled() const;  // defined with GameObject

    // Routines owned by this component.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();
    void stopRoutine(const RoutineHandle& handle);

    Watched<bool> enabled = true;  // a disabled renderer is not drawn

private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
    World* world_ = nullptr;
    std::uint64_t worldSerial_ = 0;
    SlotId id_;
    std::uint64_t startSeq_ = 0;  // creation order, the order starts run in
    bool startQueued_ = false;    // in the world's list of starts to run
    bool awoken_ = false;
    bool started_ = false;
    bool noUpdate_ = false;
};

template <class T>
Ref<T>::Ref(T* component) {
    const Component* c = component;
    if (c && c->attached()) {
        world_ = c->worldSerial();
        id_ = c->id();
    }
}

// CRTP helper that gives a component its copy for templates.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
