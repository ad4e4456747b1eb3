/*
 * Routes the pointer to widgets and runs their handlers. Widgets join the UiSystem in awake() and
 * leave it in onDestroy(). Once per frame route() finds the widget under a new press, remembers
 * it, and later tells that same widget of the release, which is where buttons and toggles act.
 */
#include "engine/ui/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

namespace engine {

bool Widget::containsPoint(Vec2 p) const {
    const GameObject* o = gameObject();
    if (!o) return false;
    const Vec3 c = o->position();
    const Vec3 s = o->lossyScale();
    // A mirrored object has a negative scale; fabs keeps the half size positive, so size 2 at
    // scale -1.5 reaches 1.5 to each side.
    const float hw = std::fabs(size.x * s.x) * 0.5f, hh = std::fabs(size.y * s.y) * 0.5f;
    return std::fabs(p.x - c.x) <= hw && std::fabs(p.y - c.y) <= hh;
}

bool Widget::receivesInput() const {
    if (!interactable || !isActiveAndEnabled() || gameObject()->destroyRequested()) return false;
    // The walk starts at the widget's own object, so a group placed there counts as well as one on
    // an ancestor.
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        if (const auto* g = o->getComponent<CanvasGroup>(); g && (!g->interactable || !g->blocksInput)) return false;
    }
    return true;
}

void Widget::awake() { world().service<UiSystem>().add(this); }

void Widget::onDestroy() {
    if (auto* ui = world().findService<UiSystem>()) ui->remove(this);
}

void Button::click() {
    // Copy: a handler may add or remove handlers, or destroy this button.
    const auto handlers = onClick;
    for (const auto& fn : handlers) {
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            reportFault(std::string("button handler failed: ") + e.what());
        }
    }
}

void Button::release(bool inside) {
    // Cleared before the click, because a handler may destroy the button and should see it as up.
    pressed_ = false;
    if (inside) click();
}

void Toggle::setIsOn(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the handlers run, so one that sets the same value again returns early instead
    // of recursing.
    isOn_ = on;
    if (!notify) return;
    const auto handlers = onValueChanged;
    for (const auto& fn : handlers) {
        if (fn) fn(on);
    }
}

UiSystem::UiSystem(World& world) : world_(world) {
    // Input's own hook comes first: it is made here if nothing made it yet.
    world.service<Input>();
    world.onPhase(Phase::Input, [this] { route(); });
}

void UiSystem::add(Widget* w) { widgets_.emplace_back(w); }

void UiSystem::remove(Widget* w) {
    std::erase_if(widgets_, [w](const Ref<Widget>& r) { return !r || r.get() == w; });
}

Widget* UiSystem::hit(Vec2 p) const {
    Widget* best = nullptr;
    for (const auto& r : widgets_) {
        Widget* w = r.get();
        if (!w || !w->isActiveAndEnabled() || !w->containsPoint(p)) continue;
        if (!best) {
            best = w;
            continue;
        }
        const float z = w->gameObject()->position().z, bz = best->gameObject()->position().z;
        // On a full tie the later entry wins, and add() appends, so that is the newer widget.
        if (z < bz || (z == bz && w->sortingOrder >= best->sortingOrder)) best = w;
    }
    // The topmost widget takes the press even when it does not act on it, unless it is
    // switched off for input: then the press falls through to nothing.
    return best && best->receivesInput() ? best : nullptr;
}

void UiSystem::route() {
    const Input& in = world_.service<Input>();
    const Camera& cam = world_.service<Camera>();
    const Vec2 p = cam.screenToWorld(in.mousePosition()).xy();
    if (in.getMouseButtonDown(0)) {
        Widget* w = hit(p);
        pressed_ = w;
        pointerTaken_ = w != nullptr;
        if (w) w->press();
    }
    if (in.getMouseButtonUp(0)) {
        // A widget that stopped taking input, or that the pointer has left, still gets its
        // release, with false, so a button does not stay pressed.
        if (Widget* w = pressed_.get()) w->release(w->receivesInput() && w->containsPoint(p));
        pressed_ = nullptr;
    }
    // Stays set through the frame of the release, so code that acts on the release can see it too.
    if (!in.getMouseButton(0) && !in.getMouseButtonUp(0)) pointerTaken_ = false;
}

}  // namespace engine
