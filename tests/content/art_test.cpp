/*
 * Checks the sprite catalogue and the painter that turns a catalogue name into pixels. Several
 * tests walk ArtCatalogue() itself, so a newly added sprite is covered without editing them, while
 * the required names, the bad inputs and the five colour bubbles are spelled out. PaintSprite
 * takes a name and a density in pixels per unit, and its pixels are read as 32-bit words with
 * alpha in the top byte and colour premultiplied by it. No state is shared between the tests.
 */
#include "content/art/art.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

namespace {

using content::ArtCatalogue;
using content::ArtImage;
using content::ArtOptions;
using content::FindSprite;
using content::PaintSprite;

// Mean straight (not premultiplied) colour of the visible pixels, 0..255 per channel.
std::array<double, 3> meanColor(const ArtImage& img) {
    double r = 0, g = 0, b = 0, weight = 0;
    for (std::uint32_t p : img.pixels) {
        const double a = (p >> 24) & 255;
        // Pixels below half opacity are left out: alpha 0 would divide by zero, and a small alpha
        // magnifies the rounding of the stored channels. Soft edges therefore do not pull the
        // mean.
        if (a < 128) continue;
        // Undoes the premultiplication: a stored red of 100 at alpha 200 comes back as 100 * 255 /
        // 200 = 127.5.
        r += ((p >> 16) & 255) * 255.0 / a;
        g += ((p >> 8) & 255) * 255.0 / a;
        b += (p & 255) * 255.0 / a;
        weight += 1;
    }
    // An image with no pixel at alpha 128 or more gives black instead of 0 / 0.
    if (weight == 0) return {0, 0, 0};
    return {r / weight, g / weight, b / weight};
}

double luminance(const std::array<double, 3>& c) {
    // Rec. 709 weights, which add up to 1, applied to the channels as stored without linearising
    // them. White gives 1 and pure green gives 0.7152.
    return (0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]) / 255.0;
}

bool hasVisiblePixel(const ArtImage& img) {
    // Any alpha above zero counts, a looser test than the cutoff of 128 in meanColor.
    for (std::uint32_t p : img.pixels)
        if ((p >> 24) != 0) return true;
    return false;
}

TEST(ArtCatalogue, NamesAreUniqueAndFound) {
    std::set<std::string> seen;
    for (const auto& info : ArtCatalogue()) {
        EXPECT_TRUE(seen.insert(info.name).second) << "duplicate " << info.name;
        const auto* found = FindSprite(info.name);
        // Has to be an ASSERT, because the next line dereferences the result.
        ASSERT_NE(found, nullptr) << info.name;
        EXPECT_EQ(found->name, info.name);
        EXPECT_GT(info.width, 0) << info.name;
        EXPECT_GT(info.height, 0) << info.name;
        EXPECT_GE(info.pivotX, 0) << info.name;
        EXPECT_LE(info.pivotX, 1) << info.name;
        EXPECT_GE(info.pivotY, 0) << info.name;
        EXPECT_LE(info.pivotY, 1) << info.name;
    }
    EXPECT_EQ(FindSprite("bubble/nothing"), nullptr);
}

// The pictures the game asks for by name.
TEST(ArtCatalogue, HoldsEveryPictureTheGameUses) {
    const char* required[] = {"bubble/color0",
                              "bubble/color1",
                              "bubble/color2",
                              "bubble/color3",
                              "bubble/color4",
                              "bubble/hidden",
                              "bubble/ice",
                              "bubble/ice_cracked",
                              "bubble/rock",
                              "bubble/transparent",
                              "bubble/fan",
                              "bubble/rainbow",
                              "bubble/same",
                              "bubble/fire",
                              "bubble/lightning",
                              "bubble/column",
                              "bubble/power",
                              "bubble/shield",
                              "bubble/x2",
                              "bubble/x4",
                              "bubble/x8",
                              "bubble/dragon0",
                              "bubble/dragon1",
                              "bubble/dragon2",
                              "bubble/dragon3",
                              "bubble/dragon4",
                              "bubble/captive_cover",
                              "bubble/captive_figure",
                              "bubble/part_left",
                              "bubble/part_right",
                              "bubble/part_bottom",
                              "bubble/hammer",
                              "launcher/base",
                              "launcher/character",
                              "launcher/swap_ring",
                              "guide/dot0",
                              "guide/dot4",
                              "guide/dot_white",
                              "slot/200",
                              "slot/500",
                              "slot/1000",
                              "bg/game",
                              "bg/home",
                              "bg/map",
                              "goal/top",
                              "goal/dragon",
                              "goal/rescue",
                              "goal/timer",
                              "hud/double_score",
                              "ui/star",
                              "ui/star_empty",
                              "ui/coin"};
    // EXPECT rather than ASSERT, so one run reports all the missing names.
    for (const char* name : required) EXPECT_NE(FindSprite(name), nullptr) << name;
}

TEST(ArtPaint, EverySpriteFillsItsSizeAtTwoDensities) {
    for (float ppu : {80.0f, 192.0f}) {
        for (const auto& info : ArtCatalogue()) {
            const ArtImage img = PaintSprite(info.name, ppu);
            // Sizes round to the nearest pixel: a width of 1.28 units is 102 pixels at 80 per unit
            // (102.4) and 246 at 192 (245.76).
            EXPECT_EQ(img.width, std::lround(info.width * ppu)) << info.name << " @" << ppu;
            EXPECT_EQ(img.height, std::lround(info.height * ppu)) << info.name << " @" << ppu;
            ASSERT_EQ(img.pixels.size(), static_cast<std::size_t>(img.width) * img.height)
                << info.name;
            EXPECT_TRUE(hasVisiblePixel(img)) << info.name << " @" << ppu << " is blank";
        }
    }
}

TEST(ArtPaint, UnknownNameOrBadDensityGivesEmptyImage) {
    // The first element names std::pair so that the list's type can be deduced; the plain braces
    // after it convert to that type. NAN needs its own case because it compares false with
    // everything, and 1e6f shows that a positive, finite density can also be refused.
    for (const auto& [name, ppu] : {std::pair{"no/such", 80.0f},
                                    {"", 80.0f},
                                    {"bubble/color0", 0.0f},
                                    {"bubble/color0", -5.0f},
                                    {"bubble/color0", NAN}, {"bubble/color0", 1e6f}}) {
        const ArtImage img = PaintSprite(name, ppu);
        EXPECT_EQ(img.width, 0) << name << " @" << ppu;
        EXPECT_EQ(img.height, 0);
        EXPECT_TRUE(img.pixels.empty());
    }
}

TEST(ArtPaint, ColorLooksDifferInHueAndBrightness) {
    // Painted with the symbols off, so the colours alone have to tell the bubbles apart.
    std::array<std::array<double, 3>, 5> mean{};
    for (int c = 0; c < 5; ++c)
        mean[c] = meanColor(PaintSprite("bubble/color" + std::to_string(c), 80, {false}));
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            // Straight-line distance in RGB with channels of 0..255, where black to white is about
            // 442.
            const double d = std::hypot(mean[a][0] - mean[b][0], mean[a][1] - mean[b][1],
                                        mean[a][2] - mean[b][2]);
            EXPECT_GT(d, 90) << "color" << a << " vs color" << b;
            // Two colours of different hue but like brightness fail here: luminances of 0.50 and
            // 0.55 are only 0.05 apart.
            EXPECT_GT(std::fabs(luminance(mean[a]) - luminance(mean[b])), 0.06)
                << "color" << a << " vs color" << b;
        }
}

TEST(ArtPaint, SymbolsChangeOnlyTheColorBubbles) {
    const ArtOptions on{true}, off{false};
    for (const auto& info : ArtCatalogue()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "bubble/column" does not pass it.
        const bool colorBubble = info.name.rfind("bubble/color", 0) == 0;
        const ArtImage a = PaintSprite(info.name, 80, on);
        const ArtImage b = PaintSprite(info.name, 80, off);
        if (colorBubble) {
            EXPECT_NE(a.pixels, b.pixels) << info.name << " shows no symbol";
        } else {
            EXPECT_EQ(a.pixels, b.pixels) << info.name << " depends on the symbol option";
        }
    }
}

TEST(ArtPaint, PaintingIsDeterministic) {
    for (const auto& info : ArtCatalogue()) {
        const ArtImage a = PaintSprite(info.name, 100);
        const ArtImage b = PaintSprite(info.name, 100);
        // Compared word for word with no tolerance, so any randomness in a painter has to start
        // from the same seed on each call.
        EXPECT_EQ(a.pixels, b.pixels) << info.name;
    }
}

}  // namespace
