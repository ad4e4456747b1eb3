#include "engine/core/component.hpp"

#include "engine/core/world.hpp"

namespace engine {

RoutineHandle Component::startRoutine(Routine routine) {
    // A component that belongs to no world yet has nowhere to run a routine.
    if (!world_) return {};
    return world_->routines().start(id_.key(), std::move(routine));
}

void Component::stopAllRoutines() {
    if (world_) world_->routines().stopAll(id_.key());
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (world_) world_->routines().stop(handle);
}

}  // namespace engine
