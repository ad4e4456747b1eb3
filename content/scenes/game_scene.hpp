#pragma once
// The playing game scene: the field, the launcher, the templates of every bubble kind and
// effect, the HUD, the booster bar and the popups, wired to the game's components.

namespace engine {
class World;
}

namespace content {

void BuildGamePlayScene(engine::World& world);

}  // namespace content
