/*
 * Paints three full-screen pictures back to front: a base fill first, then light and scattered
 * details, with the nearest layers last. Each painter seeds its own Scatter and takes every random
 * position and size from that one sequence. Adding, removing or reordering a draw therefore moves
 * all the random details painted after it, not just the one that was changed.
 */
#include <cmath>
#include <cstdint>

#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// Full-screen backgrounds, 6 x 10 units: the play field's twilight sky, the sunny home screen
// and the meadow of the level map (which repeats seamlessly from top to bottom).
namespace content::art {
namespace {

// Fixed-seed generator so the scattered details are the same on every run.
struct Scatter {
    // The whole state of the generator: a painter that starts from the same seed and makes the
    // same calls gets the same picture.
    std::uint32_t state;
    // Unsigned wrap-around is the generator's modulus. The low 8 bits are dropped because they
    // repeat soonest, and the other 24 are divided by 2^24, giving a value from 0 up to but not
    // including 1. Seed 7 becomes 1025555898, whose upper bits are 4006077, so the first result is
    // about 0.2388.
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

// Joins 49 points along a sine into a ridge and closes it along the bottom edge. The sine is
// mapped to 0..1, so the ridge stays between base - amp and base: the first hills of the game sky,
// with base 8.6 and amp 0.5, run between 8.1 and 8.6. waves counts full periods over the width,
// and phase is in radians.
void hills(cairo_t* cr, double w, double h, double base, double amp, double waves, double phase,
           Rgb top, Rgb bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 48; ++i) {
        const double x = w * i / 48.0;
        cairo_line_to(cr, x, base - amp * (0.5 + 0.5 * std::sin(phase + x / w * waves * 2 * kPi)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillLinear(cr, 0, base - amp, 0, h, {{0, top}, {1, bottom}});
    cairo_new_path(cr);
}

// Takes the generator by reference, so it goes on with the caller's sequence and uses three
// numbers a disc. The discs get stronger towards the rim: with alpha 0.06 the centre has 0.018,
// the rim 0.06 and the small highlight 0.12.
void bokeh(cairo_t* cr, Scatter& rnd, int count, double w, double h, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(0.15, 0.6);
        cairo_new_path(cr);
        circle(cr, x, y, r);
        fillRadial(cr, x - r * 0.3, y - r * 0.3, 0, x, y, r,
                   {{0, kWhite, alpha * 0.3}, {0.8, kWhite, alpha * 0.6}, {1, kWhite, alpha}});
        cairo_new_path(cr);
        ellipse(cr, x - r * 0.35, y - r * 0.45, r * 0.28, r * 0.14, -0.5);
        fillColor(cr, kWhite, alpha * 2);
        cairo_new_path(cr);
    }
}

void gameBackground(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_rectangle(cr, 0, 0, w, h);
    fillLinear(
        cr, 0, 0, 0, h,
        {{0, hex(0x34449e)}, {0.45, hex(0x5d6cc8)}, {0.8, hex(0x8d86d8)}, {1, hex(0xa48fd6)}});
    cairo_new_path(cr);
    // Soft light falling from the top.
    for (int i = 0; i < 5; ++i) {
        // Each beam leans to the right and widens from 0.5 units at the top to 0.9 at its foot.
        // All five share the fill after the loop, which fades to nothing at exactly the height
        // where they end.
        const double x = w * (0.1 + i * 0.22);
        cairo_move_to(cr, x - 0.25, 0);
        cairo_line_to(cr, x + 0.25, 0);
        cairo_line_to(cr, x + 1.2 + i * 0.1, h * 0.75);
        cairo_line_to(cr, x + 0.3 + i * 0.1, h * 0.75);
        cairo_close_path(cr);
    }
    fillLinear(cr, 0, 0, 0, h * 0.75, {{0, kWhite, 0.07}, {1, kWhite, 0}});
    cairo_new_path(cr);
    Scatter rnd{7};
    for (int i = 0; i < 40; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h * 0.7), s = rnd.range(0.04, 0.12);
        sparkle(cr, x, y, s, kWhite, rnd.range(0.2, 0.55));
    }
    bokeh(cr, rnd, 14, w, h * 0.85, 0.06);
    // The far ridge comes first so that the lower, darker one, between 8.85 and 9.2, covers its
    // foot.
    hills(cr, w, h, h * 0.86, 0.5, 1.2, 0.5, hex(0x7a6cc8), hex(0x5a4aa8));
    hills(cr, w, h, h * 0.92, 0.35, 1.7, 2.0, hex(0x5e50b0), hex(0x3a2c80));
}

void homeBackground(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_rectangle(cr, 0, 0, w, h);
    fillLinear(
        cr, 0, 0, 0, h,
        {{0, hex(0x49b8f5)}, {0.5, hex(0x9fe0ff)}, {0.75, hex(0xffe6f2)}, {1, hex(0xffd6e0)}});
    cairo_new_path(cr);
    // Sun glow with slow rays.
    const double sx = w * 0.78, sy = h * 0.12;
    // Twelve wedges, one every 30 degrees, meet in the sun's centre. The fill fades out over 6
    // units, the length of the rays, so their cut ends do not show.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + std::cos(a - 0.12) * 6, sy + std::sin(a - 0.12) * 6);
        cairo_line_to(cr, sx + std::cos(a + 0.12) * 6, sy + std::sin(a + 0.12) * 6);
        cairo_close_path(cr);
    }
    fillRadial(cr, sx, sy, 0, sx, sy, 6, {{0, kWhite, 0.3}, {1, kWhite, 0}});
    cairo_new_path(cr);
    circle(cr, sx, sy, 1.6);
    fillRadial(cr, sx, sy, 0, sx, sy, 1.6,
               {{0, hex(0xfff6c0), 0.95}, {0.35, hex(0xffe680), 0.6}, {1, hex(0xffe680), 0}});
    cairo_new_path(cr);
    static constexpr double clouds[][3] = {
        {1.0, 1.6, 0.75}, {4.6, 3.2, 0.6}, {1.8, 4.6, 0.5}, {5.2, 5.9, 0.45}};
    // The entries are x, y and size. The clouds are filled after the loop with one gradient from y
    // 1 to 6.5, so the higher ones are whiter.
    for (const auto& c : clouds) {
        ellipse(cr, c[0], c[1] + c[2] * 0.3, c[2] * 1.4, c[2] * 0.45);
        cloudPath(cr, c[0], c[1], c[2]);
    }
    softShadow(cr, 0.12, hex(0x5a7ab8), 0.3, 0, 0.08);
    fillLinear(cr, 0, 1, 0, 6.5, {{0, kWhite}, {1, hex(0xf4f0ff)}});
    cairo_new_path(cr);
    Scatter rnd{11};
    for (int i = 0; i < 10; ++i) {
        const double x = rnd.range(0.2, w - 0.2), y = rnd.range(2.0, h * 0.72);
        const double r = rnd.range(0.12, 0.3);
        // Clip first so the group is only as large as the bubble.
        cairo_save(cr);
        cairo_rectangle(cr, x - r * 1.1, y - r * 1.1, r * 2.2, r * 2.2);
        cairo_clip(cr);
        // The bubble is painted opaque into a group and then blended once at 0.55. Painting its
        // layers translucent one by one would let them show through each other.
        cairo_push_group(cr);
        colorBubble(cr, x, y, r, i % kColorCount, false);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.55);
        cairo_restore(cr);
    }
    // Painted after the bubbles, whose centres reach down to y 7.2, so the hills cover those that
    // hang low.
    hills(cr, w, h, h * 0.8, 0.7, 0.9, 1.0, hex(0x9ee870), hex(0x5cbf4a));
    hills(cr, w, h, h * 0.88, 0.5, 1.4, 3.0, hex(0x6fd35a), hex(0x3c9a3a));
    // Flowers start at y 9.0, below the lowest point of the near ridge at 8.8, so they all stand
    // on grass.
    for (int i = 0; i < 30; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(h * 0.9, h - 0.1);
        circle(cr, x, y, 0.05);
        fillColor(cr, i % 2 ? hex(0xffe066) : kWhite, 0.9);
        cairo_new_path(cr);
    }
}

// Three overlapping circles form one path that is stroked before it is filled. The fill hides the
// inner half of the stroke and the lines where the circles cross, leaving an outer rim of r *
// 0.06.
void bush(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    circle(cr, x - r * 0.5, y, r * 0.6);
    circle(cr, x + r * 0.5, y + r * 0.05, r * 0.55);
    circle(cr, x, y - r * 0.35, r * 0.65);
    softShadow(cr, r * 0.3, hex(0x1a5a20), 0.45, 0, r * 0.25);
    strokeKeep(cr, r * 0.12, hex(0x2c7a2a));
    fillLinear(cr, 0, y - r, 0, y + r * 0.6, {{0, hex(0x8ee86a)}, {1, hex(0x3fa83a)}});
    cairo_new_path(cr);
    circle(cr, x - r * 0.15, y - r * 0.6, r * 0.2);
    fillColor(cr, kWhite, 0.3);
    cairo_new_path(cr);
}

void mapBackground(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_rectangle(cr, 0, 0, w, h);
    fillColor(cr, hex(0x86d46a));
    cairo_new_path(cr);
    Scatter rnd{23};
    // Every detail is drawn again one height up and down so the picture tiles vertically.
    for (int i = 0; i < 9; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), rx = rnd.range(0.6, 1.4);
        for (double o : {-h, 0.0, h}) ellipse(cr, x, y + o, rx, rx * 0.5, rnd.range(-0.3, 0.3));
    }
    // One fill for all patches, so where two overlap the translucent colour is not laid on twice.
    fillColor(cr, hex(0xa6e482), 0.6);
    cairo_new_path(cr);
    for (int i = 0; i < 60; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h);
        for (double o : {-h, 0.0, h}) {
            cairo_move_to(cr, x - 0.05, y + o);
            cairo_line_to(cr, x, y + o - 0.1);
            cairo_line_to(cr, x + 0.05, y + o);
        }
    }
    outline(cr, 0.025, hex(0x5aae48), 0.8);
    for (int i = 0; i < 7; ++i) {
        // Bushes alternate between the left and right margins, with centres at 0.2 to 0.9 or 5.1
        // to 5.8, which leaves the middle open. Either branch takes one number from the generator.
        const double x = (i % 2 == 0) ? rnd.range(0.2, 0.9) : rnd.range(w - 0.9, w - 0.2);
        const double y = rnd.range(0, h), r = rnd.range(0.3, 0.45);
        // A bush at y 9.9 is also drawn at -0.1, so the part cut off at the bottom edge reappears
        // at the top.
        for (double o : {-h, 0.0, h}) bush(cr, x, y + o, r);
    }
    static constexpr Rgb petals[] = {hex(0xffffff), hex(0xffe066), hex(0xff8fb8)};
    for (int i = 0; i < 40; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h);
        const Rgb c = petals[i % 3];
        for (double o : {-h, 0.0, h}) {
            // Five petals, 72 degrees apart, are filled together; the centre dot follows so that
            // it covers their inner ends.
            for (int p = 0; p < 5; ++p) {
                const double a = p * 2 * kPi / 5;
                circle(cr, x + std::cos(a) * 0.045, y + o + std::sin(a) * 0.045, 0.035);
            }
            fillColor(cr, c);
            cairo_new_path(cr);
            circle(cr, x, y + o, 0.03);
            fillColor(cr, hex(0xffb020));
            cairo_new_path(cr);
        }
    }
}

}  // namespace

// The sizes given here reach the painters as k.w and k.h, from which the hills and most positions
// are worked out.
void addBackgroundSprites(SpriteList& list) {
    addSprite(list, "bg/game", 6.0f, 10.0f, gameBackground);
    addSprite(list, "bg/home", 6.0f, 10.0f, homeBackground);
    addSprite(list, "bg/map", 6.0f, 10.0f, mapBackground);
}

}  // namespace content::art
