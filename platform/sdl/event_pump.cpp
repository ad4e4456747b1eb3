#include "platform/sdl/event_pump.hpp"

#include <SDL_syswm.h>
#include <poll.h>

#include <chrono>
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
    // A plain sleep: one that also watched the window's connection cost more of the CPU on its
    // own than asking the connection at the next turn, and woke again for every mouse move.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool EventPump::readable() {
    auto* display = static_cast<Display*>(display_);
    if (QLength(display) > 0) return true;
    // A present through a graphics driver may have read events off the connection that
    // Xlib has not queued yet: one read moves them over.
    if (std::exchange(presentedUnqueued_, false) && XEventsQueued(display, QueuedAfterReading) > 0) return true;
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
    if (!now) return padsRead;
    quietTurns_ = 0;
    SDL_PumpEvents();
    return true;
}

}  // namespace platform
