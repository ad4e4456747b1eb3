#include "platform/sdl/dirty_region.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// More rectangles than this cost more in walks over the items than they save in pixels.
constexpr std::size_t kMaxBoxes = 12;
// Far enough outside any output, near enough to stay an int.
constexpr float kFar = 1e6f;

}  // namespace

void PixelBox::add(const PixelBox& o) {
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

void PixelBox::addFloat(float ax, float ay, float bx, float by, int margin) {
    auto lo = [margin](float v) { return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar))) - margin; };
    auto hi = [margin](float v) { return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar))) + margin; };
    add(PixelBox{lo(std::min(ax, bx)), lo(std::min(ay, by)), hi(std::max(ax, bx)), hi(std::max(ay, by))});
}

void DirtyRegion::add(const PixelBox& box) {
    if (box.empty()) return;
    for (const PixelBox& b : boxes_) {
        if (b.contains(box)) return;
    }
    boxes_.push_back(box);
    mergeFrom(boxes_.size() - 1);
}

// Rectangle i may now overlap others: they become one, until no two overlap.
void DirtyRegion::mergeFrom(std::size_t i) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t j = 0; j < boxes_.size(); ++j) {
            if (j == i || !boxes_[i].overlaps(boxes_[j])) continue;
            boxes_[i].add(boxes_[j]);
            boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(j));
            if (j < i) --i;
            merged = true;
            break;
        }
    }
    if (boxes_.size() > kMaxBoxes) {
        PixelBox all;
        for (const PixelBox& b : boxes_) all.add(b);
        boxes_.assign(1, all);
    }
}

bool DirtyRegion::holdWhole(const PixelBox& box) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i].overlaps(box) && !boxes_[i].contains(box)) {
            boxes_[i].add(box);
            mergeFrom(i);
            return true;
        }
    }
    return false;
}

long DirtyRegion::area() const {
    long a = 0;
    for (const PixelBox& b : boxes_) a += b.area();
    return a;
}

}  // namespace platform
