#pragma once
// UI widgets: buttons with click handlers, toggles with change handlers, and groups that stop
// input to everything below them while an overlay is up. A widget's hit area is a rectangle of
// `size` world units centred on its object, scaled with it. Pointer presses are routed once per
// frame, right after the input snapshot, to the topmost widget under the pointer (nearest z,
// then highest sortingOrder, then newest); a click is a press and a release on the same widget.

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class World;

class Widget : public Component {
public:
    Vec2 size{1, 1};
    int sortingOrder = 0;
    bool interactable = true;  // false: the widget stops receiving clicks (and does not swallow them)
    // A press on it may also drag a scroll view behind it (buttons on a scrolled map).
    bool passesDrag = false;

    bool containsPoint(Vec2 world) const;
    // Active, enabled, interactable and under no group that blocks input.
    bool receivesInput() const;

    virtual void press() {}
    virtual void release(bool inside) = 0;

    void awake() override;
    void onDestroy() override;
};

class Button : public ComponentOf<Button, Widget> {
public:
    std::vector<std::function<void()>> onClick;
    void addListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    // What a full press and release does: every handler in order. The headless driver calls it.
    void click();

    bool pressed() const { return pressed_; }
    void press() override { pressed_ = true; }
    void release(bool inside) override;

private:
    bool pressed_ = false;
};

class Toggle : public ComponentOf<Toggle, Widget> {
public:
    std::vector<std::function<void(bool)>> onValueChanged;
    bool isOn() const { return isOn_; }
    // Sets the value; handlers run only when it changes and `notify` is set.
    void setIsOn(bool on, bool notify = true);
    void click() { setIsOn(!isOn_); }
    void release(bool inside) override {
        if (inside) click();
    }

private:
    bool isOn_ = true;
};

// Placed on a parent: while `blocksInput` or `interactable` is false, nothing under it takes
// clicks. To keep clicks from widgets behind an overlay, give the overlay an InputBlocker.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    bool interactable = true;
    bool blocksInput = true;
};

// A full-area catcher behind a popup: presses on it go nowhere else.
class InputBlocker : public ComponentOf<InputBlocker, Widget> {
public:
    void release(bool) override {}
};

// Routes the pointer to widgets. Made by the first widget of a world.
class UiSystem {
public:
    explicit UiSystem(World& world);
    void add(Widget* w);
    void remove(Widget* w);
    // The widget that a press at this world point would reach, or null.
    Widget* hit(Vec2 world) const;
    // True while the pointer press of this frame was taken by a widget, so game code that
    // reads the pointer itself can tell that the press was meant for the UI.
    bool pointerOverWidget() const { return pointerTaken_; }

private:
    void route();
    World& world_;
    std::vector<Ref<Widget>> widgets_;
    Ref<Widget> pressed_;
    bool pointerTaken_ = false;
};

}  // namespace engine
