#pragma once
// The part of the output that a frame must draw again: the places of what changed, appeared
// or went since the frame before, as a few disjoint rectangles. A picture that the renderer
// does not copy pixel for pixel (scaled, turned, a fan) comes out differently when clipped
// through its middle, so a rectangle that cuts one grows to hold it whole.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

// Output pixels, [x0, x1) by [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool overlaps(const PixelBox& o) const { return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const PixelBox& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
    void add(const PixelBox& o);
    // Grown outwards to whole pixels around a float rectangle, with a margin for filtering.
    void addFloat(float ax, float ay, float bx, float by, int margin);
    SDL_Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

class DirtyRegion {
public:
    void clear() { boxes_.clear(); }
    void add(const PixelBox& box);
    // Grows the rectangles that cut `box` to hold it whole; true if any grew.
    bool holdWhole(const PixelBox& box);
    long area() const;
    bool empty() const { return boxes_.empty(); }
    const std::vector<PixelBox>& boxes() const { return boxes_; }

private:
    void mergeFrom(std::size_t i);
    std::vector<PixelBox> boxes_;
};

}  // namespace platform
