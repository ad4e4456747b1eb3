#include "platform/sdl/game_loop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/window.hpp"

namespace platform {
namespace {

constexpr double kWarmUpRoom = 0.004;  // seconds left before a step for another sprite paint
constexpr double kMinSleep = 0.002;

}  // namespace

int FramePacer::due(double now) {
    if (now < next_) return 0;
    const auto owed = static_cast<long long>(std::floor((now - next_) / kStep)) + 1;
    const int n = static_cast<int>(std::min<long long>(owed, kMaxCatchUp));
    next_ += n * kStep;
    if (next_ <= now) next_ = now + kStep;
    return n;
}

GameLoop::GameLoop(SdlWindow& window, SceneRenderer& renderer, engine::World& world)
    : window_(window), renderer_(renderer), world_(&world) {}

double GameLoop::now() {
    static const double period = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) * period;
}

bool GameLoop::pollEvents(bool feedInput) {
    auto& input = world_->service<engine::Input>();
    const PointerSpace space = window_.pointerSpace();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Unfed, only closing counts: where the desktop's focus happens to be is input too.
        if (!feedInput && e.type != SDL_QUIT) continue;
        switch (translator_.handle(e, input, space)) {
            case InputTranslator::Action::Quit: open = false; break;
            case InputTranslator::Action::ToggleFullscreen: window_.toggleFullscreen(); break;
            case InputTranslator::Action::None: break;
        }
    }
    return open;
}

bool GameLoop::stepDrawn(int steps) {
    for (int i = 0; i < steps; ++i) {
        if (gate_ && !gate_()) {
            renderer_.setDrawing(true);
            return false;
        }
        renderer_.fit(*world_);
        renderer_.setDrawing(i == steps - 1);
        world_->step();
    }
    renderer_.setDrawing(true);
    return true;
}

void GameLoop::run() {
    pacer_.reset(now());
    while (pollEvents(liveInput_) && !world_->quitRequested()) {
        if (SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_MINIMIZED) {
            // Nobody watches: wait for the window to come back and do not catch up after.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer_.reset(now());
            continue;
        }
        if (beforeSteps_) beforeSteps_();
        const int steps = pacer_.due(now());
        if (steps > 0) {
            const bool open = stepDrawn(steps);
            window_.present();
            if (!open) return;
            continue;
        }
        while (pacer_.untilNext(now()) > kWarmUpRoom && renderer_.sprites().warmUpOne()) {
        }
        const double wait = pacer_.untilNext(now());
        if (wait > kMinSleep) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
    }
}

int GameLoop::runUnpaced(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (!pollEvents(false) || world_->quitRequested()) return i;
        if (beforeSteps_) beforeSteps_();
        if (!stepDrawn(1)) return i;
        if (i + 1 < frames) window_.present();
    }
    return frames;
}

}  // namespace platform
