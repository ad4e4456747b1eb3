/*
 * Corrects an object's horizontal scale for screens whose shape differs from a 480 by 800 base.
 */
#include "game/play/multi_resolution.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/play/gameplay_scaler.hpp"

namespace game {

void MultiResolution::start() {
    m_tranform = gameObject();
    setScale();
}

void MultiResolution::setScale() {
    const auto& screen = world().service<engine::Screen>();
    const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    baseRatio = BASE_WIDTH / BASE_HEIGHT * h;
    percentScale = RatioToReference(w, h, BASE_WIDTH, BASE_HEIGHT);
    screenPercentScale = percentScale;
    // Multiplies the scale already there, so a second call would apply the factor twice.
    m_tranform->localScale.edit().x *= percentScale;
}

}  // namespace game
