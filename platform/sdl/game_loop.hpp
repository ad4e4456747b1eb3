#pragma once
// The desktop frame loop: one world step per 1/60 s of real time, the platform's clock being
// the only clock; after a stall it catches up a few steps and lets the rest go.

#include <functional>

#include "platform/sdl/input_translator.hpp"

namespace engine {
class World;
}

namespace platform {

class SdlWindow;
class SceneRenderer;

class FramePacer {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxCatchUp = 4;

    void reset(double now) { next_ = now + kStep; }
    // The steps owed at `now`, at most kMaxCatchUp; time owed beyond that is dropped.
    int due(double now);
    double untilNext(double now) const { return next_ - now; }

private:
    double next_ = kStep;
};

class GameLoop {
public:
    GameLoop(SdlWindow& window, SceneRenderer& renderer, engine::World& world);

    // Called once per loop turn before the steps, on the main thread (deliveries from
    // background work go here).
    void setBeforeSteps(std::function<void()> fn) { beforeSteps_ = std::move(fn); }
    // Asked before every step; false ends the loop before that step (a replay at its end).
    void setStepGate(std::function<bool()> gate) { gate_ = std::move(gate); }
    // The world to feed, step and draw from the next step on (a demo's world and back).
    void setWorld(engine::World& world) { world_ = &world; }
    // Off: the desktop's pointer and keys do not reach the game (a replay plays its own).
    void setLiveInput(bool on) { liveInput_ = on; }

    // Paced until the window closes.
    void run();
    // `frames` steps as fast as possible, each drawn and all but the last presented, so the
    // last stays readable. The pointer and keys of the desktop are not read: a screenshot
    // shows what the game and its scripted steps did, not where the desktop's mouse rests.
    // Returns the steps run, fewer when the window was closed.
    int runUnpaced(int frames);

private:
    bool pollEvents(bool feedInput = true);  // false once the window is to close
    bool stepDrawn(int steps);  // false when the gate closed
    static double now();

    SdlWindow& window_;
    SceneRenderer& renderer_;
    engine::World* world_;
    InputTranslator translator_;
    FramePacer pacer_;
    std::function<void()> beforeSteps_;
    std::function<bool()> gate_;
    bool liveInput_ = true;
};

}  // namespace platform
