#include "platform/sdl/sprite_cache.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/net/picture.hpp"

namespace platform {

const content::SpriteInfo* ShippedArt::find(std::string_view name) const {
    if (const content::SpriteInfo* info = content::FindSprite(name)) return info;
    const engine::PictureStore::Entry* e = engine::PictureStore::find(name);
    if (!e || !e->picture) return nullptr;
    auto it = web_.find(name);
    if (it == web_.end()) {
        content::SpriteInfo info{std::string(name), e->picture->width / e->pixelsPerUnit,
                                 e->picture->height / e->pixelsPerUnit, e->pivotX, e->pivotY};
        it = web_.emplace(std::string(name), std::move(info)).first;
    }
    return &it->second;
}

content::ArtImage ShippedArt::paint(std::string_view name, float pixelsPerUnit) const {
    if (content::FindSprite(name)) return content::PaintSprite(name, pixelsPerUnit, options_);
    content::ArtImage out;
    const engine::PictureStore::Entry* e = engine::PictureStore::find(name);
    if (!e || !e->picture) return out;
    // A downloaded picture has the pixels it came with, whatever the density.
    const engine::Picture& p = *e->picture;
    out.width = p.width;
    out.height = p.height;
    out.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint8_t* c = &p.rgba[i * 4];
        const std::uint32_t a = c[3];
        auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
        out.pixels[i] = (a << 24) | (pre(c[0]) << 16) | (pre(c[1]) << 8) | pre(c[2]);
    }
    return out;
}

std::vector<std::string> ShippedArt::names() const {
    std::vector<std::string> out;
    for (const auto& info : content::ArtCatalogue()) out.push_back(info.name);
    return out;
}

void Unpremultiply(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (channel((p >> 16) & 255) << 16) | (channel((p >> 8) & 255) << 8) | channel(p & 255);
    }
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::unique_ptr<SpriteSource> source)
    : renderer_(renderer), source_(std::move(source)), warmList_(source_->names()) {}

void SpriteCache::setPixelsPerUnit(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return;
    if (pixelsPerUnit != pixelsPerUnit_) {
        pixelsPerUnit_ = pixelsPerUnit;
        // With nothing painted yet there is nothing to keep showing.
        settled_ = textures_.empty() ? kSettleFrames : 0;
        warmNext_ = 0;
    } else if (settled_ < kSettleFrames) {
        ++settled_;
    }
}

const SpriteCache::Sprite* SpriteCache::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        return stale(it->second) ? &paint(*it->second.sprite.info).sprite : &it->second.sprite;
    }
    const content::SpriteInfo* info = source_->find(name);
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
        const std::string& name = warmList_[warmNext_++];
        if (auto it = textures_.find(name); it != textures_.end() && !stale(it->second)) continue;
        if (const content::SpriteInfo* info = source_->find(name)) {
            paint(*info);
            return true;
        }
    }
    return false;
}

SpriteCache::Entry& SpriteCache::paint(const content::SpriteInfo& info) {
    Entry entry;
    entry.sprite.info = &info;
    entry.pixelsPerUnit = pixelsPerUnit_;
    content::ArtImage image = source_->paint(info.name, pixelsPerUnit_);
    if (image.width > 0 && image.height > 0 &&
        image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        entry.sprite.opaque = std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return (p >> 24) == 255; });
        Unpremultiply(image.pixels);
        entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
        if (entry.texture) {
            SDL_UpdateTexture(entry.texture.get(), nullptr, image.pixels.data(), image.width * 4);
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        } else {
            engine::logMessage("cannot make a texture for \"" + info.name + "\": " + SDL_GetError());
        }
    }
    entry.sprite.texture = entry.texture.get();
    return textures_.insert_or_assign(info.name, std::move(entry)).first->second;
}

}  // namespace platform
