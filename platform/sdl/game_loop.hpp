#pragma once
// The desktop frame loop: one world step per 1/60 s of real time, the platform's clock being
// the only clock; after a stall it catches up a few steps and lets the rest go. Between steps
// it sleeps to the deadline, never spinning on the clock, and reads the window's events once a
// turn (asking the window system only when some may have come); a frame that shows nothing new is not presented, but an expose or a resize is drawn
// at the next step whatever the frame shows.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdl/event_pump.hpp"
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

    // The first step due at once.
    void start(double now) { next_ = now; }
    // The next step due a full step from now.
    void reset(double now) { next_ = now + kStep; }
    // The steps owed at `now`, at most kMaxCatchUp; time owed beyond that is dropped.
    int due(double now);
    double untilNext(double now) const { return next_ - now; }

private:
    double next_ = kStep;
};

// What a paced run did, for `--measure`: loop-clock times of each turn that ran steps, and
// how many frames were stepped and presented.
struct LoopStats {
    std::int64_t frames = 0;
    std::int64_t presents = 0;
    std::vector<double> ticks;
    double firstPresent = -1;  // loop clock; -1 until the first present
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
    // What F11 does; without it, the window switches by itself.
    void setOnFullscreenKey(std::function<void()> fn) { onFullscreenKey_ = std::move(fn); }

    // Called before every world step (scripted input of a measured run).
    void setBeforeStep(std::function<void()> fn) { beforeStep_ = std::move(fn); }

    // Paced until the window closes, or for `seconds` of wall time when positive.
    void run(double seconds = 0);
    const LoopStats& stats() const { return stats_; }
    // The loop's clock, in seconds.
    static double now();
    // `frames` steps as fast as possible, each drawn and all but the last presented, so the
    // last stays readable. The pointer and keys of the desktop are not read: a screenshot
    // shows what the game and its scripted steps did, not where the desktop's mouse rests.
    // Returns the steps run, fewer when the window was closed.
    int runUnpaced(int frames);

private:
    bool pollEvents(bool feedInput = true);  // false once the window is to close
    bool stepDrawn(int steps);  // false when the gate closed
    void presentIfDrawn();
    void sleepUntilNext();

    SdlWindow& window_;
    SceneRenderer& renderer_;
    engine::World* world_;
    InputTranslator translator_;
    EventPump pump_;
    FramePacer pacer_;
    std::function<void()> beforeSteps_;
    std::function<bool()> gate_;
    bool liveInput_ = true;
    std::function<void()> beforeStep_;
    LoopStats stats_;
    bool exposed_ = false;  // the window's pixels are to be drawn again
    std::function<void()> onFullscreenKey_;
};

}  // namespace platform
