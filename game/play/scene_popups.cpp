/*
 * Activates a popup before starting its panel's clip; a null popup is ignored, and a panel without
 * a clip player just appears.
 */
#include "game/play/scene_popups.hpp"

#include "engine/anim/clip_player.hpp"
#include "engine/core/game_object.hpp"

namespace game {

void ScenePopups::OpenPopup(const engine::ObjectRef& popup) {
    if (!popup) return;
    popup->setActive(true);
    engine::GameObject* panel = popup->child(0);
    if (auto* clips = panel ? panel->getComponent<engine::ClipPlayer>() : nullptr) clips->play("PopupIn");
}

}  // namespace game
