#pragma once
// The game's pictures, painted by our own code at start-up at the window's pixel density, so
// every sprite is crisp on any screen. Sizes are in world units (the camera shows 10 units
// over the window height).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct ArtOptions {
    bool colorSymbols = true;  // colour-blind symbols on the five colours
};

// Premultiplied ARGB32, one native-endian uint32 per pixel, rows top to bottom.
struct ArtImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

struct SpriteInfo {
    std::string name;                    // e.g. "bubble/color0"
    float width = 0, height = 0;         // size in world units at scale 1
    float pivotX = 0.5f, pivotY = 0.5f;  // 0..1 from the left / bottom
};

const std::vector<SpriteInfo>& ArtCatalogue();
const SpriteInfo* FindSprite(std::string_view name);
// Paints one sprite at `pixelsPerUnit`; an unknown name gives an empty image.
ArtImage PaintSprite(std::string_view name, float pixelsPerUnit, const ArtOptions& options = {});

}  // namespace content
