// Our blending must give SDL's pixels to the bit: the renderer uses it in place of SDL's
// blits, and a frame drawn either way must look the same.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/soft_blend.hpp"

using platform::BlendRows;

namespace {

// One source pixel over one output pixel, by both blends, against the sums worked by hand.
struct Case {
    std::uint32_t src, dst;
    SDL_Color mod;
    std::uint32_t expected;  // visible channels only
};

std::uint32_t blendOne(const Case& c, int width) {
    // The pixel sits at every place of a row, so that the eight-wide (where the processor has
    // it), four-wide and one-wide paths all meet it.
    std::vector<std::uint32_t> src(static_cast<std::size_t>(width), c.src), dst(static_cast<std::size_t>(width), c.dst);
    const BlendRows rows{src.data(), width, dst.data(), width, width, 1};
    const bool plain = c.mod.r == 255 && c.mod.g == 255 && c.mod.b == 255 && c.mod.a == 255;
    if (plain) {
        platform::BlendPlain(rows);
    } else {
        platform::BlendModulated(rows, c.mod);
    }
    for (std::uint32_t px : dst) EXPECT_EQ(px & 0xffffffu, dst[0] & 0xffffffu);
    return dst[0] & 0xffffffu;
}

}  // namespace

TEST(SoftBlend, GivesTheSumsOfSdlsBlitsForEachKindOfPixel) {
    const SDL_Color white{255, 255, 255, 255};
    const Case cases[] = {
        {0x00ffffff, 0x00123456, white, 0x123456},                 // clear: the output stays
        {0xff102030, 0x00aabbcc, white, 0x102030},                 // opaque: copied
        {0x80ff0000, 0x000000ff, white, 0x7f007e},                 // half: 255*128>>8 = 127, 255*127>>8 = 126
        {0x01ffffff, 0x00000000, white, 0x000000},                 // nearly clear rounds down to nothing
        {0xfe000000, 0x00ffffff, white, 0x000000},                 // nearly opaque: 255*1>>8 = 0
        {0xffffffff, 0x00000000, {255, 255, 255, 128}, 0x808080},  // alpha mod: 255*128/255 = 128
        {0xff808080, 0x00000000, {255, 0, 128, 255}, 0x800040},    // colour mod, opaque
        {0x80ffffff, 0x00ffffff, {255, 255, 255, 254}, 0xffffff},  // 127 + 128*255/255 = 255
        {0xffffffff, 0x00336699, {0, 0, 0, 0}, 0x336699},          // modulated to clear
    };
    for (const Case& c : cases) {
        for (int width : {1, 4, 7, 8, 13}) {
            const std::uint32_t got = blendOne(c, width);
            EXPECT_EQ(got, c.expected) << std::hex << "src " << c.src << " dst " << c.dst << " width " << std::dec << width;
        }
    }
}

TEST(SoftBlend, MatchesTheLoadedSdlOnEveryAlphaAndRefusesOtherLayouts) {
    ASSERT_EQ(SDL_Init(0), 0);
    EXPECT_TRUE(platform::BlendMatchesSdl(SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(platform::BlendMatchesSdl(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(platform::BlendMatchesSdl(SDL_PIXELFORMAT_BGR888));
    EXPECT_FALSE(platform::BlendMatchesSdl(SDL_PIXELFORMAT_RGB565));
    SDL_Quit();
}
