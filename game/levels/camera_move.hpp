#pragma once
// The map's camera. The map is taller than the screen; a scroll view's content follows the
// finger, and this keeps the camera's height in step with it: h = (contPosY - y) x distance
// for a content position y. It tells a drag from a tap (the camera moved more than 0.2 units
// since the press), opens the map at the marker's level, and handles the back key.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class ScrollView;
}

namespace game {

class CameraMove : public engine::ComponentOf<CameraMove> {
public:
    static inline engine::Ref<CameraMove> camera;
    static inline bool isMoving = false;
    static constexpr float kDragDistance = 0.2f;

    engine::Ref<engine::ScrollView> container;
    float contPosY = 5520;
    float contHeight = 11040;
    float cameraHeight = 95;
    float hs = 7;
    float distance = 0;
    float distCamera = 0;
    float posY = 0;
    engine::ObjectRef plusbutton;
    engine::Vec3 LastMousePosition;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void SetLastPos();
    void CameraUpdate();
    void TouchBegan();

    float height() const;
    // The camera height a content position stands for, and back.
    float HeightFor(float contentY) const { return (contPosY - contentY) * distance; }
    float ContentFor(float h) const { return contPosY - h / distance; }

private:
    void setHeight(float h);
};

}  // namespace game
