/*
 * Queues SDL window, mouse, touch, key and controller events as input for the game, and reports
 * back when the window should quit or toggle fullscreen. Each event enters through handle(), which
 * passes controller events on to handlePad(). Positions go through a PointerSpace, so that mouse
 * points and normalized finger positions both end as output pixels counted from the bottom left.
 * Two maps last from one event to the next: open controllers by SDL instance id, and small touch
 * numbers by SDL finger id.
 */
#include "platform/sdl/input_translator.hpp"

#include <optional>
#include <utility>

namespace platform {
namespace {

// Looks up physical key positions, not the letters a layout puts on them. Several scancodes may
// share one Key, as Return and the keypad's Enter do; a key outside the table gives nullopt and
// handle() drops it.
std::optional<engine::Key> keyOf(SDL_Scancode code) {
    using engine::Key;
    static constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
        {SDL_SCANCODE_ESCAPE, Key::Back},   {SDL_SCANCODE_AC_BACK, Key::Back}, {SDL_SCANCODE_F11, Key::Fullscreen},
        {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},  {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_SPACE, Key::Space},  {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_TAB, Key::Tab},     {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_P, Key::P},           {SDL_SCANCODE_1, Key::Digit1},     {SDL_SCANCODE_2, Key::Digit2},
        {SDL_SCANCODE_3, Key::Digit3},      {SDL_SCANCODE_4, Key::Digit4},     {SDL_SCANCODE_5, Key::Digit5},
    };
    for (const auto& [c, k] : kKeys) {
        if (c == code) return k;
    }
    return std::nullopt;
}

// Buttons without a case, such as the shoulders and stick clicks, give nullopt, and handlePad()
// then queues nothing for them.
std::optional<engine::PadButton> padButtonOf(Uint8 button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        default: return std::nullopt;
    }
}

// A resting stick rarely reads exactly zero; a quarter of its travel is taken as rest.
constexpr float kStickDeadZone = 0.25f;

// Maps a raw axis reading to -1..1, with 0 throughout the dead zone. A raw 8000 is about 0.244 and
// gives 0; 16384 is about 0.5 and gives (0.5 - 0.25) / 0.75, about 0.33.
float stickValue(Sint16 raw) {
    // A Sint16 reaches one further below zero than above it, so each side has its own divisor and
    // both ends come out at exactly -1 and 1.
    const float v = static_cast<float>(raw) / (raw < 0 ? 32768.0f : 32767.0f);
    if (v > -kStickDeadZone && v < kStickDeadZone) return 0;
    // Taking the dead zone off first lets the value grow from 0 at its edge; otherwise it would
    // jump straight to a quarter.
    return (v - (v > 0 ? kStickDeadZone : -kStickDeadZone)) / (1.0f - kStickDeadZone);
}

}  // namespace

// pads_ owns the opened controllers; those not unplugged by now are closed here.
InputTranslator::~InputTranslator() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void InputTranslator::handlePad(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, `which` is a device index, which shifts as pads come and go.
            // The map is therefore keyed by the instance id, which stays with the pad while it is
            // connected.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (pads_.count(id)) {
                    // SDL counts the opens of a controller, so this close undoes only the second
                    // one and the handle in pads_ stays valid.
                    SDL_GameControllerClose(pad);  // the one already open, seen again
                } else {
                    pads_[id] = pad;
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is already the instance id, unlike in the added event, so it can be
            // looked up directly.
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // A pad pulled out mid-turn must not leave the aim turning.
                input.queuePadStick(0);
                // Which buttons were down is not tracked here, so a release is queued for each of
                // them.
                for (int b = 0; b < engine::kPadButtonCount; ++b) input.queuePadButton(static_cast<engine::PadButton>(b), false);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto b = padButtonOf(e.cbutton.button)) input.queuePadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.queuePadStick(stickValue(e.caxis.value));
            break;
        default: break;
    }
}

// Without a renderer, or when its output size cannot be read, one window point counts as one
// output pixel.
PointerSpace PointerSpace::of(SDL_Window* window, SDL_Renderer* renderer) {
    PointerSpace s;
    SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
    if (!renderer || SDL_GetRendererOutputSize(renderer, &s.outputWidth, &s.outputHeight) != 0) {
        s.outputWidth = s.windowWidth;
        s.outputHeight = s.windowHeight;
    }
    // fromWindow() divides by these two, so an empty window must not leave them at zero.
    if (s.windowWidth <= 0) s.windowWidth = 1;
    if (s.windowHeight <= 0) s.windowHeight = 1;
    return s;
}

// Scales and turns the y axis over. With an 800x600 window and 1600x1200 output, the point (100,
// 50) becomes (200, 1200 - 100) = (200, 1100).
engine::Vec2 PointerSpace::fromWindow(float x, float y) const {
    const float sx = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    const float sy = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
    return {x * sx, static_cast<float>(outputHeight) - y * sy};
}

// SDL gives finger positions as fractions of the window, so the window's size is not needed: y =
// 0.25 on an output 1200 high gives 900.
engine::Vec2 PointerSpace::fromNormalized(float x, float y) const {
    return {x * static_cast<float>(outputWidth), (1.0f - y) * static_cast<float>(outputHeight)};
}

// Returns the small number of a finger, or -1 for an unknown finger when `claim` is false.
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
    // With 0 and 2 held, the next finger gets 1, so numbers stay below the count of fingers ever
    // down together.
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
            // A flipped wheel reports its sign reversed; negating it gives one direction the same
            // meaning on either setting.
            input.queueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a finger going down may claim a number.
            const int id = fingerFor(e.tfinger.fingerId, down);
            if (id < 0) break;  // a finger that went down before we looked
            const auto phase = down ? engine::TouchPhase::Began
                               : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                        : engine::TouchPhase::Moved;
            input.queueTouch(id, phase, space.fromNormalized(e.tfinger.x, e.tfinger.y));
            // The number is freed after Ended is queued with it; a later finger may then take it.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat of a held key is dropped, so one press queues one key down.
            if (down && e.key.repeat) break;
            const auto k = keyOf(e.key.keysym.scancode);
            if (!k) break;
            input.queueKey(*k, down);
            // The game still gets the key itself, queued above. Acting on the press alone keeps
            // the release from toggling back.
            if (*k == engine::Key::Fullscreen && down) return Action::ToggleFullscreen;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: handlePad(e, input); break;
        default: break;
    }
    return Action::None;
}

}  // namespace platform
