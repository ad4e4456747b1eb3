#pragma once
// Pointer, touch, key and gamepad input, read once per frame. Back ends (SDL, the headless
// driver) queue events between frames; the input phase turns them into this frame's state, so
// every component sees the same input during a frame. The queue is the one way in: whatever
// feeds the game (a window, a script, a recording) goes through it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class World;

// Keys by what is printed on them; Back is Escape (or a phone's back key).
enum class Key {
    Back, Fullscreen, Left, Right, Up, Down, Space, Enter, Tab, S, P, Digit1, Digit2, Digit3, Digit4, Digit5
};
inline constexpr int kKeyCount = static_cast<int>(Key::Digit5) + 1;
// A gamepad's buttons by their place on the usual layout (A at the bottom of the four).
enum class PadButton { A, B, X, Y, Start, DpadLeft, DpadRight, DpadUp, DpadDown };
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::DpadDown) + 1;
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin at the bottom left
    TouchPhase phase = TouchPhase::Began;
};

// One queued event, as a back end hands it over.
struct InputEvent {
    enum Kind { MouseMove, MouseButton, TouchEvent, KeyEvent, FocusEvent, Wheel, Stick } kind;
    static constexpr int kKinds = Stick + 1;  // keep last + 1
    // Keys first, then the pad's buttons: the index `button` holds.
    static constexpr int kButtons = kKeyCount + kPadButtonCount;
    Vec2 position;
    bool down = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    int button = 0;     // a key's index, or kKeyCount + a pad button's
    float notches = 0;  // wheel notches, or the stick's deflection
};

class Input {
public:
    explicit Input(World& world);

    // Back ends call these between frames. Positions are screen pixels, origin bottom left.
    void queueMouseMove(Vec2 position);
    void queueMouseButton(bool down, Vec2 position);
    void queueTouch(int fingerId, TouchPhase phase, Vec2 position);
    void queueKey(Key key, bool down);
    void queuePadButton(PadButton button, bool down);
    // The left stick's horizontal deflection, -1 (left) to 1 (right); it holds until changed.
    void queuePadStick(float x);
    // The window (or, on a phone, the app) gained or lost the player's attention.
    void queueFocus(bool focused);
    // Mouse wheel notches; positive rolls away from the user (the content moves up).
    void queueWheel(float notches);

    // Frame state.
    bool getMouseButtonDown(int button) const { return button == 0 && pressed_; }
    bool getMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool getMouseButtonUp(int button) const { return button == 0 && released_; }
    Vec2 mousePosition() const { return mouse_; }
    float mouseScrollDelta() const { return wheel_; }  // notches rolled this frame
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    // A pad's B button counts as Back as well, as consoles have it.
    bool getKeyDown(Key key) const;
    bool getKeyUp(Key key) const;
    bool getKey(Key key) const;
    bool getPadButtonDown(PadButton b) const { return down_[padIndex(b)]; }
    bool getPadButtonUp(PadButton b) const { return up_[padIndex(b)]; }
    bool getPadButton(PadButton b) const { return held_[padIndex(b)]; }
    float padStick() const { return stick_; }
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
    // An event from outside the back ends (a replay): one of an unknown kind, button, touch
    // phase or a value out of range is dropped.
    void queue(const InputEvent& event);

private:
    using Event = InputEvent;
    void beginFrame();
    void take();
    static int keyIndex(Key k) { return static_cast<int>(k); }
    static int padIndex(PadButton b) { return kKeyCount + static_cast<int>(b); }

    std::deque<Event> events_;
    std::vector<std::function<void(const InputEvent&)>> listeners_;
    std::function<void()> source_;
    Vec2 mouse_;
    bool mouseHeld_ = false, pressed_ = false, released_ = false;
    float wheel_ = 0;
    std::vector<Touch> touches_;
    bool held_[InputEvent::kButtons] = {};
    bool down_[InputEvent::kButtons] = {};
    bool up_[InputEvent::kButtons] = {};
    float stick_ = 0;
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
