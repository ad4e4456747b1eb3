#pragma once
// Small timing and choice helpers for menus.

#include <functional>
#include <span>
#include <stdexcept>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"

namespace game {

class Extensions {
public:
    // Calls action after `seconds` (a routine of `owner`), or at once when seconds <= 0.
    static void WaitAndDo(engine::Component* owner, float seconds, std::function<void()> action);
    // Waits, then calls action; a failure in it is logged and ends the routine normally.
    static engine::Routine WaitAndDoCoroutine(float seconds, std::function<void()> action);

    // A uniformly chosen element, from the world's random source. The list must not be empty.
    template <class T>
    static const T& GetRandomItem(std::span<const T> items) {
        if (items.empty()) throw std::out_of_range("GetRandomItem of an empty list");
        engine::World* w = engine::World::current();
        const int i = w ? w->random().range(0, static_cast<int>(items.size())) : 0;
        return items[static_cast<std::size_t>(i)];
    }
};

}  // namespace game
