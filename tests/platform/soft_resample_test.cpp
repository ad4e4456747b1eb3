// Pictures resampled by our own code: where each output pixel lands in the picture, exactly at
// whole turns and mirrors; any part of a copy as that part of the whole; no dark rim where a
// picture meets its clear pixels; and the wide steps giving the pixels of the one-at-a-time way.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/soft_resample.hpp"

using platform::ResampleMap;
using platform::ResampleShape;

namespace {

constexpr int kW = 23, kH = 17;

// Opaque, every pixel its own colour, with a clear hole; or, with `soft`, every alpha too.
std::vector<std::uint32_t> picture(bool soft) {
    std::vector<std::uint32_t> px(kW * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            std::uint32_t a = soft ? static_cast<std::uint32_t>((x * 37 + y * 11) % 256) : 255u;
            if (!soft && x >= 9 && x < 13 && y >= 6 && y < 9) a = 0;
            const std::uint32_t rgb = static_cast<std::uint32_t>((x * 11) % 256) << 16 | static_cast<std::uint32_t>((y * 13) % 256) << 8 |
                                      static_cast<std::uint32_t>((x * y) % 256);
            px[static_cast<std::size_t>(y * kW + x)] = a == 0 ? 0 : (a << 24 | rgb);
        }
    }
    return px;
}

std::vector<std::uint32_t> fillWhole(const ResampleMap& map, const std::vector<std::uint32_t>& pic, int pitch = kW) {
    const SDL_Rect& p = map.placement();
    std::vector<std::uint32_t> out(static_cast<std::size_t>(p.w * p.h), 0xdeadbeefu);
    map.fill(pic.data(), pitch, {0, 0, p.w, p.h}, out.data(), p.w);
    return out;
}

struct Shape {
    const char* what;
    ResampleShape shape;
};

// Placements as the renderer gives them: the copy's own rectangle upright, the box of its
// turned corners with two pixels more about it otherwise.
const Shape kShapes[] = {
    {"enlarged", {{0, 0, kW, kH}, 61, 40, 0, {}, SDL_FLIP_NONE, {0, 0, 61, 40}}},
    {"a part, shrunk", {{3, 2, 15, 11}, 9, 7, 0, {}, SDL_FLIP_NONE, {0, 0, 9, 7}}},
    {"turned about its pivot", {{0, 0, kW, kH}, 50, 31, 27.5, {12.25f, 8.5f}, SDL_FLIP_NONE, {-17, -4, 59, 52}}},
    {"mirrored and turned back", {{0, 0, kW, kH}, 45, 30, -140, {22.5f, 15}, SDL_FLIP_VERTICAL, {-9, -9, 62, 55}}},
    {"mirrored, enlarged", {{0, 0, kW, kH}, 40, 30, 0, {20, 15}, SDL_FLIP_HORIZONTAL, {-2, -2, 44, 34}}},
};

TEST(SoftResample, WholeTurnsAndMirrorsAtTheirOwnSizeMovePixelsExactly) {
    const std::vector<std::uint32_t> pic = picture(false);
    // Mirrored across: output (i, j) shows (kW - 1 - i, j).
    const ResampleMap mirrored({{0, 0, kW, kH}, kW, kH, 0, {kW / 2.0f, kH / 2.0f}, SDL_FLIP_HORIZONTAL, {0, 0, kW, kH}});
    const std::vector<std::uint32_t> m = fillWhole(mirrored, pic);
    // A quarter turn clockwise of a square part about its middle, two pixels more about it:
    // output (i, j) shows (j - 2, side + 1 - i) of the part.
    const int side = 15;
    const ResampleMap turned({{4, 1, side, side}, side, side, 90, {side / 2.0f, side / 2.0f}, SDL_FLIP_NONE, {-2, -2, side + 4, side + 4}});
    const std::vector<std::uint32_t> t = fillWhole(turned, pic);
    int wrong = 0;
    for (int j = 0; j < kH; ++j) {
        for (int i = 0; i < kW; ++i) wrong += m[static_cast<std::size_t>(j * kW + i)] != pic[static_cast<std::size_t>(j * kW + kW - 1 - i)];
    }
    EXPECT_EQ(wrong, 0) << "mirrored";
    wrong = 0;
    int inside = 0;
    for (int j = 0; j < side + 4; ++j) {
        for (int i = 0; i < side + 4; ++i) {
            const int u = j - 2, v = side + 1 - i;
            const bool in = u >= 0 && u < side && v >= 0 && v < side;
            inside += in;
            const std::uint32_t want = in ? pic[static_cast<std::size_t>((1 + v) * kW + 4 + u)] : 0u;
            wrong += t[static_cast<std::size_t>(j * (side + 4) + i)] != want;
        }
    }
    EXPECT_EQ(inside, side * side);
    EXPECT_EQ(wrong, 0) << "turned a quarter";
}

TEST(SoftResample, AnyAreaComesOutAsThatAreaOfTheWholeCopyEitherWay) {
    const std::vector<std::uint32_t> pic = picture(true);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.what);
        const ResampleMap map(s.shape);
        const std::vector<std::uint32_t> whole = fillWhole(map, pic);
        const SDL_Rect& p = map.placement();
        std::size_t shown = 0;
        for (const std::uint32_t px : whole) shown += px != 0;
        ASSERT_GT(shown, whole.size() / 4) << "the copy shows little";
        // Areas of widths about eight, from odd places, a single pixel, and the last row (each
        // cut to the placement).
        const SDL_Rect areas[] = {{1, 1, p.w - 2, p.h - 2}, {3, 2, 7, 5}, {5, 4, 9, 3}, {0, 0, 1, 1},
                                  {p.w - 13, p.h / 2, 13, 4}, {p.w / 3, p.h - 1, p.w - p.w / 3, 1}};
        for (const bool wide : {true, false}) {
            ResampleMap::setWideSteps(wide);
            EXPECT_EQ(fillWhole(map, pic), whole) << (wide ? "" : "one pixel at a time");
            for (SDL_Rect a : areas) {
                const SDL_Rect all{0, 0, p.w, p.h};
                if (!SDL_IntersectRect(&a, &all, &a)) continue;
                std::vector<std::uint32_t> out(static_cast<std::size_t>(a.w * a.h));
                map.fill(pic.data(), kW, a, out.data(), a.w);
                int wrong = 0;
                for (int y = 0; y < a.h; ++y) {
                    for (int x = 0; x < a.w; ++x) {
                        wrong += out[static_cast<std::size_t>(y * a.w + x)] != whole[static_cast<std::size_t>((a.y + y) * p.w + a.x + x)];
                    }
                }
                EXPECT_EQ(wrong, 0) << "area " << a.x << "," << a.y << " " << a.w << "x" << a.h << (wide ? "" : ", one pixel at a time");
            }
        }
        ResampleMap::setWideSteps(true);
    }
}

TEST(SoftResample, ATransformGoneWrongDrawsNothing) {
    const std::vector<std::uint32_t> pic = picture(false);
    for (const double angle : {std::nan(""), 1e300}) {
        for (const int width : {kW, 1 << 30}) {
            const ResampleMap map({{0, 0, kW, kH}, width, kH, angle, {1e30f, 0}, SDL_FLIP_NONE, {0, 0, 16, 16}});
            for (const std::uint32_t px : fillWhole(map, pic)) ASSERT_EQ(px, 0u) << angle << ", " << width;
        }
    }
}

TEST(SoftResample, APictureMeetingItsClearPixelsKeepsItsColourToTheEdge) {
    // White, with a clear border of black, enlarged and turned: every pixel that shows at all
    // is white, however little of it shows.
    constexpr int n = 12;
    std::vector<std::uint32_t> pic(n * n, 0u);
    for (int y = 3; y < n - 3; ++y) {
        for (int x = 2; x < n - 4; ++x) pic[static_cast<std::size_t>(y * n + x)] = 0xffffffffu;
    }
    for (const double angle : {0.0, 33.0}) {
        const ResampleMap map({{0, 0, n, n}, 37, 37, angle, {18.5f, 18.5f}, SDL_FLIP_NONE, angle == 0 ? SDL_Rect{0, 0, 37, 37} : SDL_Rect{-10, -10, 57, 57}});
        int shown = 0, soft = 0, grey = 0;
        for (const std::uint32_t px : fillWhole(map, pic, n)) {
            const std::uint32_t a = px >> 24;
            shown += a > 0;
            soft += a > 0 && a < 255;
            grey += a > 0 && (px & 0xffffffu) != 0xffffffu;
        }
        EXPECT_GT(soft, 20) << angle << ": no soft edge to look at";
        EXPECT_GT(shown, 200) << angle;
        EXPECT_EQ(grey, 0) << angle << ": pixels darkened by the clear ones beside them";
    }
}

}  // namespace
