#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace engine {

Input::Input(World& world) {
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
    e.key = key;
    e.down = down;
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

bool Input::getKeyDown(Key key) const { return keyDown_[static_cast<int>(key)]; }
bool Input::getKeyUp(Key key) const { return keyUp_[static_cast<int>(key)]; }
bool Input::getKey(Key key) const { return keyHeld_[static_cast<int>(key)]; }

void Input::queue(const InputEvent& event) {
    const int kind = static_cast<int>(event.kind), key = static_cast<int>(event.key);
    if (kind < 0 || kind >= InputEvent::kKinds || key < 0 || key >= static_cast<int>(std::size(keyHeld_))) return;
    events_.push_back(event);
}

void Input::take() {
    for (const auto& listener : listeners_) listener(events_.front());
    events_.pop_front();
}

void Input::beginFrame() {
    if (source_) source_();
    pressed_ = released_ = focusLost_ = false;
    wheel_ = 0;
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    // Touches that ended last frame are gone; the others stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    // A press and a release of the same button never land in one frame: the release waits
    // for the next frame, so a quick tap still shows both edges.
    while (!events_.empty()) {
        Event& e = events_.front();
        if (e.kind == Event::MouseButton) {
            if (e.down && (pressed_ || released_)) break;
            if (!e.down && pressed_) break;
            mouse_ = e.position;
            if (e.down && !held_) {
                pressed_ = held_ = true;
            } else if (!e.down && held_) {
                released_ = true;
                held_ = false;
            }
        } else if (e.kind == Event::FocusEvent) {
            // A loss and a regain within one frame still count as lost: the player looked away.
            if (!e.down && focused_) focusLost_ = true;
            focused_ = e.down;
        } else if (e.kind == Event::MouseMove) {
            mouse_ = e.position;
        } else if (e.kind == Event::Wheel) {
            wheel_ += e.notches;
        } else if (e.kind == Event::TouchEvent) {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
            if (it != touches_.end() && it->phase != TouchPhase::Stationary && it->phase != TouchPhase::Moved) break;
            if (it == touches_.end()) {
                if (e.phase != TouchPhase::Began) {
                    take();
                    continue;
                }
                touches_.push_back({e.finger, e.position, TouchPhase::Began});
            } else {
                it->position = e.position;
                it->phase = e.phase == TouchPhase::Began ? TouchPhase::Moved : e.phase;
            }
        } else {
            const int k = static_cast<int>(e.key);
            if (e.down && (keyDown_[k] || keyUp_[k])) break;
            if (!e.down && keyDown_[k]) break;
            if (e.down && !keyHeld_[k]) keyDown_[k] = keyHeld_[k] = true;
            if (!e.down && keyHeld_[k]) {
                keyUp_[k] = true;
                keyHeld_[k] = false;
            }
        }
        take();
    }
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    const float ppu = pixelsPerUnit();
    return {position.x + (screen.x - static_cast<float>(screenWidth) * 0.5f) / ppu,
            position.y + (screen.y - static_cast<float>(screenHeight) * 0.5f) / ppu, 0};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const float ppu = pixelsPerUnit();
    return {(world.x - position.x) * ppu + static_cast<float>(screenWidth) * 0.5f,
            (world.y - position.y) * ppu + static_cast<float>(screenHeight) * 0.5f};
}

}  // namespace engine
