/*
 * Runs an action at once or from a routine on the owner; with a positive delay and no owner, the
 * action is dropped.
 */
#include "game/bubbles/extensions.hpp"

#include <exception>

#include "engine/core/log.hpp"

namespace game {

void Extensions::WaitAndDo(engine::Component* owner, float seconds, std::function<void()> action) {
    if (!action) return;
    if (seconds > 0) {
        if (owner) owner->startRoutine(WaitAndDoCoroutine(seconds, std::move(action)));
        return;
    }
    action();
}

engine::Routine Extensions::WaitAndDoCoroutine(float seconds, std::function<void()> action) {
    co_await engine::WaitSeconds{seconds};
    // Only the delayed path catches exceptions; one from an immediate action reaches the caller.
    try {
        if (action) action();
    } catch (const std::exception& e) {
        engine::reportFault(std::string("delayed action failed: ") + e.what());
    }
}

}  // namespace game
