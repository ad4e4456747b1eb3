/*
 * Provides the small pictures that the other drawings share, each placed by a position and a size.
 * Functions with Path in their name only append to the current path, so the caller clears it
 * beforehand and paints it afterwards; the others paint and leave the path empty. Inside a painted
 * motif the usual order is shadow, wide dark stroke, then fill, so the fill hides the inner half
 * of the stroke. Details and highlights go on last.
 */
#include "content/art/motifs.hpp"

#include <cmath>

namespace content::art {
namespace {

void leafPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_matrix_t saved;
    // Only the matrix is saved and put back. The points are fixed under the turned and scaled
    // matrix, while a later stroke uses the caller's own, so its width is not scaled by the leaf's
    // size. The 45 degree turn points the tip to the upper right.
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    cairo_scale(cr, s, s);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -1);
    cairo_curve_to(cr, 0.78, -0.55, 0.78, 0.55, 0, 0.95);
    cairo_curve_to(cr, -0.78, 0.55, -0.78, -0.55, 0, -1);
    cairo_close_path(cr);
    cairo_set_matrix(cr, &saved);
}

void leafVein(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    cairo_scale(cr, s, s);
    // The leaf ends at 0.95, so starting the midrib at 1.15 leaves a short stalk outside it. The
    // transform must stay the same as in leafPath for the veins to line up.
    cairo_move_to(cr, 0, 1.15);
    cairo_line_to(cr, 0, -0.55);
    for (double y : {-0.05, 0.4}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 0.32, y - 0.3);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, -0.32, y - 0.3);
    }
    cairo_set_matrix(cr, &saved);
}

// A crescent: the unit circle less a circle shifted to the upper right.
void moonPath(cairo_t* cr, double cx, double cy, double size) {
    const double r1 = size / 2, r2 = 0.8 * r1;
    const double ox = 0.44 * r1, oy = -0.3 * r1;
    const double d = std::hypot(ox, oy);
    // Finds where the two circles cross: `a` is the distance from the big circle's centre to the
    // line through both crossings, and `h` is half the distance between them. For r1 = 1, d is
    // about 0.53, a 0.60 and h 0.80, giving p1 near (0.95, 0.32) and p2 near (0.05, -1.00). `size`
    // must be above zero, or d is zero and the division fails.
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(r1 * r1 - a * a);
    const double ux = ox / d, uy = oy / d;
    const double p1x = a * ux - h * uy, p1y = a * uy + h * ux;
    const double p2x = a * ux + h * uy, p2y = a * uy - h * ux;
    cairo_new_sub_path(cr);
    // Goes from p1 round the bottom and left to p2 on the big circle, then back along the small
    // circle in the other direction. Swapping the points or either direction would trace a
    // different region.
    cairo_arc(cr, cx, cy, r1, std::atan2(p1y, p1x), std::atan2(p2y, p2x));
    cairo_arc_negative(cr, cx + ox, cy + oy, r2, std::atan2(p2y - oy, p2x - ox),
                       std::atan2(p1y - oy, p1x - ox));
    cairo_close_path(cr);
}

}  // namespace

void colorSymbol(cairo_t* cr, int color, double cx, double cy, double size, Rgb fill, Rgb edge) {
    cairo_new_path(cr);
    switch (color) {
        case 0: heartPath(cr, cx, cy, size); break;
        case 1: starPath(cr, cx, cy + size * 0.04, size * 0.56, size * 0.25); break;
        case 2: leafPath(cr, cx, cy, size * 1.02); break;
        case 3: dropPath(cr, cx, cy - size * 0.04, size * 0.98); break;
        // Colour 4 gets the moon, as does any other number without a case of its own.
        default: moonPath(cr, cx - size * 0.05, cy, size * 0.98); break;
    }
    softShadow(cr, size * 0.1, edge, 0.55, 0, size * 0.05, size * 0.04);
    strokeKeep(cr, size * 0.12, edge, 0.75);
    fillColor(cr, fill);
    // Widens the star by 0.03 of the size all round. The edge stroke reaches 0.06 out, so half of
    // it still shows.
    if (color == 1) strokeKeep(cr, size * 0.06, fill);
    cairo_new_path(cr);
    if (color == 2) {
        // Needs the path cleared just above, or the leaf's outline would be stroked along with the
        // veins. The 1.02 matches the size given to leafPath.
        leafVein(cr, cx, cy, size * 1.02);
        outline(cr, size * 0.06, edge, 0.6);
    }
}

void colorBubble(cairo_t* cr, double cx, double cy, double r, int color, bool symbol) {
    // `color` indexes the palette directly, so the caller must pass a value from 0 to kColorCount
    // - 1.
    const Rgb base = kBubbleColors[color];
    SphereLook look;
    // The sphere is drawn without its own gloss, which is added at the end instead, so that the
    // highlight lies over the symbol as well.
    look.gloss = 0;
    glossySphere(cr, cx, cy, r, base, look);
    if (symbol) colorSymbol(cr, color, cx, cy + 0.06 * r, 0.92 * r, kWhite, darken(base, 0.45));
    sphereGloss(cr, cx, cy, r);
}

// `shadow` is a fraction of `r` and matters only for a lit star; zero or less draws none. Both
// versions use the same outline and stroke widths, so a lit star covers an unlit one of the same
// size and place.
void goldStar(cairo_t* cr, double cx, double cy, double r, bool lit, double shadow) {
    const double inner = r * 0.5;
    cairo_new_path(cr);
    starPath(cr, cx, cy + r * 0.05, r * 0.9, inner * 0.9);
    if (lit) {
        if (shadow > 0)
            softShadow(cr, r * shadow * 1.5, hex(0x6d4506), 0.5, 0, r * shadow);
        strokeKeep(cr, r * 0.26, hex(0xa85a06));
        strokeKeep(cr, r * 0.12, hex(0xffd34d));
        fillRadial(cr, cx - 0.2 * r, cy - 0.3 * r, 0, cx, cy, r,
                   {{0, hex(0xfff3a0)}, {0.45, hex(0xffcf2e)}, {1, hex(0xf59a0c)}});
        cairo_new_path(cr);
        // A half-size star moved up and to the left serves as the highlight, fading out 0.2 r
        // below the centre.
        starPath(cr, cx - 0.05 * r, cy - 0.05 * r, r * 0.5, inner * 0.45);
        fillLinear(cr, cx, cy - 0.5 * r, cx, cy + 0.2 * r, {{0, kWhite, 0.75}, {1, kWhite, 0.0}});
        cairo_new_path(cr);
    } else {
        strokeKeep(cr, r * 0.26, hex(0x4a4060), 0.9);
        strokeKeep(cr, r * 0.12, hex(0x8d86a8));
        fillLinear(cr, cx, cy - r, cx, cy + r, {{0, hex(0x5d5677)}, {1, hex(0x7f789c)}});
        cairo_new_path(cr);
    }
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    // The rim stroke is centred on 0.94 r and is 0.12 r wide, so the coin's outer edge falls
    // exactly at r.
    circle(cr, cx, cy, r * 0.94);
    strokeKeep(cr, r * 0.12, hex(0x9a5a07));
    fillRadial(cr, cx - 0.3 * r, cy - 0.35 * r, 0, cx, cy, r,
               {{0, hex(0xfff1a6)}, {0.5, hex(0xffc628)}, {1, hex(0xe48e0c)}});
    cairo_new_path(cr);
    circle(cr, cx, cy, r * 0.68);
    outline(cr, r * 0.09, hex(0xd4840a), 0.8);
    starPath(cr, cx, cy + 0.03 * r, r * 0.42, r * 0.2);
    softShadow(cr, r * 0.08, hex(0xa05a00), 0.6, 0, r * 0.05);
    fillLinear(cr, cx, cy - 0.4 * r, cx, cy + 0.4 * r, {{0, hex(0xfff7c8)}, {1, hex(0xffd24a)}});
    cairo_new_path(cr);
    sphereGloss(cr, cx, cy, r, 0.7);
}

void flame(cairo_t* cr, double cx, double cy, double size, Rgb outer, Rgb inner) {
    // Traces the same flame at any scale: `s` is the size and `oy` a shift down. In its own units
    // the shape runs from -0.72 at the tip to 0.6 at the base.
    auto path = [&](double s, double oy) {
        auto X = [&](double v) { return cx + v * s; };
        auto Y = [&](double v) { return cy + oy + v * s; };
        cairo_new_path(cr);
        cairo_move_to(cr, X(0), Y(0.6));
        cairo_curve_to(cr, X(-0.35), Y(0.6), X(-0.5), Y(0.35), X(-0.46), Y(0.08));
        cairo_curve_to(cr, X(-0.43), Y(-0.14), X(-0.32), Y(-0.24), X(-0.3), Y(-0.4));
        cairo_curve_to(cr, X(-0.2), Y(-0.27), X(-0.14), Y(-0.2), X(-0.1), Y(-0.13));
        cairo_curve_to(cr, X(-0.12), Y(-0.36), X(-0.02), Y(-0.56), X(0.06), Y(-0.72));
        cairo_curve_to(cr, X(0.1), Y(-0.47), X(0.25), Y(-0.36), X(0.28), Y(-0.2));
        cairo_curve_to(cr, X(0.32), Y(-0.27), X(0.35), Y(-0.33), X(0.36), Y(-0.42));
        cairo_curve_to(cr, X(0.52), Y(-0.16), X(0.51), Y(0.1), X(0.46), Y(0.22));
        cairo_curve_to(cr, X(0.42), Y(0.45), X(0.25), Y(0.6), X(0), Y(0.6));
        cairo_close_path(cr);
    };
    path(size, 0);
    fillLinear(cr, cx, cy - 0.7 * size, cx, cy + 0.6 * size,
               {{0, lighten(outer, 0.35)}, {0.6, outer}, {1, darken(outer, 0.15)}});
    cairo_new_path(cr);
    // The inner flame is 0.58 as large and shifted down, so its base lies at 0.22 + 0.58 * 0.6,
    // about 0.57 of `size`, just inside the outer base at 0.6. Its tip comes to about -0.2, where
    // the gradient below starts.
    path(size * 0.58, size * 0.22);
    fillLinear(cr, cx, cy - 0.2 * size, cx, cy + 0.6 * size,
               {{0, lighten(inner, 0.5)}, {1, inner}});
    cairo_new_path(cr);
}

// Appends six overlapping circles rather than one outline. A stroke therefore also runs through
// the inside, and a fill painted after it is what hides those lines. Each row holds an x and y
// offset and a radius, in units of `r`.
void cloudPath(cairo_t* cr, double cx, double cy, double r) {
    static constexpr double puffs[][3] = {{-0.5, 0.18, 0.42},  {-0.16, -0.28, 0.5},
                                          {0.34, -0.18, 0.46}, {0.56, 0.24, 0.38},
                                          {0.12, 0.36, 0.5},   {-0.32, 0.42, 0.38}};
    for (const auto& p : puffs) circle(cr, cx + p[0] * r, cy + p[1] * r, p[2] * r);
}

void arrowPath(cairo_t* cr, double x0, double y0, double x1, double y1, double shaft, double head,
               double headLen) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    // With both ends in one place there is no direction to divide by, so nothing is added to the
    // path.
    if (len <= 0) return;
    const double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    const double nx = -uy, ny = ux;
    // Where the head meets the shaft. `headLen` should stay below the arrow's length, or this
    // point falls behind the foot and the outline folds over itself.
    const double bx = x1 - ux * headLen, by = y1 - uy * headLen;
    auto P = [&](double px, double py, double along, double across) {
        cairo_line_to(cr, px + ux * along + nx * across, py + uy * along + ny * across);
    };
    // After this the first line_to acts as a move_to, so nothing links the arrow to an earlier
    // shape. The points run up one side of the shaft, round the head and down the other. An arrow
    // from (0.15, 0.6) to (0.15, 0.04) has direction (0, -1) and side vector (1, 0).
    cairo_new_sub_path(cr);
    P(x0, y0, 0, shaft / 2);
    P(bx, by, 0, shaft / 2);
    P(bx, by, 0, head / 2);
    P(x1, y1, 0, 0);
    P(bx, by, 0, -head / 2);
    P(bx, by, 0, -shaft / 2);
    P(x0, y0, 0, -shaft / 2);
    cairo_close_path(cr);
}

// At angle 0 the head is at the top; `angle` is in radians and turns the hammer about (cx, cy),
// clockwise when y runs down. Everything is drawn in the turned frame, gradients included.
void hammer(cairo_t* cr, double cx, double cy, double size, double angle) {
    const double s = size;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Handle
    cairo_new_path(cr);
    // The handle reaches up to -0.2 s while the head comes down to -0.16 s, so the head, drawn
    // later, covers the joint.
    roundedRect(cr, -0.075 * s, -0.2 * s, 0.15 * s, 0.68 * s, 0.07 * s);
    softShadow(cr, 0.05 * s, kBlack, 0.35, 0.02 * s, 0.04 * s);
    strokeKeep(cr, 0.05 * s, hex(0x5a3212));
    fillLinear(cr, -0.075 * s, 0, 0.075 * s, 0,
               {{0, hex(0xe7a35a)}, {0.45, hex(0xc9773a)}, {1, hex(0x8f4d1f)}});
    cairo_new_path(cr);
    roundedRect(cr, -0.09 * s, 0.3 * s, 0.18 * s, 0.06 * s, 0.02 * s);
    fillColor(cr, hex(0x7a3f16));
    cairo_new_path(cr);
    // Head
    roundedRect(cr, -0.36 * s, -0.46 * s, 0.72 * s, 0.3 * s, 0.08 * s);
    softShadow(cr, 0.06 * s, kBlack, 0.4, 0.02 * s, 0.05 * s);
    strokeKeep(cr, 0.05 * s, hex(0x2d3445));
    fillLinear(cr, 0, -0.46 * s, 0, -0.16 * s,
               {{0, hex(0xe6edf5)}, {0.45, hex(0xa9b5c6)}, {1, hex(0x67738a)}});
    cairo_new_path(cr);
    // Left edges of the two end bands. Each is 0.1 s wide, so they finish flush with the head at
    // -0.36 s and 0.36 s, and stand 0.02 s proud above and below.
    for (double x : {-0.36, 0.26}) {
        roundedRect(cr, x * s, -0.48 * s, 0.1 * s, 0.34 * s, 0.04 * s);
        strokeKeep(cr, 0.04 * s, hex(0x2d3445));
        fillLinear(cr, 0, -0.48 * s, 0, -0.14 * s, {{0, hex(0xffd86a)}, {1, hex(0xd08a12)}});
        cairo_new_path(cr);
    }
    roundedRect(cr, -0.24 * s, -0.42 * s, 0.46 * s, 0.06 * s, 0.03 * s);
    fillColor(cr, kWhite, 0.6);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// (x, y) is the foot of the pole. The flag rises about `size` above it and flies to the right, so
// a caller who wants it centred has to shift it left.
void pennant(cairo_t* cr, double x, double y, double size) {
    const double s = size;
    cairo_new_path(cr);
    cairo_move_to(cr, x + 0.02 * s, y - 0.92 * s);
    cairo_curve_to(cr, x + 0.3 * s, y - 1.0 * s, x + 0.45 * s, y - 0.8 * s, x + 0.72 * s,
                   y - 0.82 * s);
    cairo_curve_to(cr, x + 0.6 * s, y - 0.7 * s, x + 0.62 * s, y - 0.58 * s, x + 0.7 * s,
                   y - 0.44 * s);
    cairo_curve_to(cr, x + 0.45 * s, y - 0.45 * s, x + 0.3 * s, y - 0.6 * s, x + 0.02 * s,
                   y - 0.5 * s);
    cairo_close_path(cr);
    softShadow(cr, 0.06 * s, kBlack, 0.35, 0.02 * s, 0.04 * s);
    strokeKeep(cr, 0.07 * s, hex(0x7a0a20));
    fillLinear(cr, x, y - s, x + 0.7 * s, y - 0.45 * s,
               {{0, hex(0xff7a6a)}, {0.5, hex(0xf0303c)}, {1, hex(0xc01830)}});
    cairo_new_path(cr);
    starPath(cr, x + 0.3 * s, y - 0.72 * s, 0.12 * s, 0.055 * s, 5, -kPi / 2 - 0.15);
    fillColor(cr, kWhite);
    cairo_new_path(cr);
    // The pole is drawn after the cloth and is 0.04 s wide on each side, which hides the cloth's
    // edge at 0.02 s.
    roundedRect(cr, x - 0.04 * s, y - 0.95 * s, 0.08 * s, 0.95 * s, 0.04 * s);
    strokeKeep(cr, 0.04 * s, hex(0x5a3212));
    fillLinear(cr, x - 0.04 * s, 0, x + 0.04 * s, 0, {{0, hex(0xe7a35a)}, {1, hex(0x8f4d1f)}});
    cairo_new_path(cr);
    circle(cr, x, y - 0.97 * s, 0.07 * s);
    strokeKeep(cr, 0.03 * s, hex(0x7a4608));
    fillRadial(cr, x - 0.02 * s, y - 0.99 * s, 0, x, y - 0.97 * s, 0.07 * s,
               {{0, hex(0xfff2b0)}, {1, hex(0xe8a21a)}});
    cairo_new_path(cr);
}

void alarmClock(cairo_t* cr, double cx, double cy, double r) {
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // The right bell's angles mirror the left's: an angle t becomes pi - t, so the range pi to
        // 1.7 pi turns into 1.3 pi to 2 pi. Closing the path adds the flat side, and the clock's
        // body, painted later, covers the part that overlaps it.
        cairo_arc(cr, cx + side * 0.55 * r, cy - 0.72 * r, 0.32 * r, side < 0 ? kPi : kPi * 1.3,
                  side < 0 ? kPi * 1.7 : 2 * kPi);
        cairo_close_path(cr);
        strokeKeep(cr, 0.1 * r, kInk);
        fillColor(cr, hex(0xffc93a));
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 0.5 * r, cy + 0.7 * r);
        cairo_line_to(cr, cx + side * 0.68 * r, cy + 0.95 * r);
        outline(cr, 0.14 * r, kInk);
    }
    cairo_new_path(cr);
    circle(cr, cx, cy, 0.82 * r);
    softShadow(cr, 0.12 * r, kBlack, 0.35, 0, 0.08 * r);
    strokeKeep(cr, 0.12 * r, kInk);
    fillRadial(cr, cx - 0.3 * r, cy - 0.3 * r, 0, cx, cy, 0.82 * r,
               {{0, hex(0xff9a8a)}, {0.6, hex(0xf04848)}, {1, hex(0xb82030)}});
    cairo_new_path(cr);
    circle(cr, cx, cy, 0.62 * r);
    fillRadial(cr, cx, cy - 0.2 * r, 0, cx, cy, 0.62 * r, {{0, kWhite}, {1, hex(0xe6e2f0)}});
    cairo_new_path(cr);
    // Steps of three hours leave marks only at 12, 3, 6 and 9.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * kPi / 6;
        circle(cr, cx + std::cos(a) * 0.48 * r, cy + std::sin(a) * 0.48 * r, 0.05 * r);
    }
    fillColor(cr, kInk);
    cairo_new_path(cr);
    // Both hands are one line bent at the centre, the long one at twelve and the short one just
    // before four. The red dot then covers the bend.
    cairo_move_to(cr, cx, cy - 0.38 * r);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + 0.26 * r, cy + 0.12 * r);
    outline(cr, 0.09 * r, kInk);
    circle(cr, cx, cy, 0.07 * r);
    fillColor(cr, hex(0xf04848));
    cairo_new_path(cr);
    sphereGloss(cr, cx, cy, 0.82 * r, 0.6);
}

}  // namespace content::art
