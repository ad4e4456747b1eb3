#pragma once
// Draws a world's renderables with an SDL_Renderer: sprites, images with their fill, texts and
// particles, in the engine's order (larger world z first, then lower sortingOrder, then older
// components), inside a field that keeps the scenes' portrait shape.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_cache.hpp"
#include "platform/sdl/viewport.hpp"

namespace engine {
class World;
class GameObject;
class Component;
struct Particle;
}  // namespace engine

namespace platform {

// Particles have no sorting order of their own: they show over the field's sprites and
// under floating scores and the HUD.
inline constexpr int kParticleSortingOrder = 40;

inline constexpr SDL_Color kBarColor{14, 9, 26, 255};     // outside the field
inline constexpr SDL_Color kFieldColor{38, 26, 66, 255};  // the field where nothing is drawn

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::unique_ptr<SpriteSource> art, const FontFiles& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws in the world's render phase from now on. Safe if the renderer goes first.
    void attach(engine::World& world);
    // Draws `world`, attached before, from now on (a demo's world and back).
    void show(engine::World& world);
    // Off: the render phase draws nothing (steps that catch up after a stall).
    void setDrawing(bool on);

    // Sizes the world's camera for the renderer's output; the loop calls it before a step.
    Viewport fit(engine::World& world);
    // Clears the output and draws the world as it stands. Does not present.
    void draw(engine::World& world);

    const Viewport& viewport() const { return viewport_; }
    std::size_t lastDrawCount() const { return drawn_; }
    SpriteCache& sprites() { return sprites_; }
    TextCache& texts() { return texts_; }

private:
    enum class Kind : std::uint8_t { Sprite, Image, Label, Mesh, Particles };
    struct Item {
        float z;
        int order;
        std::uint64_t serial;
        Kind kind;
        const engine::Component* component;
        const engine::GameObject* object;
    };
    struct Placement;
    struct HookState;

    void collect(const engine::GameObject& object, bool active);
    std::uint64_t serialOf(const engine::Component& c);
    void forgetDead(const engine::World& world);
    void drawItem(const Item& item);
    void drawSprite(const Item& item);
    void drawImage(const Item& item);
    void drawText(const Item& item);
    void drawParticles(const Item& item);
    void drawQuad(SDL_Texture* texture, const Placement& p, SDL_FRect region, SDL_Color color);
    void drawRadial(SDL_Texture* texture, const Placement& p, float fill, SDL_Color color);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    TexturePtr softDot_;
    Viewport viewport_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::unordered_map<std::uint64_t, std::uint64_t> serials_;  // component id key → first-seen order
    std::uint64_t nextSerial_ = 0;
    std::size_t liveComponents_ = 0;
    std::size_t drawn_ = 0;
    std::shared_ptr<HookState> hook_;
};

}  // namespace platform
