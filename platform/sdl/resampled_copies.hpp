#pragma once
// Pictures that the software renderer would resample on every draw (drawn at another size than
// their texture's, turned or mirrored), kept resampled. SDL's software renderer makes such a
// copy through temporary pictures every time, and resamples a copy cut by a clip rectangle
// differently from a whole one; one kept resampled is a plain copy, cheap and cut exactly by
// any clip. A readable straight-alpha picture on the software renderer is resampled by our own
// code (soft_resample.hpp), much cheaper than SDL's and exact in any part, so that a copy drawn
// once is worked out only where it is cut to; any other picture by SDL, onto a texture, so that
// the copy comes out as SDL's whole copy would. Made for pictures drawn again, kept while shown,
// within a small budget.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/sdl/sdl_handles.hpp"

namespace platform {

class ResampledCopies {
public:
    // A copy as the renderer is asked for it. `picture` and `version` name the picture behind
    // `source` (a texture's address may be reused by another picture once the first is gone).
    struct Key {
        const void* picture = nullptr;
        std::uint64_t version = 0;
        SDL_Texture* source = nullptr;
        SDL_Rect part{};          // of the source, in its pixels
        int width = 0, height = 0;  // whole output pixels
        double angle = 0;          // degrees, clockwise on the screen
        SDL_FPoint center{};       // of the turn, from the top left of the unturned copy
        int flip = SDL_FLIP_NONE;
        bool operator==(const Key& o) const;
    };
    // A kept copy, to be drawn unscaled at its placement.
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};  // the placement
    };

    static constexpr std::size_t kBudgetBytes = 2u << 20;
    // A bigger copy (a whole screen zooming in) is not kept: it would crowd out the others.
    static constexpr std::size_t kLargestBytes = kBudgetBytes / 8;
    // Drawn frames a copy is kept without being drawn or seen.
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::uint64_t kSweepFrames = 30;

    explicit ResampledCopies(SDL_Renderer* renderer);

    // Whether copies of `key` are worked out by our own resampling rather than SDL's: on the
    // software renderer, from a readable straight-alpha picture. Ours gives any part of a copy
    // exactly as that part of the whole, so such a copy may be drawn cut by a clip, unkept.
    bool ownResampling(const Key& key) const;
    // The pixels of `area` (within the placement) of the copy of `key`, where ownResampling(key):
    // made now into a picture of their own, good until the next call. Its rect is where they
    // lie within it.
    Copy part(const Key& key, SDL_Rect area);

    // Whether a copy of `key` is small enough to keep.
    static bool fits(const Key& key);
    // The kept copy of `key`, made now if need be; null texture if it cannot be made (or
    // does not fit). A turned or mirrored copy needs a blended source (a straight copy of one
    // would also paint the corners it leaves empty).
    Copy get(const Key& key);
    // Whether to draw `key` through a kept copy: kept already, or asked for in an earlier
    // frame too. A copy drawn only once (a size or turn that changes every frame) costs more
    // made ahead than drawn straight.
    bool wanted(const Key& key);
    // A kept copy.
    struct Entry {
        TexturePtr texture;
        SDL_Rect rect{};
        std::size_t bytes = 0;
        std::uint64_t made = 0, used = 0;
    };
    // Where a copy is kept, as keep() found it.
    struct Held {
        Entry* entry = nullptr;
        std::uint64_t drops = 0;
    };
    // Marks a kept copy as still shown, drawn or not. With what an earlier call returned for
    // the key, without a look-up while no copy has been dropped since. Returns what to pass
    // next time (empty: not kept).
    Held keep(const Key& key, Held held);
    Held keep(const Key& key);
    // Where the copy of `key` lands from where the unturned copy's top left lands, and its size.
    static SDL_Rect placement(const Key& key);
    // After a drawn frame: drops what went unused too long, then, while over the budget,
    // copies drawn once, then the least recently used.
    void endFrame();

    std::size_t size() const { return kept_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    bool render(const Key& key, Entry& e);
    // Our own resampling of `area` of the copy placed at `placed` into `target` (streaming
    // ARGB8888), at its top left.
    static bool resample(const Key& key, const SDL_Rect& placed, const SDL_Rect& area, SDL_Texture* target);

    SDL_Renderer* renderer_;
    bool software_ = false;
    TexturePtr scratch_;  // for part()
    int scratchW_ = 0, scratchH_ = 0;
    std::unordered_map<Key, Entry, KeyHash> kept_;
    std::unordered_map<Key, std::uint64_t, KeyHash> asked_;  // not kept, by the frame last asked
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t drops_ = 0;  // copies dropped so far: a Held from before a drop may point nowhere
};

}  // namespace platform
