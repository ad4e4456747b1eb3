#pragma once
// The game's pictures, painted by our own code at start-up at the window's pixel density, so
// every sprite is crisp on any screen. Sizes are in world units (the camera shows 10 units
// over the window height).

#include <string_view>
#include <vector>

#include "engine/render/art_source.hpp"

namespace content {

struct ArtOptions {
    bool colorSymbols = true;  // colour-blind symbols on the five colours
};

using engine::ArtImage;
using engine::SpriteInfo;

const std::vector<SpriteInfo>& ArtCatalogue();
const SpriteInfo* FindSprite(std::string_view name);
// Paints one sprite at `pixelsPerUnit`; an unknown name gives an empty image.
ArtImage PaintSprite(std::string_view name, float pixelsPerUnit, const ArtOptions& options = {});

// Changes whenever the painting code (or the version of the libraries it paints with) does:
// the key under which painted pictures may be kept between runs.
const char* ArtRevision();

// The catalogue as a renderer's sprite source.
class ShippedArt : public engine::SpriteSource {
public:
    explicit ShippedArt(ArtOptions options = {}) : options_(options) {}
    const SpriteInfo* find(std::string_view name) const override { return FindSprite(name); }
    ArtImage paint(std::string_view name, float pixelsPerUnit) const override { return PaintSprite(name, pixelsPerUnit, options_); }
    std::vector<std::string> names() const override;

private:
    ArtOptions options_;
};

}  // namespace content
