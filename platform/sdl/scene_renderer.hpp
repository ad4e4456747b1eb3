#pragma once
// Draws a world's renderables with an SDL_Renderer: sprites, images with their fill, texts and
// particles, in the engine's order (larger world z first, then lower sortingOrder, then older
// components), inside a field that keeps the scenes' portrait shape. In the render phase a
// frame is drawn only when something it shows changed: the engine counts every change to what
// is drawn, so a settled screen costs a look at that count, and nothing is walked, drawn or
// presented. It also keeps where most changes were made, so that a changed frame makes again
// only the items of the objects and components changed, and of what lies below them.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdl/dirty_region.hpp"
#include "platform/sdl/resampled_copies.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/soft_canvas.hpp"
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
    // Draws `world`, attached before, from now on (a demo's world and back).
    void show(engine::World& world);
    // Off: the render phase draws nothing (steps that catch up after a stall).
    void setDrawing(bool on);
    // On: the render phase draws every frame in full, changed or not.
    void setRedrawEveryFrame(bool on) { redrawEveryFrame_ = on; }
    // Off: SDL blends every copy, none is blended by our own code (to compare the two).
    void setOwnBlending(bool on) { canvas_.setEnabled(on); }
    // The output lost what was drawn (an expose, a resize): the next frame is drawn whatever
    // it shows.
    void invalidate() { valid_ = false; }
    // Whether a frame was drawn since the last call, i.e. there is something to present.
    bool takeDrawnFrame() { return std::exchange(drawnFrame_, false); }
    // Shows what was drawn since the last present. With the software renderer only the
    // rectangles drawn again go to the window.
    void present();

    // Sizes the world's camera for the renderer's output; the loop calls it before a step.
    Viewport fit(engine::World& world);
    // Clears the output and draws the world as it stands. Does not present.
    void draw(engine::World& world);
    // Draws the world only if it would come out different from the last frame drawn.
    // Returns whether it drew.
    bool drawIfChanged(engine::World& world);
    // On: a frame that the count of changes calls unchanged is walked all the same, and one
    // that would have come out different is counted (a change made past the engine's fields);
    // so is a frame whose items, made again only where changes were placed, differ from
    // those a look at everything finds.
    void setCheckUnchanged(bool on) { checkUnchanged_ = on; }
    int missedChanges() const { return missedChanges_; }

    const Viewport& viewport() const { return viewport_; }
    std::size_t lastDrawCount() const { return drawn_; }
    SpriteCache& sprites() { return sprites_; }
    TextCache& texts() { return texts_; }

private:
    enum class Kind : std::uint8_t { None, Sprite, Image, Label, Mesh, Particles };
    // A component slot as last seen: which component (by world and generation), its place in
    // the order of first sight, and what it draws as.
    struct Seen {
        std::uint64_t world = 0;
        std::uint32_t generation = 0;
        std::uint64_t serial = 0;
        Kind kind = Kind::None;
    };
    struct Item {
        float z;
        int order;
        std::uint64_t serial;
        Kind kind;
        const engine::Component* component;
        engine::Vec3 position;  // the object's world transform, read once per frame
        float rotation;
        engine::Vec3 scale;
        std::uint64_t digest = 0;  // of all it is drawn from
        PixelBox box;              // the pixels it may touch
        bool exact = true;         // copied pixel for pixel, so that clipping cuts it exactly
        PixelBox cover;            // pixels it overwrites whole, whatever was there before
        int copy = -1;             // in copies_: the resampled copy it could be drawn with
        bool viaCopy = false;      // and is
    };
    // An item as last drawn, by component, and where it landed.
    struct Drawn {
        std::uint64_t serial;
        std::uint64_t digest;
        PixelBox box;
        bool exact;
        PixelBox cover;
        int copy;  // in lastCopies_
        bool viaCopy;
    };
    struct Placement;
    struct HookState;

    // Sizes the output for the world; returns the digest of what every item's look depends on.
    std::uint64_t prepareShared(engine::World& world);
    // Collects and sorts what the world shows; returns the frame's digest.
    std::uint64_t prepare(engine::World& world);
    // Where each item lands, through the drawing code without drawing.
    void measure();
    // Tells the sprite cache, before it lets go of what was not drawn lately, which pictures
    // are on the screen all the same.
    void keepShownSprites();
    // The same for the texts, before the text cache lets go of what was not drawn lately.
    void keepShownTexts();
    // What a label or text mesh shows, in which style and colour.
    const std::string& textOf(const Item& item, TextCache::Style& style, engine::Color& color) const;
    // Measures an item, or takes last frame's measure of it (`was`, null if it is new or the
    // output changed) if it is drawn from the same.
    void measureItem(Item& item, const Drawn* was);
    // Last frame's item of that component, if there was one.
    const Drawn* lastDrawn(std::uint64_t serial) const;
    bool findChanges();
    // This frame's items as drawn, by component.
    void sortedByComponent(std::vector<Drawn>& out) const;
    // Keeps this frame's items as the last drawn; `changesFound`: current_ holds them already.
    void remember(bool changesFound);
    // Everything, or only the region's rectangles.
    void paint(const DirtyRegion* only);
    // Everything an item's drawing reads of it and of what it is drawn from.
    static std::uint64_t digestOf(const Item& item);
    // Fills collected_ with what the world shows, from the list of what could draw. Only the
    // items held by what changed since the last collect are made again, unless `whole`.
    void collect(engine::World& world, bool whole);
    // The item of drawable `k` of `object`, made again; false when it draws nothing.
    bool makeItem(std::size_t k, const engine::GameObject& object, engine::World& world);
    // Marks what holds the places changed since the last collect; false if they are not known.
    bool markChanged();
    // Where every object and component of the walk lies, to find what holds a changed place.
    void listPlaces();
    // Fills items_ from collected_ in the engine's order.
    void putInOrder();
    // Adds the object and what draws in it and below; false when nothing does.
    bool findDrawables(const engine::GameObject& object);
    const Seen& seen(const engine::Component& c);
    void drawItem(const Item& item);
    void drawSprite(const Item& item);
    void drawImage(const Item& item);
    void drawText(const Item& item);
    void drawParticles(const Item& item);
    // What a particle dot of this size is drawn from this frame: the dot or a kept copy.
    SDL_Texture* dotCopy(int width, int height);
    // `picture` and `version` name the picture behind `texture`, for keeping it resampled;
    // null for others.
    void drawQuad(SDL_Texture* texture, const void* picture, std::uint64_t version, const Placement& p, SDL_FRect region,
                  SDL_Color color);
    // A resampled copy's pixels (`part` of `copy`, null: all) at `where`, copied pixel for pixel.
    void drawCopy(SDL_Texture* copy, const SDL_Rect* part, const SDL_Rect& where, SDL_Color color);
    void drawRadial(SDL_Texture* texture, const Placement& p, float fill, SDL_Color color);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    ResampledCopies resampled_;
    SoftCanvas canvas_;
    TexturePtr softDot_;
    std::vector<std::pair<std::uint64_t, SDL_Texture*>> dotCopies_;  // by size, for the frame being painted
    Viewport viewport_;
    std::vector<Item> items_;      // in the engine's order
    std::vector<Item> collected_;  // in the order of the walk
    std::vector<Item> checked_;    // made again only where changed, to check against collected_
    // What the orders below were worked out from: each collected item's place in the order.
    struct OrderKey {
        float z;
        int order;
        std::uint64_t serial;
    };
    std::vector<OrderKey> orderedKeys_;
    std::vector<std::uint32_t> drawOrder_;    // into collected_, in the engine's order
    std::vector<std::uint32_t> serialOrder_;  // into items_, by component
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Seen> seen_;  // by component slot
    // Every component of the shown world that draws, hidden or not, as of the last walk of its
    // objects, and the objects that hold them or hold one below, in the order of that walk.
    struct Drawable {
        const engine::Component* component;
        engine::SlotId id;
        std::uint64_t serial;
        Kind kind;
    };
    struct Span {
        const engine::GameObject* object;
        engine::SlotId id;
        std::uint32_t next;                // in spans_, past everything below the object
        std::uint32_t drawBegin, drawEnd;  // in drawables_, the object's own
    };
    std::vector<Drawable> drawables_;
    std::vector<Span> spans_;
    // As of the last collect, by drawable: its item, and whether it drew; by span: whether the
    // object and all above it were shown. What changed since is marked, to be made again.
    std::vector<Item> made_;
    std::vector<std::uint8_t> drew_, spanShown_, drawableChanged_, spanChanged_;
    // The memory of each object (a span) and drawn component of the walk, by address.
    struct Place {
        std::uintptr_t begin, end;
        std::uint32_t index;
        bool span;
    };
    std::vector<Place> places_;
    std::vector<const void*> changedPlaces_;
    std::uint64_t collectedAt_ = 0;  // the engine's count of changes at the last collect
    bool collectedOnce_ = false;     // made_ and the rest hold a collect of the walk as it stands
    std::uint64_t walkedWorld_ = 0, walkedMade_ = 0, walkedReparents_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::size_t drawn_ = 0;
    std::uint64_t lastDigest_ = 0;
    std::uint64_t shared_ = 0, lastShared_ = 0;  // what every item's look depends on
    std::vector<Drawn> last_, current_;
    // The items' resampled copies, this frame and the last, with where each is kept.
    struct CopyUsed {
        ResampledCopies::Key key;
        ResampledCopies::Held held;
    };
    std::vector<CopyUsed> copies_, lastCopies_;
    DirtyRegion region_;
    Item* measuring_ = nullptr;
    const Item* painting_ = nullptr;
    std::uint64_t drawnChanges_ = 0;  // the engine's count of changes when lastDigest_ was taken
    int missedChanges_ = 0;
    bool checkUnchanged_ = false;
    bool valid_ = false;  // the output holds the frame of lastDigest_
    bool drawnFrame_ = false;
    bool redrawEveryFrame_ = false;
    bool keepsPixels_ = false;  // the output holds the last frame after a present
    std::vector<SDL_Rect> unshown_;  // drawn since the last present, when not the whole output
    bool unshownWhole_ = false;
    std::shared_ptr<HookState> hook_;
};

}  // namespace platform
