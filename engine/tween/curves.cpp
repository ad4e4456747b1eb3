/*
 * Turns a fraction of time into eased progress, and progress along a path into a point. ease()
 * picks a closed formula and does not clamp its input, while catmullRom() clamps u before it picks
 * a segment. Neither keeps anything between calls, so they can be used in any order.
 */
#include "engine/tween/curves.hpp"

#include "engine/core/math.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;

// Each later arc moves t to its own middle and adds the height of its dip, so that the arcs meet
// at 1: t = 0.5 becomes about -0.045 and gives 0.016 + 0.75 = 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ease(Ease e, float t) {
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float s = t - 1;
        return s * s * s + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        const float s = 2 * t - 2;
        return 0.5f * s * s * s + 1;
    }
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float s = t - 1;
        return 1 + (kBack + 1) * s * s * s + kBack * s * s;
    }
    case Ease::OutBounce: return outBounce(t);
    case Ease::OutElastic:
        if (t <= 0) return 0;
        // The formula alone would give about 1.0005 at t = 1.
        if (t >= 1) return 1;
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

Vec3 catmullRom(std::span<const Vec3> points, float u) {
    const std::size_t n = points.size();
    if (n == 0) return {};
    if (n == 1) return points[0];
    const float s = clamp01(u) * static_cast<float>(n - 1);
    // At u = 1 the whole part of s is one segment too far: with 4 points s is 3, seg is held at 2
    // and t becomes 1, which is the last point.
    const std::size_t seg = std::min(static_cast<std::size_t>(s), n - 2);
    const float t = s - static_cast<float>(seg);
    const Vec3 p1 = points[seg];
    const Vec3 p2 = points[seg + 1];
    const Vec3 p0 = seg > 0 ? points[seg - 1] : p1 * 2 - p2;
    const Vec3 p3 = seg + 2 < n ? points[seg + 2] : p2 * 2 - p1;
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace engine
