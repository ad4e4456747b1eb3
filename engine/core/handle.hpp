#pragma once
// Generation-checked references to objects and components. A reference stays safe to hold
// after its target is destroyed: it then reads as empty, and dereferencing it throws
// instead of touching freed memory.

#include <cstdint>
#include <stdexcept>

namespace engine {

class World;
class GameObject;
class Component;

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live slot
    constexpr bool operator==(const SlotId&) const = default;
    std::uint64_t key() const { return (static_cast<std::uint64_t>(generation) << 32) | index; }
};

class DestroyedReference : public std::logic_error {
public:
    DestroyedReference() : std::logic_error("use of a destroyed or empty reference") {}
};

// References name their world by its serial, not its address: a reference kept in a static
// field may outlive the world that made it (tests and tools make many worlds in one process),
// and then reads as empty instead of touching a freed world.
GameObject* resolveObject(std::uint64_t worldSerial, SlotId id);
Component* resolveComponent(std::uint64_t worldSerial, SlotId id);

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object);

    GameObject* get() const { return resolveObject(world_, id_); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const {
        GameObject* o = get();
        if (!o) throw DestroyedReference();
        return o;
    }
    GameObject& operator*() const { return *operator->(); }
    bool operator==(const ObjectRef& o) const { return world_ == o.world_ && id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    SlotId id() const { return id_; }
    std::uint64_t worldSerial() const { return world_; }

private:
    std::uint64_t world_ = 0;
    SlotId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component);
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(resolveComponent(world_, id_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* c = get();
        if (!c) throw DestroyedReference();
        return c;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return world_ == o.world_ && id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    SlotId id() const { return id_; }

private:
    std::uint64_t world_ = 0;
    SlotId id_;
};

}  // namespace engine
