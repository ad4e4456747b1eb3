/*
 * Paints the bubbles with special behaviour and registers a drawing callback for each under its
 * sprite name. Every picture is built around the same centre and radius, from the body outwards to
 * details, rim and gloss, so the order of the calls decides what covers what. Tables of points are
 * given in units of R from the centre, which keeps them independent of the sprite's size. Clips
 * and turned matrices are wrapped in save and restore, but the path is not part of that state and
 * is cleared separately.
 */
#include <cmath>

#include "content/art/glyphs.hpp"
#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// Bubbles that change how the field behaves: hidden, ice, rock, transparent, fan, rainbow and
// same-colour.
namespace content::art {
namespace {

// Leaves 0.012 between the circle and the edge of a 0.5 by 0.5 square; widths and offsets below
// are fractions of R.
constexpr double C = 0.25, R = 0.238;

// The cloud has 0.92 of the sphere's radius, so the sphere shows mainly as a border. Its weak
// highlight is painted before the cloud and ends up partly under it.
void hidden(cairo_t* cr) {
    SphereLook look;
    look.gloss = 0.4;
    glossySphere(cr, C, C, R, hex(0x9d97bd), look);
    cairo_new_path(cr);
    cloudPath(cr, C, C + 0.012, R * 0.92);
    softShadow(cr, R * 0.14, hex(0x3d3560), 0.55, 0, R * 0.08);
    // Comes before the fill, so just the outer half of the line remains as the cloud's edge.
    strokeKeep(cr, R * 0.1, hex(0xa9a3c6));
    fillRadial(cr, C - 0.3 * R, C - 0.45 * R, 0, C, C, R * 1.1,
               {{0, kWhite}, {0.55, hex(0xf4f2fa)}, {1, hex(0xc9c4de)}});
    cairo_new_path(cr);
    TextLook q;
    q.top = hex(0xa49cc8);
    q.bottom = hex(0x7d74a8);
    q.outline = kWhite;
    q.border = 0.06;
    q.weight = 0.24;
    q.shadow = 0;
    drawText(cr, "?", C + 0.01, C + 0.02, R * 0.95, q);
    // The cloud gets a flat oval highlight of its own instead of sphereGloss.
    ellipse(cr, C - 0.32 * R, C - 0.46 * R, 0.26 * R, 0.12 * R, -0.4);
    fillColor(cr, kWhite, 0.9);
    cairo_new_path(cr);
}

// An ice crystal: a pale faceted gem.
void ice(cairo_t* cr, bool cracked) {
    // A softer shade darkens the edge by 0.36 * 0.7 = 0.25, which keeps the ice pale under the
    // white facets.
    SphereLook look;
    look.gloss = 0;
    look.shade = 0.7;
    glossySphere(cr, C, C, R, hex(0xa6e2f8), look);
    const int n = 6;
    double ix[n], iy[n];
    for (int i = 0; i < n; ++i) {
        // The extra 0.3 radians, about 17 degrees, turn the hexagon so that no corner points
        // straight up. The facet loop repeats this angle and must match it, or inner and outer
        // corners would drift apart.
        const double a = -kPi / 2 + i * 2 * kPi / n + 0.3;
        ix[i] = C + std::cos(a) * R * 0.5;
        iy[i] = C + std::sin(a) * R * 0.5;
    }
    // Facets: the inner table and the crown around it, each shaded by its direction.
    for (int i = 0; i < n; ++i) {
        // Wraps round so that the last facet, i = 5, ends at corner 0 and closes the ring.
        const int j = (i + 1) % n;
        const double a0 = -kPi / 2 + i * 2 * kPi / n + 0.3, a1 = a0 + 2 * kPi / n;
        cairo_new_path(cr);
        cairo_move_to(cr, ix[i], iy[i]);
        // cairo_arc first draws a line from the inner corner to the start of the arc, which forms
        // one side of the facet.
        cairo_arc(cr, C, C, R * 0.9, a0, a1);
        cairo_line_to(cr, ix[j], iy[j]);
        cairo_close_path(cr);
        // Compares the facet's middle direction with -2.2 radians, which is up and to the left. A
        // facet facing that way gets light near 1 and an alpha near 0.57, the opposite one near
        // 0.12.
        const double light = 0.5 + 0.5 * std::cos(a0 + kPi / n + 2.2);
        fillColor(cr, kWhite, 0.12 + 0.45 * light);
        strokeKeep(cr, R * 0.04, kWhite, 0.55);
    }
    cairo_new_path(cr);
    // On an empty path the first cairo_line_to acts as a move, so no separate start is needed.
    for (int i = 0; i < n; ++i) cairo_line_to(cr, ix[i], iy[i]);
    cairo_close_path(cr);
    fillLinear(cr, C - R * 0.5, C - R * 0.5, C + R * 0.5, C + R * 0.5,
               {{0, kWhite, 0.85}, {1, hex(0xc6eeff), 0.55}});
    outline(cr, R * 0.04, kWhite, 0.8);
    // Centred at 0.965 * R with width 0.07 * R, the ring ends exactly at R.
    circle(cr, C, C, R * 0.965);
    outline(cr, R * 0.07, hex(0x3d8fc4), 0.9);
    if (cracked) {
        // The branch starts at the crack's fourth point and the twig at its third, so moving
        // either of those points means moving its copy too.
        static constexpr double crack[][2] = {{-0.9, -0.22}, {-0.5, -0.08}, {-0.3, 0.2},
                                              {0.05, 0.05},  {0.25, 0.42},  {0.6, 0.35},
                                              {0.9, 0.55}};
        static constexpr double branch[][2] = {
            {0.05, 0.05}, {0.15, -0.4}, {0.45, -0.52}, {0.55, -0.8}};
        static constexpr double twig[][2] = {{-0.3, 0.2}, {-0.42, 0.55}, {-0.3, 0.8}};
        cairo_save(cr);
        // Some points lie further out, such as (0.9, 0.55) at 1.05 * R; the clip ends the crack
        // where the blue ring begins.
        circle(cr, C, C, R * 0.93);
        cairo_clip(cr);
        // A wide dark line first, then a thin white one moved up by 0.035 * R, which gives the
        // crack a lit edge.
        for (int pass = 0; pass < 2; ++pass) {
            const double off = pass == 0 ? 0.0 : -0.035 * R;
            cairo_new_path(cr);
            for (const auto& p : crack) cairo_line_to(cr, C + p[0] * R, C + p[1] * R + off);
            // Lifts the pen; otherwise the end of the crack would be joined to the start of the
            // branch.
            cairo_new_sub_path(cr);
            for (const auto& p : branch) cairo_line_to(cr, C + p[0] * R, C + p[1] * R + off);
            cairo_new_sub_path(cr);
            for (const auto& p : twig) cairo_line_to(cr, C + p[0] * R, C + p[1] * R + off);
            if (pass == 0)
                outline(cr, R * 0.11, hex(0x1b5d8f), 0.95);
            else
                outline(cr, R * 0.04, kWhite, 0.9);
        }
        cairo_restore(cr);
    }
    // Painted after the clip is gone, so the gloss lies over the crack as well.
    sphereGloss(cr, C, C, R, 0.9);
    sparkle(cr, C + 0.45 * R, C - 0.52 * R, R * 0.42);
}

void rock(cairo_t* cr) {
    // The distance of each corner from the centre as a fraction of R. There must be at least n
    // entries, and no value above 1 keeps the stone within its circle.
    static constexpr double shape[] = {0.93, 0.99, 0.9, 0.97, 1.0, 0.92, 0.96, 0.89, 0.98, 0.94};
    const int n = 10;
    // Replaces the current path with the stone's outline, scaled about the centre and then
    // shifted, so the highlight can reuse the uneven shape.
    auto outlinePath = [&](double scale, double dx, double dy) {
        cairo_new_path(cr);
        double px[n], py[n];
        for (int i = 0; i < n; ++i) {
            const double a = -kPi / 2 + i * 2 * kPi / n;
            px[i] = C + dx + std::cos(a) * R * shape[i] * scale;
            py[i] = C + dy + std::sin(a) * R * shape[i] * scale;
        }
        // Round the corners by curving through each edge's midpoint.
        cairo_move_to(cr, (px[n - 1] + px[0]) / 2, (py[n - 1] + py[0]) / 2);
        // Corner i serves as both control points, which pulls the curve towards it without
        // touching it. The last step, i = 9 and j = 0, ends at the midpoint where the path began.
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            cairo_curve_to(cr, px[i], py[i], px[i], py[i], (px[i] + px[j]) / 2,
                           (py[i] + py[j]) / 2);
        }
        cairo_close_path(cr);
    };
    outlinePath(1.0, 0, 0);
    // The visible outer half reaches at most 1.05 * R = 0.2499, still inside the square.
    strokeKeep(cr, R * 0.1, hex(0x35302c));
    fillRadial(cr, C - 0.35 * R, C - 0.4 * R, 0, C, C, R * 1.05,
               {{0, hex(0xc9c2b8)}, {0.5, hex(0x9a9289)}, {1, hex(0x5f5852)}});
    cairo_new_path(cr);
    // A smaller copy shifted up and to the left, fading to clear, makes a lit face that follows
    // the stone's outline.
    outlinePath(0.62, -0.16 * R, -0.2 * R);
    fillLinear(cr, C - R, C - R, C + 0.3 * R, C + 0.3 * R, {{0, kWhite, 0.4}, {1, kWhite, 0.0}});
    cairo_new_path(cr);
    static constexpr double cracks[][4][2] = {
        {{-0.55, -0.5}, {-0.3, -0.28}, {-0.36, 0.0}, {-0.12, 0.18}},
        {{0.75, -0.2}, {0.42, 0.02}, {0.5, 0.3}, {0.25, 0.55}},
        {{-0.2, 0.85}, {-0.05, 0.55}, {0.12, 0.5}, {0.1, 0.5}}};
    for (const auto& c : cracks) {
        for (const auto& p : c) cairo_line_to(cr, C + p[0] * R, C + p[1] * R);
        // Separates the cracks, so that no line runs from the end of one to the start of the next.
        cairo_new_sub_path(cr);
    }
    strokeKeep(cr, R * 0.1, hex(0x3b3530), 0.9);
    cairo_new_path(cr);
    for (const auto& c : cracks) {
        // The same lines moved slightly right and down, thinner and pale, give the dark cracks a
        // bright lower edge.
        for (const auto& p : c) cairo_line_to(cr, C + p[0] * R + 0.03 * R, C + p[1] * R + 0.05 * R);
        cairo_new_sub_path(cr);
    }
    outline(cr, R * 0.04, hex(0xd8d2c8), 0.6);
    static constexpr double specks[][3] = {{0.3, -0.55, 0.06},
                                           {0.55, 0.55, 0.07},
                                           {-0.6, 0.35, 0.05},
                                           {0.05, -0.15, 0.04},
                                           {-0.25, 0.6, 0.05}};
    // The third number is the radius. circle starts its own subpath, so the specks gather in one
    // path and a single fill paints them.
    for (const auto& s : specks) circle(cr, C + s[0] * R, C + s[1] * R, s[2] * R);
    fillColor(cr, hex(0x4a443e), 0.7);
    cairo_new_path(cr);
}

void transparent(cairo_t* cr) {
    cairo_new_path(cr);
    circle(cr, C, C, R);
    // Almost clear in the middle, alpha 0.06, and 0.75 at the edge, so whatever lies behind the
    // bubble stays visible through it.
    fillRadial(cr, C, C, 0, C, C, R,
               {{0, kWhite, 0.06},
                {0.7, kWhite, 0.1},
                {0.9, hex(0xd8f2ff), 0.4},
                {1, hex(0xbfe6ff), 0.75}});
    cairo_new_path(cr);
    circle(cr, C, C, R * 0.96);
    // strokeKeep takes a plain colour, so the gradient for this rim is set up directly. The
    // pattern belongs to this function and has to be destroyed after the stroke.
    cairo_pattern_t* rim = cairo_pattern_create_linear(C - R, C - R, C + R, C + R);
    cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(rim, 0.45, 0.62, 0.86, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(rim, 0.7, 0.95, 0.7, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0.45, 0.7, 0.95, 1);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, R * 0.08);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_new_path(cr);
    // From 27 to 81 degrees, which is the lower right since y points down: a reflection opposite
    // the main gloss.
    cairo_arc(cr, C, C, R * 0.8, 0.15 * kPi, 0.45 * kPi);
    outline(cr, R * 0.09, kWhite, 0.75);
    sphereGloss(cr, C, C, R, 1.0);
    sparkle(cr, C + 0.5 * R, C - 0.48 * R, R * 0.4);
}

void fan(cairo_t* cr) {
    glossySphere(cr, C, C, R, hex(0x86d7f0), SphereLook{0.07, 0, 0.8, 1});
    static constexpr Rgb blades[] = {hex(0xff5a5f), hex(0xffc21f), hex(0x4cc63c), hex(0x3d8ef0)};
    const double br = R * 0.78;
    for (int i = 0; i < 4; ++i) {
        // Confines the move and the turn to one blade; without it the rotations would add up from
        // blade to blade.
        cairo_save(cr);
        cairo_translate(cr, C, C);
        cairo_rotate(cr, i * kPi / 2 + 0.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        // One side is a straight edge from the hub and the other bulges out, so four copies a
        // quarter turn apart look like a pinwheel.
        cairo_line_to(cr, 0, -br);
        cairo_curve_to(cr, br * 0.5, -br * 0.95, br * 0.8, -br * 0.55, br * 0.62, -br * 0.22);
        cairo_close_path(cr);
        // The offset is in the blade's turned frame, so it points a different way for each blade.
        // The shadow also falls on blades painted earlier.
        softShadow(cr, R * 0.08, kBlack, 0.3, R * 0.02, R * 0.05);
        strokeKeep(cr, R * 0.07, darken(blades[i], 0.45));
        fillColor(cr, blades[i]);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        // A pale triangle along the straight edge, like a fold in the blade.
        cairo_line_to(cr, 0, -br);
        cairo_line_to(cr, br * 0.28, -br * 0.5);
        cairo_close_path(cr);
        fillColor(cr, kWhite, 0.35);
        // Must be done by hand, because cairo_restore would leave the triangle in the path for the
        // next shape.
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // The hub is painted last and covers the point where the blades meet.
    circle(cr, C, C, R * 0.13);
    strokeKeep(cr, R * 0.06, hex(0x555a70));
    fillRadial(cr, C - R * 0.04, C - R * 0.05, 0, C, C, R * 0.13,
               {{0, kWhite}, {1, hex(0xb8bdd0)}});
    cairo_new_path(cr);
    sphereGloss(cr, C, C, R, 0.75);
}

void rainbow(cairo_t* cr) {
    const int bands = 6;
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, C, C, R);
    // Everything up to the restore is cut to the disc, since the bands run out to 1.1 * R.
    cairo_clip(cr);
    for (int b = 0; b < bands; ++b) {
        const double a0 = b * 2 * kPi / bands, a1 = (b + 1) * 2 * kPi / bands;
        const double twist = 2.4;
        cairo_new_path(cr);
        cairo_move_to(cr, C, C);
        // Goes outwards along one spiral edge in 12 short lines, turning by 2.4 radians on the
        // way; the next loop comes back along the other edge. The chord between the two outer ends
        // dips to about 0.95 * R, which lies under the ring stroked at the end.
        for (int k = 1; k <= 12; ++k) {
            const double t = k / 12.0, a = a0 + twist * t;
            cairo_line_to(cr, C + std::cos(a) * R * 1.1 * t, C + std::sin(a) * R * 1.1 * t);
        }
        for (int k = 12; k >= 1; --k) {
            const double t = k / 12.0, a = a1 + twist * t;
            cairo_line_to(cr, C + std::cos(a) * R * 1.1 * t, C + std::sin(a) * R * 1.1 * t);
        }
        cairo_close_path(cr);
        // Spaces the hues evenly: band 0 is red, band 1 with hue 1/6 is yellow.
        setColor(cr, hsv(b / static_cast<double>(bands), 0.75, 1.0));
        cairo_fill_preserve(cr);
        // A thin stroke in the band's own colour overlaps its neighbour and closes the faint seams
        // that antialiased edges would leave.
        cairo_set_line_width(cr, R * 0.02);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    circle(cr, C, C, R);
    // Lights the upper left and darkens the rim over all bands at once, which turns the flat disc
    // into a ball.
    fillRadial(
        cr, C - 0.3 * R, C - 0.35 * R, 0, C, C, R,
        {{0, kWhite, 0.75}, {0.35, kWhite, 0.15}, {0.75, kBlack, 0.0}, {1, hex(0x401060), 0.45}});
    cairo_restore(cr);
    cairo_new_path(cr);
    circle(cr, C, C, R * 0.965);
    outline(cr, R * 0.07, hex(0x6a2a8a), 0.85);
    sphereGloss(cr, C, C, R);
}

void same(cairo_t* cr) {
    const double ring = R * 0.2;
    // Five arcs of 72 degrees in the bubble colours, centred at 0.9 * R and 0.2 * R wide, so the
    // ring covers 0.8 * R to R. The extra 0.02 radians overlap the next arc and hide the joint.
    for (int i = 0; i < kColorCount; ++i) {
        cairo_new_path(cr);
        const double a0 = -kPi / 2 + i * 2 * kPi / kColorCount;
        cairo_arc(cr, C, C, R - ring / 2, a0, a0 + 2 * kPi / kColorCount + 0.02);
        // Flat ends keep an arc from bulging into its neighbour, as round caps would on a line
        // this thick.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        outline(cr, ring, kBubbleColors[i]);
    }
    // There is no save around the ring, so this cap stays in force for the strokes that follow.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Its radius of 0.83 * R overlaps the ring's inner edge at 0.8 * R and leaves no gap between
    // them.
    glossySphere(cr, C, C, R - ring * 0.85, hex(0xf1eaff), SphereLook{0.05, 0, 0.6, 0.6});
    TextLook t;
    t.top = hex(0xffe680);
    t.bottom = hex(0xf0a010);
    t.outline = hex(0x5a2f80);
    t.shadow = 0.05;
    t.border = 0.12;
    t.weight = 0.3;
    drawText(cr, "=", C, C + 0.01, R * 0.62, t);
    sparkle(cr, C + 0.45 * R, C - 0.45 * R, R * 0.42, hex(0xfff3a0));
    sparkle(cr, C - 0.48 * R, C + 0.42 * R, R * 0.3, hex(0xfff3a0));
    // A thin dark line from 0.945 * R to 0.995 * R edges the coloured ring on the outside.
    circle(cr, C, C, R * 0.97);
    outline(cr, R * 0.05, hex(0x3a2456), 0.6);
    sphereGloss(cr, C, C, R, 0.9);
}

}  // namespace

// Both ice sprites come from the same function, and the flag adds the crack, so body and facets
// match when one replaces the other.
void addSpecialSprites(SpriteList& list) {
    addSprite(list, "bubble/hidden", 0.5f, 0.5f, [](const Canvas& k) { hidden(k.cr); });
    addSprite(list, "bubble/ice", 0.5f, 0.5f, [](const Canvas& k) { ice(k.cr, false); });
    addSprite(list, "bubble/ice_cracked", 0.5f, 0.5f, [](const Canvas& k) { ice(k.cr, true); });
    addSprite(list, "bubble/rock", 0.5f, 0.5f, [](const Canvas& k) { rock(k.cr); });
    addSprite(list, "bubble/transparent", 0.5f, 0.5f, [](const Canvas& k) { transparent(k.cr); });
    addSprite(list, "bubble/fan", 0.5f, 0.5f, [](const Canvas& k) { fan(k.cr); });
    addSprite(list, "bubble/rainbow", 0.5f, 0.5f, [](const Canvas& k) { rainbow(k.cr); });
    addSprite(list, "bubble/same", 0.5f, 0.5f, [](const Canvas& k) { same(k.cr); });
}

}  // namespace content::art
