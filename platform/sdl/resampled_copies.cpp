/*
 * Caches scaled, turned or flipped copies of texture parts, so that a repeated draw can reuse
 * finished pixels. get() looks a copy up by its key or makes it with render(), which resamples the
 * pixels directly where it can and otherwise lets SDL draw them into a texture. wanted() reports
 * whether a key has come up in more than one frame, and keep() marks a copy as used and returns a
 * handle to it. endFrame() drops stale copies, trims to the byte budget and advances frame_, the
 * clock for all ages here. part() bypasses the cache and fills one shared scratch texture.
 */
#include "platform/sdl/resampled_copies.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sdl/soft_canvas.hpp"
#include "platform/sdl/soft_resample.hpp"

namespace platform {
namespace {

// Room around a turned copy for SDL's own rounding of where it lands.
constexpr int kTurnMargin = 2;

// Packs a into the low half and b into the high half. Going through uint32 first stops a negative
// a from sign-extending over b: pair(-1, 0) is 0xFFFFFFFF.
std::uint64_t pair(int a, int b) { return static_cast<std::uint32_t>(a) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) << 32; }

}  // namespace

// Everything is compared exactly, floats included, so a copy made at 10 degrees does not serve
// 10.001. A new version of the same picture misses the older copies, which then age out.
bool ResampledCopies::Key::operator==(const Key& o) const {
    return picture == o.picture && version == o.version && source == o.source && part.x == o.part.x && part.y == o.part.y &&
           part.w == o.part.w && part.h == o.part.h && width == o.width && height == o.height && angle == o.angle &&
           center.x == o.center.x && center.y == o.center.y && flip == o.flip;
}

// Mixes the same fields that operator== compares; a field mixed here but not compared there could
// give equal keys different hashes.
std::size_t ResampledCopies::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    };
    mix(reinterpret_cast<std::uintptr_t>(k.picture));
    mix(k.version);
    mix(reinterpret_cast<std::uintptr_t>(k.source));
    mix(pair(k.part.x, k.part.y));
    mix(pair(k.part.w, k.part.h));
    mix(pair(k.width, k.height));
    mix(std::hash<double>{}(k.angle));
    // Without the shift, each centre with x equal to y would cancel to 0.
    mix(std::hash<float>{}(k.center.x) ^ (std::hash<float>{}(k.center.y) << 1));
    mix(static_cast<std::uint64_t>(k.flip));
    return static_cast<std::size_t>(h);
}

ResampledCopies::ResampledCopies(SDL_Renderer* renderer)
    : renderer_(renderer), software_(renderer && ReadableTextureAccess(renderer) == SDL_TEXTUREACCESS_STREAMING) {}

// resample() locks the source and reads it as 32-bit pixels, so only a streaming ARGB texture
// qualifies, and only with plain alpha blending. Any other source is left to SDL in render().
bool ResampledCopies::ownResampling(const Key& key) const {
    if (!software_ || !key.source || key.width <= 0 || key.height <= 0) return false;
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    return SDL_QueryTexture(key.source, &format, &access, nullptr, nullptr) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
           access == SDL_TEXTUREACCESS_STREAMING && SDL_GetTextureBlendMode(key.source, &blend) == 0 && blend == SDL_BLENDMODE_BLEND;
}

// Fills the target from its top left corner with one piece of the copy. `placed` is the box of the
// whole copy from placement(), and `area` is counted from that box's corner: render() passes 0, 0
// and the full size.
bool ResampledCopies::resample(const Key& key, const SDL_Rect& placed, const SDL_Rect& area, SDL_Texture* target) {
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(key.source, nullptr, &from, &fromPitch) != 0) return false;
    const SDL_Rect into{0, 0, area.w, area.h};
    const bool locked = SDL_LockTexture(target, &into, &to, &toPitch) == 0;
    if (locked) {
        const ResampleMap map({key.part, key.width, key.height, key.angle, key.center, key.flip, placed});
        // SDL's pitches are in bytes, while fill() steps through 32-bit pixels, hence the division
        // by 4.
        map.fill(static_cast<const std::uint32_t*>(from), fromPitch / 4, area, static_cast<std::uint32_t*>(to), toPitch / 4);
        SDL_UnlockTexture(target);
    }
    // Reached even when the target could not be locked, so the source is not left locked.
    SDL_UnlockTexture(key.source);
    return locked;
}

// Resamples just `area` of a copy, without storing it or counting its bytes. The result lies in
// the shared scratch texture, so it must be drawn before the next call overwrites it.
ResampledCopies::Copy ResampledCopies::part(const Key& key, SDL_Rect area) {
    if (area.w <= 0 || area.h <= 0) return {};
    // Sides round up to multiples of 64 and do not shrink: 100x30 makes a 128x64 texture, and
    // 90x70 after it makes 128x128.
    if (area.w > scratchW_ || area.h > scratchH_) {
        // Grown in steps, so that a copy growing a pixel a frame does not make a picture a frame.
        const int w = std::max(scratchW_, (area.w + 63) / 64 * 64), h = std::max(scratchH_, (area.h + 63) / 64 * 64);
        scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        // A failed creation records a size of 0, so the next call tries again.
        scratchW_ = scratch_ ? w : 0;
        scratchH_ = scratch_ ? h : 0;
        if (!scratch_) return {};
        SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_BLEND);
    }
    if (!resample(key, placement(key), area, scratch_.get())) return {};
    return {scratch_.get(), {0, 0, area.w, area.h}};
}

// Gives an empty Copy for a missing source, an empty size, a copy over the size limit or a failed
// render. None of these is recorded, so a later call tries afresh. The texture stays owned by
// kept_ and is valid until endFrame() drops it.
ResampledCopies::Copy ResampledCopies::get(const Key& key) {
    if (auto it = kept_.find(key); it != kept_.end()) {
        it->second.used = frame_;
        return {it->second.texture.get(), it->second.rect};
    }
    if (!key.source || key.width <= 0 || key.height <= 0) return {};
    if (!fits(key)) return {};
    Entry e;
    e.rect = placement(key);
    e.bytes = static_cast<std::size_t>(e.rect.w) * static_cast<std::size_t>(e.rect.h) * 4;
    if (!render(key, e)) return {};
    // Equal frames mark a copy as not yet reused; endFrame() gives those up first when over
    // budget.
    e.made = e.used = frame_;
    bytes_ += e.bytes;
    asked_.erase(key);
    const Entry& kept = kept_.emplace(key, std::move(e)).first->second;
    return {kept.texture.get(), kept.rect};
}

// Counts 4 bytes for each pixel of the placed box, so a turned copy also pays for its empty
// corners. Widening before the product keeps it from overflowing an int.
bool ResampledCopies::fits(const Key& key) {
    const SDL_Rect r = placement(key);
    return static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4 <= kLargestBytes;
}

// Returns the box the copy covers, relative to the top left of the unturned copy, so x and y may
// be negative. A 100x50 copy turned 90 degrees about (50, 25) spans x 25..75 and y -25..75; with
// the margin the box is x 23, y -27, 54 wide and 104 high. A flip without a turn also gets the
// margin.
SDL_Rect ResampledCopies::placement(const Key& key) {
    if (key.angle == 0 && key.flip == SDL_FLIP_NONE) return {0, 0, key.width, key.height};
    // Turned clockwise about the centre, as SDL turns it: the box of the corners.
    const double rad = key.angle * std::numbers::pi / 180.0, c = std::cos(rad), s = std::sin(rad);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0 * key.width, 0.0}, {0.0, 1.0 * key.height}, {1.0 * key.width, 1.0 * key.height}}) {
        const double dx = u - key.center.x, dy = v - key.center.y;
        const double x = key.center.x + c * dx - s * dy, y = key.center.y + s * dx + c * dy;
        x0 = first ? x : std::min(x0, x);
        y0 = first ? y : std::min(y0, y);
        x1 = first ? x : std::max(x1, x);
        y1 = first ? y : std::max(y1, y);
        first = false;
    }
    SDL_Rect r;
    r.x = static_cast<int>(std::floor(x0)) - kTurnMargin;
    r.y = static_cast<int>(std::floor(y0)) - kTurnMargin;
    r.w = static_cast<int>(std::ceil(x1)) + kTurnMargin - r.x;
    r.h = static_cast<int>(std::ceil(y1)) + kTurnMargin - r.y;
    return r;
}

// The part resampled by our own code, or drawn by SDL onto a cleared texture, as a straight
// copy (no tint, no blending): the tint and the blending are for the copy onto the screen. One
// made by SDL then comes out as SDL's own direct copy would.
bool ResampledCopies::render(const Key& key, Entry& e) {
    if (ownResampling(key)) {
        e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, e.rect.w, e.rect.h));
        return e.texture && resample(key, e.rect, {0, 0, e.rect.w, e.rect.h}, e.texture.get());
    }
    // A flip counts as turned because placement() gives it a margin too, which has to be cleared.
    const bool turned = key.angle != 0 || key.flip != SDL_FLIP_NONE;
    Uint32 format = 0;
    if (SDL_QueryTexture(key.source, &format, nullptr, nullptr, nullptr) != 0) return false;
    // A turned copy leaves corners empty: it needs room for alpha.
    if (turned) format = SDL_PIXELFORMAT_ARGB8888;
    e.texture.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, e.rect.w, e.rect.h));
    if (!e.texture) return false;

    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // The source belongs to others who draw with it, so its blend mode and tint are saved here and
    // put back after the copy.
    SDL_GetTextureBlendMode(key.source, &blend);
    SDL_GetTextureColorMod(key.source, &r, &g, &b);
    SDL_GetTextureAlphaMod(key.source, &a);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool made = SDL_SetRenderTarget(renderer_, e.texture.get()) == 0;
    if (made) {
        SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(key.source, 255, 255, 255);
        SDL_SetTextureAlphaMod(key.source, 255);
        if (turned) {
            // A new target's contents are undefined, so the margin and corners are cleared to
            // transparent. The straight copy below covers its whole texture and needs no clearing.
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            // Shifts the box's corner to 0, 0. With the box at (23, -27), the copy is placed at
            // (-23, 27) and its turned corners start 2 pixels in. The centre is relative to this
            // rectangle and needs no shift.
            const SDL_FRect at{static_cast<float>(-e.rect.x), static_cast<float>(-e.rect.y), static_cast<float>(key.width),
                               static_cast<float>(key.height)};
            made = SDL_RenderCopyExF(renderer_, key.source, &key.part, &at, key.angle, &key.center,
                                     static_cast<SDL_RendererFlip>(key.flip)) == 0;
        } else {
            made = SDL_RenderCopy(renderer_, key.source, &key.part, nullptr) == 0;
        }
        SDL_SetTextureBlendMode(key.source, blend);
        SDL_SetTextureColorMod(key.source, r, g, b);
        SDL_SetTextureAlphaMod(key.source, a);
    }
    // On the software renderer a blended copy moves to a texture our own blending can read.
    if (made && format == SDL_PIXELFORMAT_ARGB8888 && ReadableTextureAccess(renderer_) == SDL_TEXTUREACCESS_STREAMING) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(e.rect.w) * static_cast<std::size_t>(e.rect.h));
        TexturePtr readable(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, e.rect.w, e.rect.h));
        // Reads from the current render target, so this must come before the old target is
        // restored. If a step fails, the texture SDL drew into is kept.
        if (readable && SDL_RenderReadPixels(renderer_, nullptr, format, pixels.data(), e.rect.w * 4) == 0 &&
            SDL_UpdateTexture(readable.get(), nullptr, pixels.data(), e.rect.w * 4) == 0) {
            e.texture = std::move(readable);
        }
    }
    SDL_SetRenderTarget(renderer_, target);
    return made;
}

// True for a kept copy, or once the key is asked for again in a later frame. Asked twice in frame
// 10 it says false both times; in frame 11 it says true. A picture whose size changes each frame
// thus gives no reason to make a copy.
bool ResampledCopies::wanted(const Key& key) {
    if (kept_.find(key) != kept_.end()) return true;
    auto [it, first] = asked_.try_emplace(key, frame_);
    if (first || it->second == frame_) return false;
    it->second = frame_;
    return true;
}

ResampledCopies::Held ResampledCopies::keep(const Key& key) { return keep(key, Held{}); }

ResampledCopies::Held ResampledCopies::keep(const Key& key, Held held) {
    // A drop may have erased the entry behind the handle, so the pointer is followed only if
    // drops_ has not moved since. Otherwise the key is looked up again, and an empty handle means
    // there is no copy.
    if (held.entry && held.drops == drops_) {
        held.entry->used = frame_;
        return held;
    }
    auto it = kept_.find(key);
    if (it == kept_.end()) return {};
    it->second.used = frame_;
    return {&it->second, drops_};
}

void ResampledCopies::endFrame() {
    // Removals from kept_ go through here, so bytes_ stays the sum of the kept entries and older
    // handles are recognised as stale. Returning the next iterator lets the sweep go on.
    auto drop = [this](auto it) {
        bytes_ -= it->second.bytes;
        ++drops_;
        return kept_.erase(it);
    };
    // A copy goes some frames past its time, so that most frames look at none.
    if (frame_ % kSweepFrames == 0) {
        for (auto it = kept_.begin(); it != kept_.end();) {
            it = it->second.used + kKeepFrames < frame_ ? drop(it) : std::next(it);
        }
        // A key not asked for again within kSweepFrames is forgotten and starts over as new.
        std::erase_if(asked_, [this](const auto& kv) { return kv.second + kSweepFrames < frame_; });
    }
    if (bytes_ > kBudgetBytes) {
        // Drawn once before drawn again; among those alike, the least recently used.
        struct Age {
            bool reused;
            std::uint64_t used;
            const Key* key;
        };
        std::vector<Age> ages;
        for (const auto& [key, e] : kept_) {
            // Copies used in this frame are spared, even if bytes_ then stays above the budget.
            if (e.used != frame_) ages.push_back({e.used != e.made, e.used, &key});
        }
        std::sort(ages.begin(), ages.end(), [](const Age& x, const Age& y) { return x.reused != y.reused ? !x.reused : x.used < y.used; });
        std::vector<Key> doomed;
        std::size_t left = bytes_;
        for (const Age& age : ages) {
            if (left <= kBudgetBytes) break;
            left -= kept_.find(*age.key)->second.bytes;
            // Keys are copied because age.key points into the map entry that the drop erases.
            doomed.push_back(*age.key);
        }
        for (const Key& key : doomed) drop(kept_.find(key));
    }
    // Advanced last, so that frame_ above still means the frame just drawn.
    ++frame_;
}

}  // namespace platform
