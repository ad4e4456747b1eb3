#pragma once
// Where the play field lands in the window. The scenes are laid out for the screen the game
// started with (480:800 portrait unless asked otherwise), 10 world units from bottom to top;
// any other window shape gets bars so the field keeps its shape.

#include "engine/core/math.hpp"

namespace engine {
class Camera;
}

namespace platform {

inline constexpr float kFieldWidth = 6.0f;    // world units across the reference field
inline constexpr float kFieldHeight = 10.0f;  // world units from bottom to top

struct Viewport {
    int outputWidth = 0, outputHeight = 0;  // drawable pixels
    int fieldX = 0, fieldY = 0, fieldWidth = 0, fieldHeight = 0;  // pixels, top-left origin
    float pixelsPerUnit = 0;
    // What the camera must show from the centre to the top of the output so that its
    // screen-to-world conversion over the whole output agrees with what is drawn.
    float orthographicSize = kFieldHeight / 2;
    engine::Vec2 cameraCenter;  // world point at the centre of the output

    // Drawable pixels, top-left origin, of a world point.
    engine::Vec2 toPixels(engine::Vec3 world) const {
        return {static_cast<float>(outputWidth) * 0.5f + (world.x - cameraCenter.x) * pixelsPerUnit,
                static_cast<float>(outputHeight) * 0.5f - (world.y - cameraCenter.y) * pixelsPerUnit};
    }
};

// `fieldWidth` and `fieldHeight` are the world units of the field to show whole.
Viewport FitViewport(int outputWidth, int outputHeight, engine::Vec2 cameraCenter = {}, float fieldWidth = kFieldWidth,
                     float fieldHeight = kFieldHeight);

// Gives the camera the output size and the view the viewport draws.
void SyncCamera(engine::Camera& camera, const Viewport& viewport);

}  // namespace platform
