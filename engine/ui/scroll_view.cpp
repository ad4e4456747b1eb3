#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {
namespace {
// Below this speed (content units a second) a glide has ended.
constexpr float kRestSpeed = 1.0f;
// How quickly the measured speed follows the finger while dragging.
constexpr float kSpeedFollow = 10.0f;
}  // namespace

float RubberBand(float over, float view) {
    if (view <= 0) return 0;
    const float give = (1.0f - 1.0f / (std::fabs(over) * 0.55f / view + 1.0f)) * view;
    return over < 0 ? -give : give;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

float ScrollView::restLow() const { return std::min(viewLength - content.size.y * 0.5f, restHigh()); }

float ScrollView::overshoot(float y) const { return y - std::clamp(y, restLow(), restHigh()); }

void ScrollView::setPosition(float y) {
    if (y == content.position.y) return;
    content.position.y = y;
    const auto handlers = onValueChanged;
    for (const auto& fn : handlers) {
        if (fn) fn(y);
    }
}

void ScrollView::onEnable() {
    // A drag that was under way when the view was hidden does not go on when it comes back.
    dragging_ = false;
    velocity_ = 0;
}

bool ScrollView::pressStartsDrag() const {
    const Input& in = world().service<Input>();
    const auto* ui = world().findService<UiSystem>();
    if (!ui) return true;
    const Widget* w = ui->hit(world().service<Camera>().screenToWorld(in.mousePosition()).xy());
    return !w || w->passesDrag;
}

void ScrollView::update() {
    const Input& in = world().service<Input>();
    const float dt = world().deltaTime();
    if (in.getMouseButtonDown(0) && pressStartsDrag()) {
        dragging_ = true;
        dragPointer_ = in.mousePosition().y;
        dragContent_ = position();
        velocity_ = 0;
    }
    if (dragging_) {
        const float before = position();
        drag(in.mousePosition().y);
        velocity_ = lerp(velocity_, (position() - before) / dt, dt * kSpeedFollow);
        if (!in.getMouseButton(0)) dragging_ = false;
        return;
    }
    if (const float notches = in.mouseScrollDelta(); notches != 0) {
        // Rolling away shows what lies above: the content goes down.
        velocity_ = 0;
        const float y = position() - notches * wheelPixels * unitsPerPixel;
        setPosition(std::clamp(y, restLow(), restHigh()));
        return;
    }
    glide(dt);
}

void ScrollView::drag(float pointerY) {
    float y = dragContent_ + (pointerY - dragPointer_) * unitsPerPixel;
    if (const float over = overshoot(y); over != 0) y = y - over + RubberBand(over, viewLength);
    setPosition(y);
}

void ScrollView::glide(float dt) {
    const float y = position();
    if (const float over = overshoot(y); over != 0) {
        float v = velocity_;
        float next = SmoothDamp(y, y - over, v, elasticity, dt);
        velocity_ = v;
        // Close enough to the end: rest on it exactly, so that the camera comes to rest too.
        if (std::fabs(overshoot(next)) < 0.5f * unitsPerPixel) {
            next = next - overshoot(next);
            velocity_ = 0;
        }
        setPosition(next);
        return;
    }
    if (!inertia || std::fabs(velocity_) < kRestSpeed * unitsPerPixel) {
        velocity_ = 0;
        return;
    }
    velocity_ *= std::pow(decelerationRate, dt);
    setPosition(y + velocity_ * dt);
}

}  // namespace engine
