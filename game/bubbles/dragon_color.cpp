/*
 * Draws one random index and uses it for all four parts, so body, wings and tail match; a part
 * whose reference is empty is skipped.
 */
#include "game/bubbles/dragon_color.hpp"

#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"

namespace game {

void DragonColor::start() {
    rand = world().random().range(0, kVariants);
    const auto i = static_cast<std::size_t>(rand);
    const auto paint = [i](const engine::Ref<engine::SpriteRenderer>& part, const Variants& looks) {
        if (engine::SpriteRenderer* r = part.get()) r->sprite = looks[i];
    };
    paint(sr_Body, Body);
    paint(sr_LeftWing, LeftWings);
    paint(sr_RightWing, RightWings);
    paint(sr_Tail, Tail);
}

}  // namespace game
