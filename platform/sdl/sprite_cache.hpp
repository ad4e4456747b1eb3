#pragma once
// Sprite textures, painted from the art catalogue at the window's pixel density on first use.
// When the density changes (a resize, full screen), the old textures keep being drawn, scaled,
// until the new size has held for a few frames; then each is painted again as it is drawn, so
// dragging a window's edge does not repaint everything every frame. Painting happens on the
// main thread: a sprite seen for the first time costs its paint in that frame, so the loop
// warms the rest up in idle time. Where the source keeps painted pictures (on disk), warming
// up only makes sure they are kept there, and a first draw reads one back, which is far cheaper
// than painting it; textures are made only for what is drawn, and one not drawn for a few
// seconds (a screen left behind) is let go.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/art_source.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

// A painted picture as a texture is made from: straight alpha, and whether it is opaque
// throughout. Safe on any thread.
struct PreparedPicture {
    engine::ArtImage image;
    bool opaque = false;
};
PreparedPicture PreparePicture(engine::ArtImage premultiplied);

class SpriteCache {
public:
    struct Sprite {
        const engine::SpriteInfo* info = nullptr;
        SDL_Texture* texture = nullptr;  // null when the picture came out empty
        bool opaque = false;             // every pixel fully covered
    };

    SpriteCache(SDL_Renderer* renderer, std::unique_ptr<engine::SpriteSource> source);

    // Another look for every picture (the colour symbols switched): each is painted again
    // from the new source as it is next drawn.
    void setSource(std::unique_ptr<engine::SpriteSource> source);

    // Null for a name the catalogue does not know (logged once per name).
    const Sprite* get(std::string_view name);
    static constexpr int kSettleFrames = 12;
    // A texture the source keeps a copy of, not asked for in this many frames, is released
    // (checked every kSweepFrames).
    static constexpr int kUnusedFrames = 180;
    static constexpr int kSweepFrames = 30;
    std::size_t textureCount() const { return textures_.size(); }
    // True when the next frame lets go of textures not asked for lately: the pictures on the
    // screen should be named to keepShown() in this one. A picture that stays on the screen is
    // not drawn again while nothing crosses it, and would otherwise be read back later.
    bool releasesNext() const;
    // A picture on the screen counts as drawn in this frame; one without a texture is left.
    void keepShown(std::string_view name);
    // The scene shown this frame. Once another is, what the source keeps and was not drawn
    // since is released kSceneFrames later: a screen left behind goes at once, not seconds on.
    void setScene(const std::string& name);
    static constexpr int kSceneFrames = 2;

    // A picture read ahead on another thread (while the window opens), and made ready there
    // (PreparePicture): the first draw of `name` at this density takes it instead of reading
    // it. One left unused goes at the next release of textures.
    void giveReadAhead(std::string name, float pixelsPerUnit, PreparedPicture picture);

    // The density of this frame; the renderer tells it once per frame, drawn or not.
    void setPixelsPerUnit(float pixelsPerUnit);
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Counts the moments a new density has settled, or a new source came: from then on,
    // sprites drawn are painted anew, so a frame that looked the same before now differs.
    std::uint64_t generation() const { return generation_; }
    // Readies one catalogue sprite not ready at the current density yet (kept by the source,
    // else painted into a texture); false once all are (or while a new density still settles).
    bool warmUpOne();

private:
    struct Entry {
        Sprite sprite;
        TexturePtr texture;
        float pixelsPerUnit = 0;  // painted at
        std::uint64_t usedAt = 0;  // frame
        bool kept = false;         // by the source, so it can be let go
    };
    void release(std::uint64_t unusedSince);
    bool stale(const Entry& e) const { return e.pixelsPerUnit != pixelsPerUnit_ && settled_ >= kSettleFrames; }
    Entry& paint(const engine::SpriteInfo& info);

    SDL_Renderer* renderer_;
    std::unique_ptr<engine::SpriteSource> source_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    float pixelsPerUnit_ = 80;
    int settled_ = kSettleFrames;  // frames the density has held
    std::uint64_t generation_ = 0;
    std::uint64_t frame_ = 0;
    std::string scene_;
    std::uint64_t sceneFrame_ = 0, sweepAt_ = 0;
    ByName<Entry> textures_;
    struct ReadAhead {
        float pixelsPerUnit = 0;
        PreparedPicture picture;
    };
    ByName<ReadAhead> readAhead_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> unknown_;  // reported once each
    std::vector<std::string> warmList_;
    std::size_t warmNext_ = 0;
};

// Premultiplied ARGB to straight alpha, in place: SDL's blend modes expect straight colours
// on every renderer, the software one included.
void Unpremultiply(std::vector<std::uint32_t>& pixels);

}  // namespace platform
