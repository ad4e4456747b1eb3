#pragma once
// `--measure`: a paced run of a level, optionally with shots fired at a steady rate, and its
// cost as one JSON line (CPU time per wall second, frames, presents, frame intervals).

#include <optional>
#include <string>

#include "engine/core/math.hpp"

#include "platform/sdl/game_loop.hpp"

namespace engine {
class World;
}

namespace desktop {

// Fires a shot every 1/K seconds of game time whenever the level accepts one, at angles that
// sweep the field, so that pops, falls and the score meter all take part.
class ShotScript {
public:
    ShotScript(engine::World& world, double shotsPerSecond);
    void beforeStep();
    int shots() const { return shots_; }

private:
    engine::World& world_;
    double framesPerShot_;
    double untilShot_;
    int shots_ = 0;
    std::optional<engine::Vec2> pressed_;  // released in the next frame
};

// CPU time of this process (user and system), in milliseconds.
double CpuMilliseconds();
// Peak resident memory of this process, in MiB.
double PeakMemoryMiB();

struct MeasureReport {
    int level = 0;
    double seconds = 0;         // wall time of the paced loop
    double shotsPerSecond = 0;
    int shots = 0;
    double cpuMs = 0;           // CPU time spent during the loop
    double firstPresentMs = 0;  // from the start of the game's own code to the first frame shown
    // The first frame shown on the system's monotonic clock (CLOCK_MONOTONIC), in seconds, for
    // a caller that timed the launch on the same clock.
    double firstPresentMonotonic = 0;
};

std::string MeasureJson(const MeasureReport& report, const platform::LoopStats& stats);

}  // namespace desktop
