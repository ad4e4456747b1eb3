#pragma once
// The light that flashes where a falling bubble enters a score slot. Its clip calls the two
// handlers by event name: hand the light back to its pool, or destroy it.

#include <string_view>

#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"

namespace game {

class LightDropScript : public engine::ComponentOf<LightDropScript>, public engine::AnimationEventReceiver {
public:
    void onAnimationEvent(std::string_view name) override;

    void DisableLightDropText();
    void DestroyLight();
};

}  // namespace game
