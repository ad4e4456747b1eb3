/*
 * Ends the light on a clip event, either by pooling and deactivating it or by a delayed destroy;
 * other event names are ignored.
 */
#include "game/bubbles/light_drop_script.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"

namespace game {

void LightDropScript::onAnimationEvent(std::string_view name) {
    if (name == "DisableLightDropText") {
        DisableLightDropText();
    } else if (name == "DestroyLight") {
        DestroyLight();
    }
}

void LightDropScript::DisableLightDropText() {
    // Without a manager there is no pool, and the light is only deactivated.
    if (BubblePrefabManager* m = BubblePrefabManager::_instance.get()) m->LightDropList.emplace_back(gameObject());
    gameObject()->setActive(false);
}

void LightDropScript::DestroyLight() { world().destroy(gameObject(), 0.1f); }

}  // namespace game
