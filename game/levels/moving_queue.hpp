#pragma once
// Moves or scales its object over time, one step per frame, with an optional sideways arc.
// Each motion is a routine of this component; the move* operations replace whatever motion
// runs on it, the tween* operations return a routine for a caller to run or await.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace game {

class MovingQueue : public engine::ComponentOf<MovingQueue> {
public:
    float TimeMoved = 0;   // frame time spent in motion steps, ever
    bool isMoving = false; // a world-position tween is under way

    void moveTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate, float delayTime = 0);
    engine::Routine tweenTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate, float delayTime = 0);
    void moveToLocal(engine::Vec3 destination, float duration, engine::Vec3 manipulate, engine::Routine nextAction = {});
    // Starts nextAction on this component when it arrives.
    engine::Routine tweenToLocal(engine::Vec3 destination, float duration, engine::Vec3 manipulate,
                                 engine::Routine nextAction = {});
    // Flies to the destination while shrinking, then the object is destroyed 0.5 s later.
    void SuckInto(engine::Vec3 destination, float duration, engine::Vec3 manipulate, engine::Routine nextAction = {});
    engine::Routine suckInto(engine::Vec3 destination, float duration, engine::Vec3 manipulate,
                             engine::Routine nextAction = {});
    engine::Routine scaleTo(engine::Vec3 scale, float duration);
};

}  // namespace game
