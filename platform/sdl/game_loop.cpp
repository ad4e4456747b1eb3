#include "platform/sdl/game_loop.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/window.hpp"

namespace platform {
namespace {

constexpr double kWarmUpRoom = 0.004;  // seconds left before a step for another sprite paint

bool losesPixels(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
        default: return false;
    }
}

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
    : window_(window), renderer_(renderer), world_(&world), pump_(window.window()) {}

double GameLoop::now() {
    static const double period = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) * period;
}

bool GameLoop::pollEvents(bool feedInput) {
    auto& input = world_->service<engine::Input>();
    // Where the pointer lands is asked of the window once a turn, and only when events came:
    // most turns have none.
    std::optional<PointerSpace> space;
    bool open = true;
    if (!pump_.pump()) return open;  // nothing reached SDL's queue
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        pump_.eventsCame();
        if (e.type == SDL_POLLSENTINEL) continue;
        if (losesPixels(e)) exposed_ = true;
        // Unfed, only closing counts: where the desktop's focus happens to be is input too.
        if (!feedInput && e.type != SDL_QUIT) continue;
        if (!space) space = window_.pointerSpace();
        switch (translator_.handle(e, input, *space)) {
            case InputTranslator::Action::Quit: open = false; break;
            case InputTranslator::Action::ToggleFullscreen:
                if (onFullscreenKey_) {
                    onFullscreenKey_();
                } else {
                    window_.setFullscreen(!window_.fullscreen());
                }
                break;
            case InputTranslator::Action::None: break;
        }
    }
    return open;
}

void GameLoop::presentIfDrawn() {
    if (!renderer_.takeDrawnFrame()) return;
    renderer_.present();
    pump_.presented();
    if (stats_.presents++ == 0) stats_.firstPresent = now();
}

void GameLoop::sleepUntilNext() {
    // One precise sleep to the deadline: each wake-up costs more than the frame it serves
    // when nothing changed. The window's events wait for the next turn, at most a frame.
    pump_.sleep(pacer_.untilNext(now()));
}

bool GameLoop::stepDrawn(int steps) {
    for (int i = 0; i < steps; ++i) {
        if (gate_ && !gate_()) {
            renderer_.setDrawing(true);
            return false;
        }
        if (beforeStep_) beforeStep_();
        ++stats_.frames;
        renderer_.fit(*world_);
        renderer_.setDrawing(i == steps - 1);
        world_->step();
    }
    renderer_.setDrawing(true);
    return true;
}

void GameLoop::run(double seconds) {
    const double start = now();
    bool pads = false;
    pacer_.start(start);
    while (pollEvents(liveInput_) && !world_->quitRequested() && !(seconds > 0 && now() - start >= seconds)) {
        if (SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_MINIMIZED) {
            // Nobody watches: wait for the window to come back and do not catch up after.
            SDL_WaitEventTimeout(nullptr, 100);
            pump_.eventsCame();  // what that wait read waits in SDL's queue
            pacer_.reset(now());
            continue;
        }
        if (beforeSteps_) beforeSteps_();
        const bool exposed = std::exchange(exposed_, false);
        if (exposed) renderer_.invalidate();
        const int steps = pacer_.due(now());
        if (steps > 0) {
            stats_.ticks.push_back(now());
            if (!stepDrawn(steps)) {
                presentIfDrawn();
                return;
            }
        } else if (exposed) {
            // Between steps: the window gets its picture back now, not at the next step.
            renderer_.fit(*world_);
            renderer_.drawIfChanged(*world_);
        }
        presentIfDrawn();
        if (!pads) {
            // Gamepads only for play (a screenshot run reads no input), and after the first
            // frame: looking for them takes milliseconds, and a pad plugged in already is
            // announced as soon as they are on.
            pads = true;
            EventPump::takeOverPads();
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
                engine::logMessage(std::string("no gamepad support (") + SDL_GetError() + "); keyboard and mouse only");
            }
        }
        while (pacer_.untilNext(now()) > kWarmUpRoom && renderer_.sprites().warmUpOne()) {
        }
        sleepUntilNext();
    }
}

int GameLoop::runUnpaced(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (!pollEvents(false) || world_->quitRequested()) return i;
        if (beforeSteps_) beforeSteps_();
        // The last frame is drawn whatever it shows: it is the one read back.
        if (i + 1 == frames) renderer_.invalidate();
        if (!stepDrawn(1)) return i;
        if (i + 1 < frames) presentIfDrawn();
    }
    return frames;
}

}  // namespace platform
