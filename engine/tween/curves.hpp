#pragma once
// Easing functions and the Catmull-Rom path that tweens use. Every ease maps 0 to 0 and 1 to 1;
// the back and elastic ones overshoot in between.

#include <span>

#include "engine/core/math.hpp"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

float ease(Ease e, float t);

// A point on the uniform Catmull-Rom curve through every point, first to last; u in [0, 1]
// spends equal time on each segment, so point i is reached at u = i / (n - 1). The ends use
// mirrored control points, which keeps the curve from overshooting its first and last points.
Vec3 catmullRom(std::span<const Vec3> points, float u);

}  // namespace engine
