/*
 * Puts the run-time pictures of PictureStore behind the sprite interface: both lookups ask the
 * base source first, so a name it knows hides a downloaded picture, and a name neither knows gives
 * a null pointer or an empty image.
 */
#include "engine/net/picture_sprites.hpp"

#include "engine/net/picture.hpp"

namespace engine {

const SpriteInfo* PictureSprites::find(std::string_view name) const {
    if (const SpriteInfo* info = base_->find(name)) return info;
    const PictureStore::Entry* e = PictureStore::find(name);
    if (!e || !e->picture) return nullptr;
    auto it = web_.find(name);
    if (it == web_.end()) {
        // World size is pixels over pixels per unit, so 200 pixels at 100 per unit make 2 units.
        SpriteInfo info{std::string(name), e->picture->width / e->pixelsPerUnit, e->picture->height / e->pixelsPerUnit,
                        e->pivotX, e->pivotY};
        it = web_.emplace(std::string(name), std::move(info)).first;
    }
    return &it->second;
}

ArtImage PictureSprites::paint(std::string_view name, float pixelsPerUnit) const {
    if (base_->find(name)) return base_->paint(name, pixelsPerUnit);
    ArtImage out;
    const PictureStore::Entry* e = PictureStore::find(name);
    if (!e || !e->picture) return out;
    // A downloaded picture has the pixels it came with, whatever the density.
    const Picture& p = *e->picture;
    out.width = p.width;
    out.height = p.height;
    out.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint8_t* c = &p.rgba[i * 4];
        const std::uint32_t a = c[3];
        // Premultiplies, rounding to the nearest: 201 at alpha 128 is 100.9 and gives (25728 +
        // 127) / 255 = 101.
        auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
        out.pixels[i] = (a << 24) | (pre(c[0]) << 16) | (pre(c[1]) << 8) | pre(c[2]);
    }
    return out;
}

}  // namespace engine
