#include "platform/sdl/viewport.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"

namespace platform {

Viewport FitViewport(int outputWidth, int outputHeight, engine::Vec2 cameraCenter, float fieldWidth, float fieldHeight) {
    Viewport v;
    v.outputWidth = std::max(outputWidth, 1);
    v.outputHeight = std::max(outputHeight, 1);
    v.cameraCenter = cameraCenter;
    const float w = static_cast<float>(v.outputWidth), h = static_cast<float>(v.outputHeight);
    if (w * fieldHeight >= h * fieldWidth) {
        // As wide as the field or wider: full height, bars left and right.
        v.pixelsPerUnit = h / fieldHeight;
        v.fieldHeight = v.outputHeight;
        v.fieldWidth = std::min(v.outputWidth, static_cast<int>(std::lround(fieldWidth * v.pixelsPerUnit)));
        v.fieldX = (v.outputWidth - v.fieldWidth) / 2;
    } else {
        // Narrower: full width, bars above and below; the camera then sees more than 10 units.
        v.pixelsPerUnit = w / fieldWidth;
        v.fieldWidth = v.outputWidth;
        v.fieldHeight = std::min(v.outputHeight, static_cast<int>(std::lround(fieldHeight * v.pixelsPerUnit)));
        v.fieldY = (v.outputHeight - v.fieldHeight) / 2;
    }
    v.orthographicSize = h / (2.0f * v.pixelsPerUnit);
    return v;
}

void SyncCamera(engine::Camera& camera, const Viewport& viewport) {
    camera.screenWidth = viewport.outputWidth;
    camera.screenHeight = viewport.outputHeight;
    camera.orthographicSize = viewport.orthographicSize;
}

}  // namespace platform
