#include "platform/sdl/event_pump.hpp"

#include <SDL_syswm.h>
#include <poll.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace platform {
namespace {

Display* x11Display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

}  // namespace

void EventPump::takeOverPads() { SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0"); }

EventPump::EventPump(SDL_Window* window) {
    if (Display* display = x11Display(window)) {
        display_ = display;
        fd_ = ConnectionNumber(display);
    }
    SDL_RendererInfo info;
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    softwarePresents_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // No text is typed in this game: SDL would ask the input method for some at every pump.
    SDL_StopTextInput();
    SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
    SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
}

void EventPump::sleep(double seconds) {
    if (!(seconds > 0)) return;
    if (fd_ < 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return;
    }
    const double whole = std::floor(seconds);
    const timespec wait{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
    pollfd watched{fd_, POLLIN, 0};
    slept_ = true;
    const Uint64 start = SDL_GetPerformanceCounter();
    if (ppoll(&watched, 1, &wait, nullptr) <= 0) return;
    // Something came: it is read at the next turn, which still starts on time. Moving the
    // mouse would otherwise wake the loop a few times a frame.
    woken_ = true;
    const double slept = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (seconds > slept) std::this_thread::sleep_for(std::chrono::duration<double>(seconds - slept));
}

bool EventPump::readable() {
    auto* display = static_cast<Display*>(display_);
    if (QLength(display) > 0) return true;
    // A present through a graphics driver may have read events off the connection that
    // Xlib has not queued yet: one read moves them over.
    if (std::exchange(presentedUnqueued_, false) && XEventsQueued(display, QueuedAfterReading) > 0) return true;
    if (slept_) return std::exchange(woken_, false);
    // No sleep watched the connection (an unpaced run): ask it.
    pollfd watched{fd_, POLLIN, 0};
    return poll(&watched, 1, 0) > 0;
}

bool EventPump::pump() {
    // Pads are read every turn while one is plugged in, and looked for now and then. Only an
    // update finds a pad come or gone, so they are counted (which takes SDL's locks) after one.
    if (!padsOn_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        padsOn_ = true;
        padsPlugged_ = SDL_NumJoysticks() > 0;  // found as the subsystem started
    }
    bool padsRead = false;
    if (padsOn_ && (padsPlugged_ || ++padTurns_ >= kMaxQuietTurns)) {
        padTurns_ = 0;
        SDL_GameControllerUpdate();
        padsPlugged_ = SDL_NumJoysticks() > 0;
        padsRead = true;
    }
    const bool now = fd_ < 0 || std::exchange(eventsCame_, false) || ++quietTurns_ >= kMaxQuietTurns || readable();
    presentedUnqueued_ = false;
    slept_ = false;
    woken_ = false;
    if (!now) return padsRead;
    quietTurns_ = 0;
    SDL_PumpEvents();
    return true;
}

}  // namespace platform
