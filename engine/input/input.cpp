/*
 * Turns queued input into one frame's state and converts points between screen pixels and the
 * camera's world units. The queue calls append to a single deque; beginFrame(), run in the world's
 * input phase, clears last frame's edges and applies events from the front. It stops at the first
 * event that would hide an edge already shown this frame, so that event and all behind it wait, in
 * order, for the next one. Held buttons, pointer position, stick and focus carry over between
 * frames.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"

namespace engine {

Input::Input(World& world) {
    // The hook holds a bare pointer to this object, so the object must stay in place for as long
    // as the world runs frames.
    world.onPhase(Phase::Input, [this] { beginFrame(); });
}

void Input::queueMouseMove(Vec2 position) { events_.push_back({Event::MouseMove, position}); }

void Input::queueMouseButton(bool down, Vec2 position) {
    Event e{Event::MouseButton, position};
    e.down = down;
    events_.push_back(e);
}

void Input::queueTouch(int fingerId, TouchPhase phase, Vec2 position) {
    Event e{Event::TouchEvent, position};
    e.finger = fingerId;
    e.phase = phase;
    events_.push_back(e);
}

void Input::queueKey(Key key, bool down) {
    Event e{Event::KeyEvent, {}};
    e.button = keyIndex(key);
    e.down = down;
    events_.push_back(e);
}

void Input::queuePadButton(PadButton button, bool down) {
    Event e{Event::KeyEvent, {}};
    // Pad buttons follow the 16 keys, so B is stored at 16 + 1 = 17 and shares the keys' arrays
    // and edge rules.
    e.button = padIndex(button);
    e.down = down;
    events_.push_back(e);
}

void Input::queuePadStick(float x) {
    Event e{Event::Stick, {}};
    e.notches = std::clamp(x, -1.0f, 1.0f);
    events_.push_back(e);
}

void Input::queueFocus(bool focused) {
    Event e{Event::FocusEvent, {}};
    e.down = focused;
    events_.push_back(e);
}

void Input::queueWheel(float notches) {
    Event e{Event::Wheel, {}};
    e.notches = notches;
    events_.push_back(e);
}

bool Input::getKeyDown(Key key) const {
    // The two slots keep separate edges: with the Back key held, pressing B gives a second down
    // edge.
    return down_[keyIndex(key)] || (key == Key::Back && down_[padIndex(PadButton::B)]);
}
bool Input::getKeyUp(Key key) const { return up_[keyIndex(key)] || (key == Key::Back && up_[padIndex(PadButton::B)]); }
bool Input::getKey(Key key) const { return held_[keyIndex(key)] || (key == Key::Back && held_[padIndex(PadButton::B)]); }

void Input::queue(const InputEvent& event) {
    // A replayed event comes from a file: every value that indexes or steers state is checked.
    const int kind = static_cast<int>(event.kind), phase = static_cast<int>(event.phase);
    if (kind < 0 || kind >= InputEvent::kKinds) return;
    if (event.button < 0 || event.button >= InputEvent::kButtons) return;
    if (phase < 0 || phase > static_cast<int>(TouchPhase::Canceled)) return;
    // This has to come before the clamp, which lets NaN through. The finger id needs no check,
    // being only compared with stored ids.
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y) || !std::isfinite(event.notches)) return;
    Event e = event;
    if (e.kind == Event::Stick) e.notches = std::clamp(e.notches, -1.0f, 1.0f);
    events_.push_back(e);
}

void Input::take() {
    // Listeners run before the pop because they get a reference to the queued event itself.
    for (const auto& listener : listeners_) listener(events_.front());
    events_.pop_front();
}

void Input::beginFrame() {
    if (source_) source_();
    pressed_ = released_ = focusLost_ = false;
    wheel_ = 0;
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    // Touches that ended last frame are gone; the others stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Must follow the erase: reset first, an ended touch would turn Stationary and never be
    // removed.
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    // A press and a release of the same button never land in one frame: the release waits
    // for the next frame, so a quick tap still shows both edges.
    while (!events_.empty()) {
        Event& e = events_.front();
        if (e.kind == Event::MouseButton) {
            // Press, release, press queued together take three frames, since a new press also
            // waits out a frame that shows a release.
            if (e.down && (pressed_ || released_)) break;
            if (!e.down && pressed_) break;
            mouse_ = e.position;
            if (e.down && !mouseHeld_) {
                pressed_ = mouseHeld_ = true;
            } else if (!e.down && mouseHeld_) {
                released_ = true;
                mouseHeld_ = false;
            }
        } else if (e.kind == Event::FocusEvent) {
            // A loss and a regain within one frame still count as lost: the player looked away.
            if (!e.down && focused_) focusLost_ = true;
            focused_ = e.down;
        } else if (e.kind == Event::MouseMove) {
            mouse_ = e.position;
        } else if (e.kind == Event::Stick) {
            stick_ = e.notches;
        } else if (e.kind == Event::Wheel) {
            wheel_ += e.notches;
        } else if (e.kind == Event::TouchEvent) {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
            // A finger that began or ended this frame takes nothing more until the next. Began,
            // Moved, Ended queued together show Began first, then in the next frame Ended at its
            // own position, the move folded in.
            if (it != touches_.end() && it->phase != TouchPhase::Stationary && it->phase != TouchPhase::Moved) break;
            if (it == touches_.end()) {
                if (e.phase != TouchPhase::Began) {
                    // An event for an unknown finger is reported and dropped; the continue keeps
                    // the take() below from removing a second event.
                    take();
                    continue;
                }
                touches_.push_back({e.finger, e.position, TouchPhase::Began});
            } else {
                it->position = e.position;
                // A second Began for a finger already down counts as a move, so no finger is
                // listed twice.
                it->phase = e.phase == TouchPhase::Began ? TouchPhase::Moved : e.phase;
            }
        } else {
            // As with the mouse: both edges of a quick press are seen, a frame apart.
            const int k = e.button;
            if (e.down && (down_[k] || up_[k])) break;
            if (!e.down && down_[k]) break;
            // A repeated press of a key already held sets no new edge.
            if (e.down && !held_[k]) down_[k] = held_[k] = true;
            if (!e.down && held_[k]) {
                up_[k] = true;
                held_[k] = false;
            }
        }
        take();
    }
}

// With the default 480 by 800 screen and half height 5, one unit is 800 / 10 = 80 pixels, so the
// top right corner (480, 800) maps to (240 / 80, 400 / 80) = (3, 5) from the camera. The result
// lies at z 0, whatever the camera's z.
Vec3 Camera::screenToWorld(Vec2 screen) const {
    const float ppu = pixelsPerUnit();
    return {position.x + (screen.x - static_cast<float>(screenWidth) * 0.5f) / ppu,
            position.y + (screen.y - static_cast<float>(screenHeight) * 0.5f) / ppu, 0};
}

// Inverse of screenToWorld() in x and y; z is ignored, as the camera is orthographic.
Vec2 Camera::worldToScreen(Vec3 world) const {
    const float ppu = pixelsPerUnit();
    return {(world.x - position.x) * ppu + static_cast<float>(screenWidth) * 0.5f,
            (world.y - position.y) * ppu + static_cast<float>(screenHeight) * 0.5f};
}

}  // namespace engine
