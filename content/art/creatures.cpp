/*
 * Draws the dragon's parts, the baby dragon and the mascot as layered cairo shapes around a centre
 * (cx, cy). Offsets, radii and line widths are multiples of s, so a figure keeps its proportions
 * at any size, and y points down. Parts that lie behind are painted first and have their roots
 * covered by what follows. babyDragon and mascot build on dragonHead and mascotHead, and both
 * heads share the eye, smile and blush helpers.
 */
#include "content/art/creatures.hpp"

#include <cmath>

namespace content::art {
namespace {

// Outlines are a darker shade of the body's own colour, so a dragon of another colour needs no
// separate edge colour.
Rgb edgeOf(Rgb body) {
    return darken(body, 0.55);
}

// Outline the current path from outside, then fill it with a soft top-lit gradient.
void inkFill(cairo_t* cr, Rgb body, double s, double top, double bottom, double width = 0.09) {
    // The stroke is centred on the path and the opaque fill then covers its inner half, so twice
    // the wanted width is stroked. With s = 1 and width 0.09 the stroke is 0.18 and 0.09 stays
    // visible outside. top and bottom are absolute y positions of the gradient. The path is
    // cleared at the end, so callers can begin the next shape at once.
    strokeKeep(cr, s * width * 2, edgeOf(body));
    fillLinear(cr, 0, top, 0, bottom,
               {{0, lighten(body, 0.3)}, {0.6, body}, {1, darken(body, 0.12)}});
    cairo_new_path(cr);
}

// The gradient is round but the ellipse is only 0.6 as high, so the colour fades out fully at the
// sides and still has an alpha of 0.24 at the top and bottom edges.
void blush(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r, r * 0.6);
    fillRadial(cr, cx, cy, 0, cx, cy, r, {{0, hex(0xff5a7a), 0.6}, {1, hex(0xff5a7a), 0}});
    cairo_new_path(cr);
}

// The arc from 45 to 135 degrees is the lower part of a circle, as y points down. Its centre lies
// 0.6 w above cy, so the mouth's lowest point is at cy + 0.4 w and its corners are about 0.71 w to
// either side.
void smile(cairo_t* cr, double cx, double cy, double w, double width, Rgb ink) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - w * 0.6, w, kPi * 0.25, kPi * 0.75);
    outline(cr, width, ink);
}

// (bx, by) is the middle of the base and the tip is at (bx + lean, by - len), so the sign of lean
// chooses the side the horn bends to. s affects only the outline's width.
void horn(cairo_t* cr, double bx, double by, double len, double width, double lean, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, bx - width / 2, by);
    cairo_curve_to(cr, bx - width / 2, by - len * 0.5, bx + lean * 0.6, by - len * 0.9, bx + lean,
                   by - len);
    cairo_curve_to(cr, bx + width * 0.2, by - len * 0.6, bx + width / 2, by - len * 0.3,
                   bx + width / 2, by);
    cairo_close_path(cr);
    inkFill(cr, hex(0xffe28a), s, by - len, by);
}

}  // namespace

// A look value of 1 moves the pupil by 0.3 r. The pupil is 0.62 r wide to each side, so it then
// reaches 0.92 r and still lies within the white; sideways values above about 1.26 would push it
// over the edge. The two glints are placed from the pupil and move with it.
void eye(cairo_t* cr, double cx, double cy, double r, double lookX, double lookY) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r, r * 1.12);
    strokeKeep(cr, r * 0.22, hex(0x2a1a3a));
    fillColor(cr, kWhite);
    cairo_new_path(cr);
    const double px = cx + lookX * r * 0.3, py = cy + lookY * r * 0.3;
    ellipse(cr, px, py, r * 0.62, r * 0.7);
    fillRadial(cr, px, py + r * 0.3, 0, px, py, r * 0.7, {{0, hex(0x5a3a8a)}, {1, hex(0x1a1028)}});
    cairo_new_path(cr);
    circle(cr, px - r * 0.22, py - r * 0.28, r * 0.24);
    fillColor(cr, kWhite);
    cairo_new_path(cr);
    circle(cr, px + r * 0.22, py + r * 0.25, r * 0.1);
    fillColor(cr, kWhite, 0.8);
    cairo_new_path(cr);
}

// Horns and spikes come first because their bases lie inside the skull, which then covers them.
// The horn tips reach 1.05 s above the centre and the skull is 0.95 s wide to each side before its
// outline, which matters when a sprite's size is chosen.
void dragonHead(cairo_t* cr, double cx, double cy, double s, Rgb body) {
    horn(cr, cx - 0.45 * s, cy - 0.55 * s, 0.5 * s, 0.26 * s, -0.18 * s, s);
    horn(cr, cx + 0.45 * s, cy - 0.55 * s, 0.5 * s, 0.26 * s, 0.18 * s, s);
    for (double x : {-0.14, 0.14}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + (x - 0.13) * s, cy - 0.7 * s);
        cairo_line_to(cr, cx + x * s, cy - 0.98 * s);
        cairo_line_to(cr, cx + (x + 0.13) * s, cy - 0.7 * s);
        cairo_close_path(cr);
        inkFill(cr, hex(0xa65ad8), s, cy - s, cy - 0.7 * s, 0.06);
    }
    cairo_new_path(cr);
    ellipse(cr, cx, cy, 0.95 * s, 0.8 * s);
    softShadow(cr, s * 0.15, kBlack, 0.3, 0, s * 0.1);
    inkFill(cr, body, s, cy - 0.8 * s, cy + 0.8 * s);
    ellipse(cr, cx, cy + 0.42 * s, 0.56 * s, 0.34 * s);
    fillLinear(cr, 0, cy + 0.1 * s, 0, cy + 0.76 * s,
               {{0, lighten(body, 0.7)}, {1, lighten(body, 0.45)}});
    cairo_new_path(cr);
    for (double x : {-0.17, 0.17}) {
        ellipse(cr, cx + x * s, cy + 0.36 * s, 0.06 * s, 0.045 * s);
        fillColor(cr, edgeOf(body));
        cairo_new_path(cr);
    }
    // The cheeks are painted before the eyes because they overlap slightly and the eyes must stay
    // on top.
    smile(cr, cx, cy + 0.6 * s, 0.14 * s, 0.06 * s, edgeOf(body));
    blush(cr, cx - 0.62 * s, cy + 0.22 * s, 0.2 * s);
    blush(cr, cx + 0.62 * s, cy + 0.22 * s, 0.2 * s);
    eye(cr, cx - 0.36 * s, cy - 0.12 * s, 0.25 * s);
    eye(cr, cx + 0.36 * s, cy - 0.12 * s, 0.25 * s);
    cairo_new_path(cr);
    ellipse(cr, cx - 0.3 * s, cy - 0.62 * s, 0.3 * s, 0.1 * s, -0.2);
    fillColor(cr, kWhite, 0.45);
    cairo_new_path(cr);
}

void dragonWing(cairo_t* cr, double cx, double cy, double s, Rgb body) {
    auto X = [&](double v) { return cx + v * s; };
    auto Y = [&](double v) { return cy + v * s; };
    // The ends of the wing's struts. The outline below passes through the same three points
    // between its scallops, so a change here must be made there as well.
    static constexpr double tips[][2] = {{0.78, 0.5}, {0.3, 0.62}, {-0.2, 0.62}};
    cairo_new_path(cr);
    cairo_move_to(cr, X(-0.75), Y(0.3));
    cairo_curve_to(cr, X(-0.8), Y(-0.4), X(-0.2), Y(-0.85), X(0.85), Y(-0.72));
    cairo_curve_to(cr, X(0.9), Y(-0.2), X(0.9), Y(0.2), X(0.78), Y(0.5));
    cairo_curve_to(cr, X(0.6), Y(0.35), X(0.45), Y(0.4), X(0.3), Y(0.62));
    cairo_curve_to(cr, X(0.15), Y(0.42), X(-0.05), Y(0.42), X(-0.2), Y(0.62));
    cairo_curve_to(cr, X(-0.35), Y(0.42), X(-0.55), Y(0.3), X(-0.75), Y(0.3));
    cairo_close_path(cr);
    softShadow(cr, s * 0.15, kBlack, 0.3, 0, s * 0.1);
    strokeKeep(cr, s * 0.16, edgeOf(body));
    fillLinear(cr, X(-0.6), Y(-0.7), X(0.6), Y(0.6),
               {{0, lighten(body, 0.25)}, {1, hex(0xc05ad0)}});
    cairo_new_path(cr);
    // The struts fan out from one joint near the shoulder and are drawn with a single stroke, so
    // they do not darken where they meet.
    for (const auto& t : tips) {
        cairo_move_to(cr, X(-0.55), Y(-0.3));
        cairo_curve_to(cr, X(-0.2), Y(-0.35), X(t[0] - 0.1), Y(t[1] - 0.5), X(t[0]), Y(t[1]));
    }
    outline(cr, s * 0.09, edgeOf(body), 0.8);
    // The thick front edge follows the top of the wing to its outer corner, with a thin white
    // shine on it. The small claw at (0.85, -0.72) then covers the end of the stroke.
    cairo_move_to(cr, X(-0.72), Y(0.1));
    cairo_curve_to(cr, X(-0.7), Y(-0.45), X(-0.1), Y(-0.75), X(0.85), Y(-0.72));
    outline(cr, s * 0.16, edgeOf(body));
    cairo_move_to(cr, X(-0.55), Y(-0.15));
    cairo_curve_to(cr, X(-0.5), Y(-0.5), X(-0.05), Y(-0.68), X(0.55), Y(-0.66));
    outline(cr, s * 0.07, kWhite, 0.55);
    circle(cr, X(0.85), Y(-0.72), s * 0.1);
    inkFill(cr, hex(0xffe28a), s, Y(-0.82), Y(-0.62), 0.05);
}

void dragonBody(cairo_t* cr, double cx, double cy, double s, Rgb body) {
    for (int i = 0; i < 4; ++i) {
        // Negative angles point upwards here. The four spikes stand at -2.6, -2.18, -1.76 and
        // -1.34 radians, from the left side over the top of the back. They are painted before the
        // body so that it hides their bases.
        const double a = -2.6 + i * 0.42;
        const double bx = cx + std::cos(a) * 0.78 * s, by = cy + std::sin(a) * 0.85 * s;
        cairo_new_path(cr);
        cairo_move_to(cr, bx + std::cos(a - 0.5) * 0.12 * s, by + std::sin(a - 0.5) * 0.12 * s);
        cairo_line_to(cr, bx + std::cos(a) * 0.32 * s, by + std::sin(a) * 0.32 * s);
        cairo_line_to(cr, bx + std::cos(a + 0.5) * 0.12 * s, by + std::sin(a + 0.5) * 0.12 * s);
        cairo_close_path(cr);
        inkFill(cr, hex(0xa65ad8), s, by - 0.3 * s, by + 0.1 * s, 0.06);
    }
    cairo_new_path(cr);
    ellipse(cr, cx, cy, 0.78 * s, 0.9 * s, 0.15);
    softShadow(cr, s * 0.15, kBlack, 0.3, 0, s * 0.1);
    inkFill(cr, body, s, cy - 0.9 * s, cy + 0.9 * s);
    ellipse(cr, cx + 0.14 * s, cy + 0.08 * s, 0.48 * s, 0.68 * s, 0.15);
    strokeKeep(cr, s * 0.06, darken(hex(0xffe7a8), 0.3));
    fillLinear(cr, 0, cy - 0.6 * s, 0, cy + 0.75 * s, {{0, hex(0xfff6d8)}, {1, hex(0xffd98a)}});
    // The belly's path is still current after its fill and becomes the clip, which keeps the
    // creases from running over its edge. The restore is needed to lift the clip before the shine
    // is painted.
    cairo_save(cr);
    cairo_clip(cr);
    // Each arc has radius 0.8 s and its centre 0.8 s above the listed height, so the number in the
    // list is where the crease is lowest.
    for (double y : {-0.28, 0.08, 0.44}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + 0.1 * s, cy + (y - 0.8) * s, 0.8 * s, kPi * 0.3, kPi * 0.7);
        outline(cr, s * 0.06, darken(hex(0xffe7a8), 0.3));
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    ellipse(cr, cx - 0.3 * s, cy - 0.5 * s, 0.22 * s, 0.12 * s, -0.6);
    fillColor(cr, kWhite, 0.5);
    cairo_new_path(cr);
}

void dragonTail(cairo_t* cr, double cx, double cy, double s, Rgb body) {
    // A tapering curl: a chain of discs along a spiral.
    auto point = [&](double t, double& x, double& y) {
        // t runs from 0 at the root to 1 at the tip. The angle turns back from 153 to -126 degrees
        // while the radius shrinks from 0.72 s to 0.38 s, which winds the curl inwards.
        const double a = kPi * 0.85 - t * kPi * 1.55, rad = (0.72 - 0.34 * t) * s;
        x = cx + 0.05 * s + std::cos(a) * rad;
        y = cy + 0.05 * s + std::sin(a) * rad;
    };
    // 37 discs make up the tail, shrinking from 0.3 s to 0.1 s. They are about 0.1 s apart at the
    // root and closer at the tip, so their edges merge into a smooth outline. A much smaller n
    // would make it lumpy.
    const int n = 36;
    double tipX, tipY, preX, preY;
    point(1.0, tipX, tipY);
    point(0.95, preX, preY);
    // The tail's direction at its end, taken from the short chord between t = 0.95 and 1.
    const double dirA = std::atan2(tipY - preY, tipX - preX);
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        double x, y;
        const double t = i / static_cast<double>(n);
        point(t, x, y);
        circle(cr, x, y, (0.3 - 0.2 * t) * s);
    }
    // This first set of discs serves only the shadow. The fin is painted next, over the shadow but
    // under the tail, and drawing it replaces the path, so the discs are added again afterwards.
    softShadow(cr, s * 0.15, kBlack, 0.3, 0, s * 0.1);
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    // The fin is drawn pointing up, towards negative y; the extra quarter turn makes it point the
    // way the tail runs.
    cairo_rotate(cr, dirA + kPi / 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0.05 * s);
    cairo_curve_to(cr, -0.35 * s, 0.05 * s, -0.3 * s, -0.25 * s, 0, -0.42 * s);
    cairo_curve_to(cr, 0.3 * s, -0.25 * s, 0.35 * s, 0.05 * s, 0, 0.05 * s);
    cairo_close_path(cr);
    inkFill(cr, hex(0xa65ad8), s, -0.42 * s, 0.05 * s, 0.07);
    cairo_restore(cr);
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        double x, y;
        const double t = i / static_cast<double>(n);
        point(t, x, y);
        circle(cr, x, y, (0.3 - 0.2 * t) * s);
    }
    // All discs are stroked together and then filled together, so the fill hides the circles
    // inside the tail and leaves one outer edge.
    strokeKeep(cr, s * 0.16, edgeOf(body));
    fillColor(cr, body);
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        double x, y;
        const double t = i / static_cast<double>(n);
        point(t, x, y);
        // The lighter strip is shifted up and to the left by an amount that shrinks to nothing at
        // the tip. At the root the shift is 0.1 s and the radius 0.14 s, which stays inside the
        // disc of 0.3 s.
        circle(cr, x - 0.06 * s * (1 - t), y - 0.08 * s * (1 - t), (0.14 - 0.1 * t) * s);
    }
    fillColor(cr, lighten(body, 0.35));
    cairo_new_path(cr);
    // Three spots at t = 0.22, 0.44 and 0.66, so the root and the narrow tip stay plain.
    for (int i = 1; i < 4; ++i) {
        double x, y;
        point(i * 0.22, x, y);
        circle(cr, x + 0.02 * s, y + 0.03 * s, 0.07 * s);
        fillColor(cr, hex(0xa65ad8));
        cairo_new_path(cr);
    }
}

void dragonClaw(cairo_t* cr, double cx, double cy, double s, Rgb body) {
    // Offsets shared by the claws, the toes and the toe pads, so moving an entry moves all three
    // together. The middle toe sits a little higher than the others.
    static constexpr double toes[][2] = {{-0.5, 0.05}, {0.0, -0.12}, {0.5, 0.05}};
    for (const auto& t : toes) {
        cairo_new_path(cr);
        const double tx = cx + t[0] * s, ty = cy + (t[1] - 0.42) * s;
        cairo_move_to(cr, tx - 0.13 * s, ty + 0.05 * s);
        cairo_curve_to(cr, tx - 0.12 * s, ty - 0.2 * s, tx, ty - 0.32 * s, tx + 0.06 * s,
                       ty - 0.4 * s);
        cairo_curve_to(cr, tx + 0.1 * s, ty - 0.2 * s, tx + 0.14 * s, ty - 0.05 * s, tx + 0.13 * s,
                       ty + 0.05 * s);
        cairo_close_path(cr);
        strokeKeep(cr, s * 0.12, hex(0x6a5a70));
        fillLinear(cr, 0, ty - 0.4 * s, 0, ty, {{0, kWhite}, {1, hex(0xd8d0e0)}});
        cairo_new_path(cr);
    }
    cairo_new_path(cr);
    ellipse(cr, cx, cy + 0.25 * s, 0.85 * s, 0.55 * s);
    // The toes join the paw's ellipse in one path, so they share one shadow and one outline
    // without lines between them. Painted after the claws, the paw overlaps their roots.
    for (const auto& t : toes) circle(cr, cx + t[0] * s, cy + t[1] * s - 0.05 * s, 0.3 * s);
    softShadow(cr, s * 0.15, kBlack, 0.3, 0, s * 0.1);
    inkFill(cr, body, s, cy - 0.4 * s, cy + 0.8 * s);
    ellipse(cr, cx, cy + 0.38 * s, 0.4 * s, 0.26 * s);
    fillColor(cr, lighten(body, 0.55));
    cairo_new_path(cr);
    for (const auto& t : toes) {
        circle(cr, cx + t[0] * s, cy + t[1] * s - 0.02 * s, 0.12 * s);
        fillColor(cr, lighten(body, 0.55));
        cairo_new_path(cr);
    }
}

void babyDragon(cairo_t* cr, double cx, double cy, double s) {
    const Rgb body = kBabyGreen;
    // side mirrors every x offset, so one set of curves gives both wings. They are painted first
    // and the body covers their inner ends.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 0.3 * s, cy + 0.25 * s);
        cairo_curve_to(cr, cx + side * 0.75 * s, cy + 0.0 * s, cx + side * 0.95 * s, cy + 0.1 * s,
                       cx + side * 0.92 * s, cy + 0.35 * s);
        cairo_curve_to(cr, cx + side * 0.8 * s, cy + 0.4 * s, cx + side * 0.7 * s, cy + 0.5 * s,
                       cx + side * 0.35 * s, cy + 0.55 * s);
        cairo_close_path(cr);
        inkFill(cr, hex(0xffb0d8), s, cy, cy + 0.55 * s, 0.07);
    }
    cairo_new_path(cr);
    ellipse(cr, cx, cy + 0.55 * s, 0.48 * s, 0.42 * s);
    inkFill(cr, body, s, cy + 0.15 * s, cy + 0.95 * s, 0.07);
    ellipse(cr, cx, cy + 0.62 * s, 0.28 * s, 0.28 * s);
    fillColor(cr, hex(0xfff1c4));
    cairo_new_path(cr);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, cx + side * 0.3 * s, cy + 0.9 * s, 0.17 * s, 0.11 * s);
        inkFill(cr, body, s, cy + 0.8 * s, cy + 1.0 * s, 0.06);
    }
    // The head is painted last at 0.62 of the size. Its lower edge, about 0.28 s below the centre,
    // overlaps the top of the body at 0.13 s, so no neck is needed.
    dragonHead(cr, cx, cy - 0.22 * s, 0.62 * s, body);
}

void mascotHead(cairo_t* cr, double cx, double cy, double s) {
    const Rgb fur = kMascotOrange;
    // Both ears come from one set of curves mirrored by side, each with a pink inner shape on top.
    // The head's ellipse then covers their lower ends.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 0.35 * s, cy - 0.65 * s);
        cairo_curve_to(cr, cx + side * 0.5 * s, cy - 1.05 * s, cx + side * 0.75 * s, cy - 1.05 * s,
                       cx + side * 0.85 * s, cy - 0.95 * s);
        cairo_curve_to(cr, cx + side * 0.95 * s, cy - 0.75 * s, cx + side * 0.9 * s, cy - 0.5 * s,
                       cx + side * 0.8 * s, cy - 0.35 * s);
        cairo_close_path(cr);
        inkFill(cr, fur, s, cy - 1.05 * s, cy - 0.35 * s);
        cairo_move_to(cr, cx + side * 0.48 * s, cy - 0.62 * s);
        cairo_curve_to(cr, cx + side * 0.58 * s, cy - 0.88 * s, cx + side * 0.72 * s, cy - 0.9 * s,
                       cx + side * 0.76 * s, cy - 0.82 * s);
        cairo_line_to(cr, cx + side * 0.74 * s, cy - 0.5 * s);
        cairo_close_path(cr);
        fillColor(cr, hex(0xff8fb0));
        cairo_new_path(cr);
    }
    ellipse(cr, cx, cy, 1.0 * s, 0.82 * s);
    softShadow(cr, s * 0.15, kBlack, 0.3, 0, s * 0.1);
    inkFill(cr, fur, s, cy - 0.82 * s, cy + 0.82 * s);
    // Cream face patch and a tuft of hair.
    cairo_move_to(cr, cx, cy - 0.2 * s);
    // Three curves, mirrored about the middle, start and end at a notch between the eyes, which
    // gives the patch two rounded lobes at the top.
    cairo_curve_to(cr, cx + 0.55 * s, cy - 0.5 * s, cx + 0.9 * s, cy + 0.1 * s, cx + 0.65 * s,
                   cy + 0.5 * s);
    cairo_curve_to(cr, cx + 0.4 * s, cy + 0.82 * s, cx - 0.4 * s, cy + 0.82 * s, cx - 0.65 * s,
                   cy + 0.5 * s);
    cairo_curve_to(cr, cx - 0.9 * s, cy + 0.1 * s, cx - 0.55 * s, cy - 0.5 * s, cx, cy - 0.2 * s);
    cairo_close_path(cr);
    fillColor(cr, hex(0xfff0d2));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.2 * s, cy - 0.75 * s);
    cairo_curve_to(cr, cx - 0.15 * s, cy - 1.05 * s, cx + 0.15 * s, cy - 1.1 * s, cx + 0.25 * s,
                   cy - 0.95 * s);
    cairo_curve_to(cr, cx + 0.05 * s, cy - 0.95 * s, cx + 0.05 * s, cy - 0.85 * s, cx + 0.15 * s,
                   cy - 0.78 * s);
    cairo_close_path(cr);
    // The tuft is painted after the head because it falls over the forehead; its base at -0.75 s
    // lies just inside the head's top edge at -0.82 s.
    inkFill(cr, fur, s, cy - 1.1 * s, cy - 0.75 * s, 0.06);
    // Both eyes get the same look value, so they glance the same way; 0.2 moves each pupil to the
    // right by 0.06 of the eye's radius.
    eye(cr, cx - 0.34 * s, cy - 0.02 * s, 0.24 * s, 0.2, 0.0);
    eye(cr, cx + 0.34 * s, cy - 0.02 * s, 0.24 * s, 0.2, 0.0);
    cairo_new_path(cr);
    ellipse(cr, cx, cy + 0.32 * s, 0.1 * s, 0.07 * s);
    fillColor(cr, hex(0x5a2a1a));
    cairo_new_path(cr);
    smile(cr, cx, cy + 0.48 * s, 0.14 * s, 0.06 * s, hex(0x5a2a1a));
    blush(cr, cx - 0.62 * s, cy + 0.3 * s, 0.18 * s);
    blush(cr, cx + 0.62 * s, cy + 0.3 * s, 0.18 * s);
    ellipse(cr, cx - 0.35 * s, cy - 0.6 * s, 0.28 * s, 0.1 * s, -0.3);
    fillColor(cr, kWhite, 0.45);
    cairo_new_path(cr);
}

// Paints from the feet up, so that each later part covers the joint with the one before.
void mascot(cairo_t* cr, double cx, double cy, double s) {
    const Rgb fur = kMascotOrange;
    // Feet, body with a cream belly, waving arm, then the head on top.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        ellipse(cr, cx + side * 0.32 * s, cy + 0.9 * s, 0.26 * s, 0.14 * s);
        softShadow(cr, s * 0.1, kBlack, 0.3, 0, s * 0.06);
        inkFill(cr, darken(fur, 0.08), s, cy + 0.76 * s, cy + 1.04 * s, 0.06);
    }
    cairo_new_path(cr);
    ellipse(cr, cx, cy + 0.45 * s, 0.6 * s, 0.52 * s);
    inkFill(cr, fur, s, cy, cy + 0.97 * s, 0.07);
    ellipse(cr, cx, cy + 0.52 * s, 0.38 * s, 0.36 * s);
    fillColor(cr, hex(0xfff0d2));
    cairo_new_path(cr);
    ellipse(cr, cx - 0.58 * s, cy + 0.5 * s, 0.14 * s, 0.24 * s, 0.5);
    inkFill(cr, fur, s, cy + 0.3 * s, cy + 0.7 * s, 0.06);
    // This arm's centre is 0.38 s higher than the other's, which makes it the raised one.
    ellipse(cr, cx + 0.66 * s, cy + 0.12 * s, 0.14 * s, 0.26 * s, -0.7);
    inkFill(cr, fur, s, cy - 0.1 * s, cy + 0.35 * s, 0.06);
    // At 0.62 of the size the head reaches down to about 0.16 s below the centre and covers the
    // top of the body, which begins at -0.07 s.
    mascotHead(cr, cx, cy - 0.35 * s, 0.62 * s);
}

}  // namespace content::art
