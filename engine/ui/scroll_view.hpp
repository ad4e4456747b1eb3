#pragma once
// A vertical scroll view, as a phone's list behaves: the content follows the finger, keeps
// gliding after a flick and slows down, and past either end it gives way like a rubber band
// and springs back on release. The mouse wheel scrolls it on the desktop.
//
// The content is a rectangle `content` of content units, centred on its position; the view
// shows `viewLength` units of it, with the view's bottom edge at 0. The content rests between
// restLow() (its top edge on the view's top) and restHigh() (its bottom edge on the view's
// bottom). A press starts a drag when it hits no widget, or one that passes drags on.

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

struct RectArea {
    Vec2 position;
    Vec2 size;
};

class ScrollView : public ComponentOf<ScrollView> {
public:
    RectArea content;
    float viewLength = 1;
    float unitsPerPixel = 1;         // content units one screen pixel of pointer travel moves
    float decelerationRate = 0.135f; // share of a flick's speed left after one second
    float elasticity = 0.1f;         // seconds the spring back from beyond an end takes, roughly
    float wheelPixels = 60;          // pointer travel one wheel notch stands for
    bool inertia = true;

    // Runs with the new position whenever the content moves.
    std::vector<std::function<void(float)>> onValueChanged;

    float position() const { return content.position.y; }
    void setPosition(float y);
    float restLow() const;
    float restHigh() const { return content.size.y * 0.5f; }
    bool dragging() const { return dragging_; }
    float velocity() const { return velocity_; }

    void onEnable() override;
    void update() override;

private:
    bool pressStartsDrag() const;
    void drag(float pointerY);
    void glide(float dt);
    float overshoot(float y) const;

    bool dragging_ = false;
    float dragPointer_ = 0, dragContent_ = 0;
    float velocity_ = 0;
};

// Where a drag `over` units past an end shows the content: it trails ever further behind the
// finger, never more than `view` away.
float RubberBand(float over, float view);
// One step of a critically damped spring from `current` towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine
