#pragma once
// Draws a world's renderables with an SDL_Renderer: sprites, images with their fill, texts and
// particles, in the engine's order (larger world z first, then lower sortingOrder, then older
// components), inside a field that keeps the scenes' portrait shape. In the render phase a
// frame is drawn only when something it shows changed: a settled screen costs one walk over
// the objects, and nothing is drawn or presented.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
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
    SceneRenderer(SDL_Renderer* renderer, std::unique_ptr<engine::SpriteSource> art, const FontFiles& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws in the world's render phase from now on, when the frame changed. Safe if the
    // renderer goes first.
    void attach(engine::World& world);
    // Off: the render phase draws nothing (steps that catch up after a stall).
    void setDrawing(bool on);
    // On: the render phase draws every frame in full, changed or not.
    void setRedrawEveryFrame(bool on) { redrawEveryFrame_ = on; }
    // The output lost what was drawn (an expose, a resize): the next frame is drawn whatever
    // it shows.
    void invalidate() { valid_ = false; }
    // Whether a frame was drawn since the last call, i.e. there is something to present.
    bool takeDrawnFrame() { return std::exchange(drawnFrame_, false); }

    // Sizes the world's camera for the renderer's output; the loop calls it before a step.
    Viewport fit(engine::World& world);
    // Clears the output and draws the world as it stands. Does not present.
    void draw(engine::World& world);
    // Draws the world only if it would come out different from the last frame drawn.
    // Returns whether it drew.
    bool drawIfChanged(engine::World& world);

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
        engine::Vec3 position;  // the object's world transform, read once per frame
        float rotation;
        engine::Vec3 scale;
    };
    struct Placement;
    struct HookState;

    // Sizes, collects and sorts what the world shows; returns the frame's digest.
    std::uint64_t prepare(engine::World& world);
    void paint();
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
    std::uint64_t lastDigest_ = 0;
    bool valid_ = false;  // the output holds the frame of lastDigest_
    bool drawnFrame_ = false;
    bool redrawEveryFrame_ = false;
    std::shared_ptr<HookState> hook_;
};

}  // namespace platform
