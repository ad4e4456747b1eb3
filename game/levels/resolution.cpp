#include "game/levels/resolution.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

namespace game {

void Resolution::start() {
    m_tranform = gameObject();
    setScale();
}

void Resolution::setScale() {
    engine::GameObject* o = m_tranform.get();
    if (!o) return;
    const auto& cam = world().service<engine::Camera>();
    baseRatio = BASE_WIDTH / BASE_HEIGHT * static_cast<float>(cam.screenHeight);
    percentScale = static_cast<float>(cam.screenWidth) / baseRatio;
    screenPercentScale = percentScale;
    o->localScale = {o->localScale().x * percentScale, o->localScale().y * percentScale, 1};
    // At p = 0.75 the object sits at y = -1; it climbs one unit for every 0.3334 of p above.
    o->setPosition({0, -1 + (percentScale - 0.75f) / 0.3334f, 0});
}

}  // namespace game
