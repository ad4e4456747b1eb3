#pragma once
// Pointer, touch and key input, read once per frame. Back ends (SDL, the headless driver)
// queue events between frames; the input phase turns them into this frame's state, so every
// component sees the same input during a frame.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class World;

enum class Key { Back, Fullscreen };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin at the bottom left
    TouchPhase phase = TouchPhase::Began;
};

// One queued event, as a back end hands it over.
struct InputEvent {
    enum Kind { MouseMove, MouseButton, TouchEvent, KeyEvent, FocusEvent, Wheel } kind;
    static constexpr int kKinds = Wheel + 1;  // keep last + 1
    Vec2 position;
    bool down = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Key key = Key::Back;
    float notches = 0;
};

class Input {
public:
    explicit Input(World& world);

    // Back ends call these between frames. Positions are screen pixels, origin bottom left.
    void queueMouseMove(Vec2 position);
    void queueMouseButton(bool down, Vec2 position);
    void queueTouch(int fingerId, TouchPhase phase, Vec2 position);
    void queueKey(Key key, bool down);
    // The window (or, on a phone, the app) gained or lost the player's attention.
    void queueFocus(bool focused);
    // Mouse wheel notches; positive rolls away from the user (the content moves up).
    void queueWheel(float notches);

    // Frame state.
    bool getMouseButtonDown(int button) const { return button == 0 && pressed_; }
    bool getMouseButton(int button) const { return button == 0 && held_; }
    bool getMouseButtonUp(int button) const { return button == 0 && released_; }
    Vec2 mousePosition() const { return mouse_; }
    float mouseScrollDelta() const { return wheel_; }  // notches rolled this frame
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    bool getKeyDown(Key key) const;
    bool getKeyUp(Key key) const;
    bool getKey(Key key) const;
    bool hasFocus() const { return focused_; }
    // True in the frame that saw the focus go.
    bool focusLost() const { return focusLost_; }

    bool pending() const { return !events_.empty(); }

    // Every event a frame takes in, in order, whoever queued it: what a recording of the game
    // keeps. Events a frame holds back for the next one are reported by the frame that takes them.
    void addListener(std::function<void(const InputEvent&)> listener) { listeners_.push_back(std::move(listener)); }
    // Called at the start of each frame's input, before the queue is read: a replay queues the
    // frame's events here.
    void setSource(std::function<void()> source) { source_ = std::move(source); }
    // An event from outside the back ends (a replay): one of an unknown kind or key is dropped.
    void queue(const InputEvent& event);

private:
    using Event = InputEvent;
    void beginFrame();
    void take();

    std::deque<Event> events_;
    std::vector<std::function<void(const InputEvent&)>> listeners_;
    std::function<void()> source_;
    Vec2 mouse_;
    bool held_ = false, pressed_ = false, released_ = false;
    float wheel_ = 0;
    std::vector<Touch> touches_;
    bool keyHeld_[2] = {false, false};
    bool keyDown_[2] = {false, false};
    bool keyUp_[2] = {false, false};
    bool focused_ = true, focusLost_ = false;
};

// The screen the scenes lay themselves out for: its size in pixels and the half height in
// world units that the main camera shows of it. Layout that depends on the screen's shape reads
// this once; a desktop window keeps the shape it started with and bars what is left over.
class Screen {
public:
    explicit Screen(World&) {}

    int width = 480;
    int height = 800;
    float orthographicSize = 5.0f;

    float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

// The main camera: orthographic, `orthographicSize` world units from the centre to the top of
// the screen. The screen size is the drawable size in pixels.
class Camera {
public:
    explicit Camera(World&) {}

    Vec3 position{0, 0, -10};
    float orthographicSize = 5.0f;
    int screenWidth = 480;
    int screenHeight = 800;

    float pixelsPerUnit() const { return static_cast<float>(screenHeight) / (2.0f * orthographicSize); }
    float aspect() const { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
};

}  // namespace engine
