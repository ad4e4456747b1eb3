/*
 * Turns the screen's size into a width ratio and spreads it over shared statics: the side walls
 * and scaleRate in GameplayController, and the contact radius in Bubble. awake keeps the owning
 * object first, because setScale multiplies that object's local scale in place. A second setScale
 * call would therefore compound the scale, while the walls and the radius are computed afresh.
 */
#include "game/play/gameplay_scaler.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/global_data.hpp"

namespace game {

float RatioToReference(float w, float h, float baseWidth, float baseHeight) {
    // W / (baseWidth / baseHeight * H), in doubles: in floats a screen of exactly the
    // reference shape comes out a hair under 1, enough to move a close contact.
    return static_cast<float>(static_cast<double>(w) * baseHeight / (static_cast<double>(baseWidth) * h));
}

void GameplayScaler::awake() {
    m_tranform = gameObject();
    setScale();
}

void GameplayScaler::setScale() {
    const auto& screen = world().service<engine::Screen>();
    const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    baseRatio = BASE_WIDTH / BASE_HEIGHT * h;
    percentScale = RatioToReference(w, h, BASE_WIDTH, BASE_HEIGHT);

    const float half = w / h * screen.orthographicSize;
    const float inset = GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE ? WALL_INSET_ENDLESS : WALL_INSET;
    // The walls mirror each other about x = 0. With an orthographic size of 5 on a 480 x 800
    // screen, half is 3, so an inset of 0.35 puts them at -2.65 and 2.65.
    GameplayController::leftWall = inset - half;
    GameplayController::rightWall = half - inset;

    engine::Vec3& scale = m_tranform->localScale.edit();
    switch (scalePolicy) {
        case ScalePolicy::BOTH_SIDE:
            Bubble::BUBBLE_COLLIDE_RADIUS = BASE_BUBBLE_COLLIDE_RADIUS * percentScale;
            GameplayController::scaleRate = percentScale;
            scale = {scale.x * percentScale, scale.y * percentScale, scale.z};
            break;
        case ScalePolicy::HEIGHT_ONLY:
            percentScale = RatioToReference(h, h, BASE_WIDTH, BASE_HEIGHT);
            scale.y *= percentScale;
            break;
        case ScalePolicy::WIDTH_ONLY: scale.x *= percentScale; break;
    }
}

}  // namespace game
