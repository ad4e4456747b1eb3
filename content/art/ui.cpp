/*
 * Draws the menu's pictures with cairo and enters each one in the sprite list under a "ui/" name.
 * addUiSprites only stores painters with a name and a size; nothing is drawn until a stored
 * painter is called with a Canvas. The smaller pieces are lambdas that place one shared motif,
 * while the larger ones have a function here that layers shadow, strokes and fill on one path. The
 * cairo context keeps its path, dash and cap from one step to the next, so the painters clear or
 * reset them as they go.
 */
#include <string>

#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// Menu pieces: stars, coin, buttons, popup panel and ribbon, booster slot and count badge.
namespace content::art {
namespace {

// The name is the ending of two sprite names: "green" yields both "ui/button_round_green" and
// "ui/button_green". A new row in the table therefore adds two sprites.
struct ButtonColor {
    const char* name;
    Rgb top, bottom;
};
constexpr ButtonColor kButtonColors[] = {{"green", hex(0x8ee84a), hex(0x3cae2a)},
                                         {"orange", hex(0xffc04a), hex(0xf07a10)},
                                         {"blue", hex(0x6cc8ff), hex(0x2a7ae0)},
                                         {"red", hex(0xff7a7a), hex(0xe02a3a)}};

void popup(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double m = 0.1, w = k.w - 2 * m, h = k.h - 2 * m;
    panel(cr, m, m, w, h, PanelLook{hex(0xfff8ea), hex(0xffe2bf), kInk, 0.45, 0.08, 0.12, 0.3});
    // An inner sunken sheet with stitched edges.
    cairo_new_path(cr);
    // The sheet ends 0.4 above the panel's lower edge, since 0.55 + (h - 0.95) = h - 0.4, which is
    // where the gradient below ends too. At the registered height of 6.4, h is 6.2 and the sheet
    // runs from y 0.65 to 5.9.
    roundedRect(cr, m + 0.28, m + 0.55, w - 0.56, h - 0.95, 0.3);
    fillLinear(cr, 0, m + 0.55, 0, m + h - 0.4, {{0, hex(0xf6e2c4)}, {1, hex(0xfbeedb)}});
    cairo_save(cr);
    // The clip is taken from the sheet's outline, so the fill before it has to leave the path in
    // place.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // This bar lies across the sheet's top edge and overlaps it by 0.1. Clipped to the sheet, its
    // shadow shows only inside, which makes the sheet look sunken.
    roundedRect(cr, m + 0.2, m + 0.35, w - 0.4, 0.3, 0.15);
    softShadow(cr, 0.08, hex(0x8a5a20), 0.4);
    cairo_restore(cr);
    // cairo_restore brings back the clip but not the path, so the bar has to be cleared before the
    // stitches are laid out, 0.12 inside the sheet on every side.
    cairo_new_path(cr);
    roundedRect(cr, m + 0.4, m + 0.67, w - 0.8, h - 1.19, 0.2);
    static constexpr double dash[] = {0.1, 0.08};
    cairo_set_dash(cr, dash, 2, 0);
    // Round caps would lengthen each dash at both ends and eat into the 0.08 gaps.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    outline(cr, 0.03, hex(0xd9b48a));
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// A title ribbon: a plate with folded tails at both ends.
void ribbon(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    const Rgb top = hex(0xff6a8a), bottom = hex(0xd8284a), back = hex(0xa01838);
    // The tails come first so that the plate, which starts at x 0.5, covers their inner ends at
    // 0.7.
    for (double side : {-1.0, 1.0}) {
        const double x0 = side < 0 ? 0.04 : w - 0.04, xi = side < 0 ? 0.7 : w - 0.7;
        cairo_new_path(cr);
        cairo_move_to(cr, xi, h * 0.3);
        cairo_line_to(cr, x0, h * 0.3);
        // The notch point lies 0.28 inward from the tail's end: x 0.32 on the left, w - 0.32 on
        // the right.
        cairo_line_to(cr, x0 - side * 0.0 + (side < 0 ? 0.28 : -0.28), h * 0.6);
        cairo_line_to(cr, x0, h * 0.9);
        cairo_line_to(cr, xi, h * 0.9);
        cairo_close_path(cr);
        softShadow(cr, 0.06, kBlack, 0.35, 0, 0.04);
        strokeKeep(cr, 0.06, kInk);
        fillLinear(cr, 0, h * 0.3, 0, h * 0.9, {{0, darken(top, 0.1)}, {1, back}});
        cairo_new_path(cr);
        // The fold is a dark triangle joining the plate's lower corner to the tail's lower edge,
        // so the tail seems to pass behind the plate.
        cairo_move_to(cr, side < 0 ? 0.5 : w - 0.5, h * 0.76);
        cairo_line_to(cr, side < 0 ? 0.7 : w - 0.7, h * 0.9);
        cairo_line_to(cr, side < 0 ? 0.7 : w - 0.7, h * 0.76);
        cairo_close_path(cr);
        strokeKeep(cr, 0.04, kInk);
        fillColor(cr, darken(back, 0.3));
        cairo_new_path(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5, h * 0.08);
    // With the control points 0.08h above the ends, the curve rises by three quarters of that,
    // 0.06h, in the middle. The lower edge bends by the same amount, so the plate stays 0.68h
    // thick throughout.
    cairo_curve_to(cr, w * 0.35, h * 0.0, w * 0.65, h * 0.0, w - 0.5, h * 0.08);
    cairo_line_to(cr, w - 0.5, h * 0.76);
    cairo_curve_to(cr, w * 0.65, h * 0.68, w * 0.35, h * 0.68, 0.5, h * 0.76);
    cairo_close_path(cr);
    softShadow(cr, 0.06, kBlack, 0.35, 0, 0.04);
    strokeKeep(cr, 0.06, kInk);
    fillLinear(cr, 0, 0, 0, h * 0.76, {{0, lighten(top, 0.2)}, {0.5, top}, {1, bottom}});
    cairo_new_path(cr);
    cairo_move_to(cr, 0.62, h * 0.16);
    cairo_curve_to(cr, w * 0.35, h * 0.09, w * 0.65, h * 0.09, w - 0.62, h * 0.16);
    outline(cr, 0.05, kWhite, 0.45);
    cairo_move_to(cr, 0.62, h * 0.66);
    cairo_curve_to(cr, w * 0.35, h * 0.59, w * 0.65, h * 0.59, w - 0.62, h * 0.66);
    static constexpr double dash[] = {0.08, 0.07};
    cairo_set_dash(cr, dash, 2, 0);
    outline(cr, 0.025, lighten(top, 0.5), 0.8);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void boosterSlot(const Canvas& k) {
    cairo_t* cr = k.cr;
    // Only the width is read, so the slot is square and the sprite has to be registered with equal
    // sides.
    const double m = 0.04, s = k.w - 2 * m;
    cairo_new_path(cr);
    roundedRect(cr, m, m, s, s, s * 0.28);
    softShadow(cr, 0.05, kBlack, 0.35, 0, 0.03);
    strokeKeep(cr, 0.06, kInk);
    strokeKeep(cr, 0.03, hex(0xc7b2ff));
    // Both strokes are centred on the outline, and this later fill covers their inner halves. What
    // remains outside is a thin lilac line with ink around it.
    fillRadial(cr, k.w / 2, k.w * 0.35, 0, k.w / 2, k.w / 2, s * 0.7,
               {{0, hex(0x6a4ad0)}, {1, hex(0x2e1a78)}});
    cairo_save(cr);
    // Unlike cairo_clip_preserve this empties the path, so the bar that follows starts a fresh
    // one.
    cairo_clip(cr);
    roundedRect(cr, m - 0.1, m - 0.2, s + 0.2, 0.3, 0.1);
    softShadow(cr, 0.06, kBlack, 0.5);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void badge(const Canvas& k) {
    cairo_t* cr = k.cr;
    // The radius leaves room for the white ring: half its stroke is 0.17r, so it reaches 1.17r,
    // about the sprite's edge. The pink stroke reaches 1.05r and the red fill covers everything
    // within r.
    const double c = k.w / 2, r = c * 0.86;
    cairo_new_path(cr);
    circle(cr, c, c, r);
    softShadow(cr, r * 0.2, kBlack, 0.4, 0, r * 0.12);
    strokeKeep(cr, r * 0.34, kWhite);
    strokeKeep(cr, r * 0.1, hex(0xffd6dc));
    fillRadial(cr, c - r * 0.3, c - r * 0.3, 0, c, c, r, {{0, hex(0xff8a8a)}, {1, hex(0xe0203a)}});
    cairo_new_path(cr);
    ellipse(cr, c - r * 0.2, c - r * 0.45, r * 0.45, r * 0.22, -0.3);
    fillColor(cr, kWhite, 0.45);
    cairo_new_path(cr);
}

}  // namespace

void addUiSprites(SpriteList& list) {
    // The centre is written out as half of the registered size, so a change of size needs new
    // numbers in the lambda as well.
    addSprite(list, "ui/star", 0.7f, 0.7f,
              [](const Canvas& k) { goldStar(k.cr, 0.35, 0.35, 0.31, true); });
    addSprite(list, "ui/star_empty", 0.7f, 0.7f,
              [](const Canvas& k) { goldStar(k.cr, 0.35, 0.35, 0.31, false); });
    addSprite(list, "ui/coin", 0.4f, 0.4f, [](const Canvas& k) { coin(k.cr, 0.2, 0.2, 0.18); });
    for (const ButtonColor& b : kButtonColors) {
        // The colour is captured by copy, as the painter is called after the loop has ended.
        addSprite(list, std::string("ui/button_round_") + b.name, 0.9f, 0.9f,
                  [b](const Canvas& k) { buttonDisc(k.cr, 0.45, 0.44, 0.38, b.top, b.bottom); });
        addSprite(list, std::string("ui/button_") + b.name, 2.4f, 0.86f, [b](const Canvas& k) {
            // The plate sits slightly high: 0.05 is left above it and 0.09 below.
            panel(k.cr, 0.06, 0.05, k.w - 0.12, k.h - 0.14,
                  PanelLook{b.top, b.bottom, kInk, 0.3, 0.055, 0.06, 0.45});
        });
    }
    addSprite(list, "ui/popup", 5.2f, 6.4f, popup);
    addSprite(list, "ui/ribbon", 4.6f, 1.1f, ribbon);
    addSprite(list, "ui/booster_slot", 0.95f, 0.95f, boosterSlot);
    addSprite(list, "ui/badge", 0.34f, 0.34f, badge);
}

}  // namespace content::art
