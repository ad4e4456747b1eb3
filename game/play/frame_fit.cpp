/*
 * Scales a group by the screen's ratio to the base size; the factor multiplies the present scale,
 * so a second call would compound it.
 */
#include "game/play/frame_fit.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/play/gameplay_scaler.hpp"

namespace game {

float FitFrame(engine::GameObject& group, float anchorY, bool growOnWide) {
    const auto& screen = group.world().service<engine::Screen>();
    const float p = RatioToReference(static_cast<float>(screen.width), static_cast<float>(screen.height),
                                     GameplayScaler::BASE_WIDTH, GameplayScaler::BASE_HEIGHT);
    const float s = growOnWide ? p : std::min(1.0f, p);
    group.localScale = {group.localScale().x * s, group.localScale().y * s, group.localScale().z};
    // With anchorY 4, a local y of 2 and s 0.5, the group moves to 4 + (2 - 4) * 0.5 = 3.
    group.localPosition.setPart(&engine::Vec3::y, anchorY + (group.localPosition().y - anchorY) * s);
    return s;
}

}  // namespace game
