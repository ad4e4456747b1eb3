#include "platform/sdl/input_translator.hpp"

namespace platform {

PointerSpace PointerSpace::of(SDL_Window* window, SDL_Renderer* renderer) {
    PointerSpace s;
    SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
    if (!renderer || SDL_GetRendererOutputSize(renderer, &s.outputWidth, &s.outputHeight) != 0) {
        s.outputWidth = s.windowWidth;
        s.outputHeight = s.windowHeight;
    }
    if (s.windowWidth <= 0) s.windowWidth = 1;
    if (s.windowHeight <= 0) s.windowHeight = 1;
    return s;
}

engine::Vec2 PointerSpace::fromWindow(float x, float y) const {
    const float sx = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    const float sy = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
    return {x * sx, static_cast<float>(outputHeight) - y * sy};
}

engine::Vec2 PointerSpace::fromNormalized(float x, float y) const {
    return {x * static_cast<float>(outputWidth), (1.0f - y) * static_cast<float>(outputHeight)};
}

int InputTranslator::fingerFor(SDL_FingerID id, bool claim) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!claim) return -1;
    // The lowest id no finger holds, as a phone numbers its touches.
    auto taken = [this](int n) {
        for (const auto& [sdlId, small] : fingers_) {
            if (small == n) return true;
        }
        return false;
    };
    int free = 0;
    while (taken(free)) ++free;
    fingers_[id] = free;
    return free;
}

InputTranslator::Action InputTranslator::handle(const SDL_Event& e, engine::Input& input, const PointerSpace& space) {
    switch (e.type) {
        case SDL_QUIT: return Action::Quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.queueFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            }
            break;
        case SDL_MOUSEMOTION:
            input.queueMouseMove(space.fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                input.queueMouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                                       space.fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            const float notches = static_cast<float>(e.wheel.y);
            input.queueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = fingerFor(e.tfinger.fingerId, down);
            if (id < 0) break;  // a finger that went down before we looked
            const auto phase = down ? engine::TouchPhase::Began
                               : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                        : engine::TouchPhase::Moved;
            input.queueTouch(id, phase, space.fromNormalized(e.tfinger.x, e.tfinger.y));
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.repeat) break;
            const SDL_Scancode code = e.key.keysym.scancode;
            if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
                input.queueKey(engine::Key::Back, down);
            } else if (code == SDL_SCANCODE_F11) {
                input.queueKey(engine::Key::Fullscreen, down);
                if (down) return Action::ToggleFullscreen;
            }
            break;
        }
        default: break;
    }
    return Action::None;
}

}  // namespace platform
