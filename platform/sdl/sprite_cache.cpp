/*
 * Turns catalogue pictures into SDL textures on demand and keeps them by name. A miss or an
 * outdated density goes through paint(), which takes a read-ahead picture or has the source paint
 * one, converts it to straight alpha and uploads it. setPixelsPerUnit() advances the frame counter
 * that stamps each use and times each release, so it has to run once per frame, ahead of that
 * frame's lookups.
 */
#include "platform/sdl/sprite_cache.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/net/picture.hpp"
#include "platform/sdl/soft_canvas.hpp"

namespace platform {

void Unpremultiply(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        // Clear pixels lose any leftover colour here, and the division by alpha below never sees
        // zero.
        if (a == 0) {
            p = 0;
            continue;
        }
        // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The cap catches a colour larger than its alpha, which would otherwise spill into the
        // next channel.
        auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (channel((p >> 16) & 255) << 16) | (channel((p >> 8) & 255) << 8) | channel(p & 255);
    }
}

PreparedPicture PreparePicture(engine::ArtImage premultiplied) {
    PreparedPicture p{std::move(premultiplied), false};
    engine::ArtImage& image = p.image;
    // A size that disagrees with the pixel count yields an empty picture, whose zero width makes
    // paint() skip the texture.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return {};
    }
    p.opaque = std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t px) { return (px >> 24) == 255; });
    Unpremultiply(image.pixels);
    return p;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::unique_ptr<engine::SpriteSource> source)
    : renderer_(renderer), source_(std::move(source)), warmList_(source_->names()) {}

// Sprite pointers handed out by get() before this call are dead afterwards, since their entries
// are destroyed.
void SpriteCache::setSource(std::unique_ptr<engine::SpriteSource> source) {
    source_ = std::move(source);
    textures_.clear();
    readAhead_.clear();
    unknown_.clear();
    warmList_ = source_->names();
    warmNext_ = 0;
    // Pictures on the screen now are the old source's: the next frame is drawn again whole.
    ++generation_;
}

// Repeats the release tests of setPixelsPerUnit() for frame_ + 1, so the two must change together.
// The first periodic release falls on frame 210: 180 is a multiple of 30 but not above
// kUnusedFrames.
bool SpriteCache::releasesNext() const {
    const std::uint64_t next = frame_ + 1;
    return next == sweepAt_ || (next % kSweepFrames == 0 && next > kUnusedFrames);
}

void SpriteCache::keepShown(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) it->second.usedAt = frame_;
}

void SpriteCache::setPixelsPerUnit(float pixelsPerUnit) {
    ++frame_;
    if (frame_ == sweepAt_) {
        release(sceneFrame_);
    } else if (frame_ % kSweepFrames == 0 && frame_ > kUnusedFrames) {
        release(frame_ - kUnusedFrames);
    }
    // Written as a negation so that NaN is refused too; the frame has been counted by then.
    if (!(pixelsPerUnit > 0)) return;
    if (pixelsPerUnit != pixelsPerUnit_) {
        // Zero restarts the wait: stale() stays false until twelve further frames report the same
        // density.
        pixelsPerUnit_ = pixelsPerUnit;
        // With nothing painted yet there is nothing to keep showing.
        settled_ = textures_.empty() ? kSettleFrames : 0;
        warmNext_ = 0;
    } else if (settled_ < kSettleFrames && ++settled_ == kSettleFrames) {
        ++generation_;
    }
}

void SpriteCache::setScene(const std::string& name) {
    if (name == scene_) return;
    scene_ = name;
    // A change in frame 100 makes frame 102 release kept textures last used before 100; those
    // drawn in 100 itself survive.
    sceneFrame_ = frame_;
    sweepAt_ = frame_ + kSceneFrames;
}

void SpriteCache::giveReadAhead(std::string name, float pixelsPerUnit, PreparedPicture picture) {
    readAhead_.insert_or_assign(std::move(name), ReadAhead{pixelsPerUnit, std::move(picture)});
}

void SpriteCache::release(std::uint64_t unusedSince) {
    readAhead_.clear();
    // Only what the source keeps: drawn again, it comes back the same and cheaply.
    std::erase_if(textures_, [unusedSince](const auto& entry) { return entry.second.kept && entry.second.usedAt < unusedSince; });
}

const SpriteCache::Sprite* SpriteCache::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        // Repainting assigns into the same map entry, so the reference stays good for the stamp
        // below.
        Entry& e = stale(it->second) ? paint(*it->second.sprite.info) : it->second;
        e.usedAt = frame_;
        return &e.sprite;
    }
    const engine::SpriteInfo* info = source_->find(name);
    if (!info) {
        if (unknown_.find(name) == unknown_.end()) {
            unknown_.emplace(name);
            engine::logMessage("no sprite named \"" + std::string(name) + "\" in the art catalogue");
        }
        return nullptr;
    }
    return &paint(*info).sprite;
}

bool SpriteCache::warmUpOne() {
    if (settled_ < kSettleFrames) return false;
    while (warmNext_ < warmList_.size()) {
        // The cursor moves on before the work, so a picture that fails to paint is not retried
        // endlessly.
        const std::string& name = warmList_[warmNext_++];
        if (auto it = textures_.find(name); it != textures_.end() && !stale(it->second)) continue;
        if (const engine::SpriteInfo* info = source_->find(name)) {
            if (!source_->prepare(name, pixelsPerUnit_)) paint(*info);
            return true;
        }
    }
    return false;
}

SpriteCache::Entry& SpriteCache::paint(const engine::SpriteInfo& info) {
    Entry entry;
    entry.sprite.info = &info;
    entry.pixelsPerUnit = pixelsPerUnit_;
    entry.usedAt = frame_;
    entry.kept = source_->prepare(info.name, pixelsPerUnit_);
    PreparedPicture picture;
    // Densities must match exactly; a picture read for another one stays until release() clears
    // it.
    if (auto ahead = readAhead_.find(info.name); ahead != readAhead_.end() && ahead->second.pixelsPerUnit == pixelsPerUnit_) {
        picture = std::move(ahead->second.picture);
        readAhead_.erase(ahead);
    } else {
        picture = PreparePicture(source_->paint(info.name, pixelsPerUnit_));
    }
    const engine::ArtImage& image = picture.image;
    if (image.width > 0) {
        entry.sprite.opaque = picture.opaque;
        // Opaque pictures in the screen's own format copy without conversion.
        const Uint32 format = entry.sprite.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
        // Our own code may copy them, and reads their pixels.
        const SDL_TextureAccess access = ReadableTextureAccess(renderer_);
        entry.texture.reset(SDL_CreateTexture(renderer_, format, access, image.width, image.height));
        if (entry.texture) {
            // Both formats take four bytes per pixel, so one row length serves either.
            SDL_UpdateTexture(entry.texture.get(), nullptr, image.pixels.data(), image.width * 4);
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        } else {
            engine::logMessage("cannot make a texture for \"" + info.name + "\": " + SDL_GetError());
        }
    }
    entry.sprite.texture = entry.texture.get();
    // An empty or failed picture is stored as well, with a null texture, which keeps get() from
    // painting it again every frame.
    return textures_.insert_or_assign(info.name, std::move(entry)).first->second;
}

}  // namespace platform
