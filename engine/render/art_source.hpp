#pragma once
// Where a renderer's pictures come from: a catalogue of named sprites, each painted on demand
// at a given pixel density. The game's own art is one; tests bring their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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

class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    // Null for a name the catalogue does not know.
    virtual const SpriteInfo* find(std::string_view name) const = 0;
    // An empty image for a name the catalogue does not know.
    virtual ArtImage paint(std::string_view name, float pixelsPerUnit) const = 0;
    virtual std::vector<std::string> names() const = 0;
    // Makes a later paint() of the picture cheap where the source keeps painted pictures
    // (on disk, say); false when it keeps none, so a caller wanting it ready keeps it itself.
    virtual bool prepare(std::string_view, float) const { return false; }
};

}  // namespace engine
