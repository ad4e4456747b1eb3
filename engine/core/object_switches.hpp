#pragma once
// Showing and hiding scene parts that a scene may or may not have: a missing part (an empty
// reference, a destroyed object) is left alone, so callers need no test of their own.

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"

namespace engine {

inline void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

inline void setActive(const ObjectRef& object, bool active) { setActive(object.get(), active); }

// The object a component sits on.
template <class T>
void setActive(const Ref<T>& component, bool active) {
    if (T* c = component.get()) c->gameObject()->setActive(active);
}

}  // namespace engine
