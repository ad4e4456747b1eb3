/*
 * Builds the launcher from layered cairo shapes and registers the results as sprites. Coordinates
 * are mostly fixed numbers inside a canvas of known size, so a sprite's size in addLauncherSprites
 * and the numbers in its draw function must change together. Later shapes cover earlier ones,
 * which makes the order of drawing part of the picture. The seat position is shared by the cradle
 * drawing and by the base sprite's pivot, which keeps the two aligned.
 */
#include <cmath>
#include <string>

#include "content/art/creatures.hpp"
#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// The launcher at the bottom of the field, its mascot, the swap ring and the aiming dots.
namespace content::art {
namespace {

constexpr double kBaseW = 1.4, kBaseH = 1.1;
// Measured from the top left with y running down. The pivot is counted from the bottom instead, so
// addLauncherSprites flips it: 1 - 0.42 / 1.1 is about 0.62.
constexpr double kSeatX = 0.7, kSeatY = 0.42;  // where the loaded bubble sits

void wheel(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    softShadow(cr, 0.04, kBlack, 0.4, 0, 0.02);
    strokeKeep(cr, r * 0.3, kInk);
    strokeKeep(cr, r * 0.16, hex(0xffc93a));
    // The fill covers the inner half of both strokes, leaving gold out to 1.08 r and ink out to
    // 1.15 r.
    fillRadial(cr, cx, cy, 0, cx, cy, r, {{0, hex(0x8a5ae0)}, {1, hex(0x4a2a9a)}});
    cairo_new_path(cr);
    // Four full diameters, 45 degrees apart, make eight spokes. The 0.3 radians only tilt the set.
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 4 + 0.3;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8);
        cairo_line_to(cr, cx - std::cos(a) * r * 0.8, cy - std::sin(a) * r * 0.8);
    }
    strokeKeep(cr, r * 0.2, kInk);
    outline(cr, r * 0.1, hex(0xffd86a));
    circle(cr, cx, cy, r * 0.28);
    strokeKeep(cr, r * 0.1, kInk);
    fillColor(cr, hex(0xffe58a));
    cairo_new_path(cr);
}

void launcherBase(cairo_t* cr) {
    // Pedestal
    cairo_new_path(cr);
    // The outline is a mirror image about x = 0.7, half of kBaseW: 0.28 pairs with 1.12 and 0.07
    // with 1.33. Move a point on one side and its partner must move too.
    cairo_move_to(cr, 0.28, 0.6);
    cairo_line_to(cr, 1.12, 0.6);
    cairo_curve_to(cr, 1.2, 0.6, 1.24, 0.64, 1.26, 0.72);
    cairo_line_to(cr, 1.33, 0.98);
    cairo_curve_to(cr, 1.35, 1.05, 1.3, 1.07, 1.24, 1.07);
    cairo_line_to(cr, 0.16, 1.07);
    cairo_curve_to(cr, 0.1, 1.07, 0.05, 1.05, 0.07, 0.98);
    cairo_line_to(cr, 0.14, 0.72);
    cairo_curve_to(cr, 0.16, 0.64, 0.2, 0.6, 0.28, 0.6);
    cairo_close_path(cr);
    softShadow(cr, 0.05, kBlack, 0.4, 0, 0.03);
    strokeKeep(cr, 0.05, kInk);
    fillLinear(cr, 0, 0.6, 0, 1.07,
               {{0, hex(0x9a6cf0)}, {0.55, hex(0x6c3fd0)}, {1, hex(0x47249a)}});
    cairo_new_path(cr);
    // Gold trim along the top and a row of studs.
    roundedRect(cr, 0.16, 0.62, 1.08, 0.1, 0.05);
    strokeKeep(cr, 0.03, hex(0x7a4608));
    fillLinear(cr, 0, 0.62, 0, 0.72, {{0, hex(0xffe58a)}, {1, hex(0xe39a12)}});
    cairo_new_path(cr);
    for (double x : {0.46, 0.94}) {
        circle(cr, x, 0.9, 0.035);
        fillRadial(cr, x - 0.01, 0.89, 0, x, 0.9, 0.035, {{0, hex(0xfff2b0)}, {1, hex(0xe8a21a)}});
        outline(cr, 0.012, hex(0x7a4608));
    }
    // Glossy front gem.
    heartPath(cr, kSeatX, 0.89, 0.17);
    strokeKeep(cr, 0.02, hex(0x6a0a2a));
    fillRadial(cr, kSeatX - 0.02, 0.86, 0, kSeatX, 0.89, 0.1,
               {{0, hex(0xff9ab8)}, {1, hex(0xe0204a)}});
    cairo_new_path(cr);
    // Sheen across the pedestal's upper half.
    roundedRect(cr, 0.2, 0.73, 1.0, 0.08, 0.04);
    fillColor(cr, kWhite, 0.18);
    cairo_new_path(cr);
    wheel(cr, 0.2, 0.9, 0.16);
    wheel(cr, 1.2, 0.9, 0.16);
    // The cradle ring round the seat.
    circle(cr, kSeatX, kSeatY, 0.3);
    // The cradle reaches down to y = 0.72, below the pedestal's top at 0.6, so it has to be
    // painted after the pedestal and its trim.
    softShadow(cr, 0.05, kBlack, 0.45, 0, 0.03);
    fillRadial(cr, kSeatX, kSeatY, 0.05, kSeatX, kSeatY, 0.3,
               {{0, hex(0x3a2a6a)}, {0.8, hex(0x241648)}, {1, hex(0x140c2a)}});
    cairo_new_path(cr);
    circle(cr, kSeatX, kSeatY, 0.3);
    strokeKeep(cr, 0.1, kInk);
    // This stroke takes a gradient, so the pattern is made by hand and must be destroyed here; the
    // context holds its own reference while it is the source. At 0.06 wide over the 0.1 ink
    // stroke, it leaves 0.02 of ink on each side. cairo_stroke also clears the path, so the
    // highlight arc below starts afresh.
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, kSeatY - 0.3, 0, kSeatY + 0.3);
    cairo_pattern_add_color_stop_rgb(ring, 0, 1.0, 0.95, 0.66);
    cairo_pattern_add_color_stop_rgb(ring, 0.5, 1.0, 0.78, 0.2);
    cairo_pattern_add_color_stop_rgb(ring, 1, 0.85, 0.5, 0.05);
    cairo_set_source(cr, ring);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    cairo_pattern_destroy(ring);
    // With y running down, these angles cover the ring's upper left.
    cairo_arc(cr, kSeatX, kSeatY, 0.3, kPi * 1.1, kPi * 1.45);
    outline(cr, 0.02, kWhite, 0.8);
    // The studs sit at 45 and 135 degrees, the lower right and lower left of the ring.
    for (double a : {kPi * 0.25, kPi * 0.75}) {
        const double x = kSeatX + std::cos(a) * 0.3, y = kSeatY + std::sin(a) * 0.3;
        circle(cr, x, y, 0.045);
        strokeKeep(cr, 0.02, kInk);
        fillRadial(cr, x - 0.01, y - 0.015, 0, x, y, 0.045,
                   {{0, hex(0xb6f0ff)}, {1, hex(0x2a8ae0)}});
        cairo_new_path(cr);
    }
}

// Two curved arrows chasing each other round the next-bubble spot.
void swapRing(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    circle(cr, cx, cy, r * 0.84);
    fillColor(cr, hex(0x1a1040), 0.28);
    cairo_new_path(cr);
    for (int i = 0; i < 2; ++i) {
        // The first arrow's band runs from -81 to about 49 degrees, and its tip adds 0.32 radians
        // to reach about 67. The second is half a turn on and starts at 99, which leaves a gap of
        // some 32 degrees.
        const double a0 = -kPi * 0.45 + i * kPi, a1 = a0 + kPi * 0.72;
        const double ro = r * 0.98, ri = r * 0.76, rm = (ro + ri) / 2;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, ro, a0, a1);
        const double tipA = a1 + 0.32;
        cairo_line_to(cr, cx + std::cos(a1) * (ro + r * 0.1), cy + std::sin(a1) * (ro + r * 0.1));
        cairo_line_to(cr, cx + std::cos(tipA) * rm, cy + std::sin(tipA) * rm);
        cairo_line_to(cr, cx + std::cos(a1) * (ri - r * 0.1), cy + std::sin(a1) * (ri - r * 0.1));
        // The inner arc runs backwards so that the outline returns to its start without crossing
        // itself. Both arrows stay in one path and so share one shadow, edge and gradient.
        cairo_arc_negative(cr, cx, cy, ri, a1, a0);
        cairo_close_path(cr);
    }
    softShadow(cr, r * 0.08, kBlack, 0.45, 0, r * 0.05);
    strokeKeep(cr, r * 0.09, kInk);
    fillLinear(cr, cx, cy - r, cx, cy + r, {{0, kWhite}, {1, hex(0xd6e6ff)}});
    cairo_new_path(cr);
}

// The aiming arrow turning round the seat; its foot (hidden under the bubble) is the pivot.
void pointer(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h, cx = w / 2;
    cairo_new_path(cr);
    // The lowest 0.3 of the canvas stays empty and the pivot is the bottom centre, so a turning
    // arrow keeps its foot 0.3 from the pivot, the radius of the cradle ring. For the 0.3 by 0.9
    // sprite the arrow runs from y = 0.6 up to 0.04.
    arrowPath(cr, cx, h - 0.3, cx, 0.04, w * 0.34, w * 0.9, w * 0.75);
    softShadow(cr, 0.04, kBlack, 0.35, 0, 0.02);
    strokeKeep(cr, 0.035, kInk);
    fillLinear(cr, 0, 0.04, 0, h - 0.3, {{0, kWhite}, {0.4, hex(0xfff3b0)}, {1, hex(0xffc93a)}});
    cairo_new_path(cr);
}

// `c` is both the centre and the halo's radius, so it must be half the sprite's width: 0.07 for
// 0.14. The halo fades to nothing exactly at the canvas edge.
void guideDot(cairo_t* cr, double c, Rgb color) {
    cairo_new_path(cr);
    circle(cr, c, c, c);
    fillRadial(cr, c, c, 0, c, c, c, {{0, color, 0.55}, {1, color, 0}});
    cairo_new_path(cr);
    circle(cr, c, c, c * 0.5);
    strokeKeep(cr, c * 0.12, darken(color, 0.35), 0.9);
    fillRadial(cr, c - c * 0.15, c - c * 0.18, 0, c, c, c * 0.5,
               {{0, lighten(color, 0.8)}, {0.6, lighten(color, 0.15)}, {1, color}});
    cairo_new_path(cr);
}

}  // namespace

void addLauncherSprites(SpriteList& list) {
    addSprite(
        list, "launcher/base", kBaseW, kBaseH, [](const Canvas& k) { launcherBase(k.cr); },
        kSeatX / kBaseW, 1 - kSeatY / kBaseH);
    addSprite(list, "launcher/character", 1.0f, 1.2f,
              [](const Canvas& k) { mascot(k.cr, 0.5, 0.58, 0.5); });
    addSprite(list, "launcher/pointer", 0.3f, 0.9f, pointer, 0.5f, 0.0f);
    addSprite(list, "launcher/swap_ring", 0.75f, 0.75f,
              [](const Canvas& k) { swapRing(k.cr, 0.375, 0.375, 0.34); });
    // One dot for each bubble colour, with the colour's index ending the name. The index is
    // captured by value, so the draw function does not refer to the loop variable.
    for (int c = 0; c < kColorCount; ++c)
        addSprite(list, "guide/dot" + std::to_string(c), 0.14f, 0.14f,
                  [c](const Canvas& k) { guideDot(k.cr, 0.07, kBubbleColors[c]); });
    addSprite(list, "guide/dot_white", 0.14f, 0.14f,
              [](const Canvas& k) { guideDot(k.cr, 0.07, hex(0xf4f6ff)); });
}

}  // namespace content::art
