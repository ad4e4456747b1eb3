#pragma once
// The home screen's cross-promotion pieces: the more-apps board with its two lists, the
// promotion panel and the promotion's button, and the two loaders that fill them.

namespace engine {
class World;
class GameObject;
}
namespace game {
class HomeScene;
}  // namespace game

namespace content {

// The catalogue loader and the more-apps document, made once a run (they keep themselves
// across scene loads) with the addresses of the settings.
void AddPromoLoaders(engine::World& world);
// Builds the overlays into the home scene and hands them to the loader; the promotion's
// button goes on `canvas` at `buttonAt`.
void BuildPromoOverlays(engine::World& world, game::HomeScene& home, engine::GameObject* canvas, float buttonX,
                        float buttonY);

}  // namespace content
