/*
 * Paints the six booster icons in fixed coordinates within a 0.7-unit square; the painters use
 * neither the canvas size nor its options. Shapes are layered from back to front, mostly as a
 * shadow, then a wide ink stroke, then a gradient fill that covers the stroke's inner half. Small
 * wrappers in the add function pass just the cairo context on to each painter.
 */
#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// Booster icons for the booster bar, 0.7 units square, drawn to sit in ui/booster_slot.
namespace content::art {
namespace {

// C is the centre, 0.35, on which most shapes are placed. aimBooster uses plain numbers instead,
// so changing S alone would leave its drawing behind.
constexpr double S = 0.7, C = S / 2;

void rainbowArc(cairo_t* cr) {
    static constexpr Rgb bands[] = {hex(0xff4a4a), hex(0xffa21c), hex(0xffe03a),
                                    hex(0x4cc63c), hex(0x2fa2f5), hex(0x8a4ad8)};
    const double cy = C + 0.1, outer = 0.27, band = 0.032;
    cairo_new_path(cr);
    cairo_arc(cr, C, cy, outer - 3 * band, kPi, 2 * kPi);
    softShadow(cr, 0.03, kBlack, 0.4, 0, 0.02, 3 * band + 0.02, false);
    outline(cr, 6 * band + 0.04, kInk);
    // Flat caps end the bands level with each other; round caps are put back for the strokes that
    // follow. Each band is 5 percent wider than its step so that no ink shows between neighbours.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, C, cy, outer - band * (i + 0.5), kPi, 2 * kPi);
        outline(cr, band * 1.05, bands[i]);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, C, cy, outer - band * 0.7, kPi * 1.15, kPi * 1.45);
    outline(cr, 0.015, kWhite, 0.6);
    // The clouds sit at the middle radius of the bands, C - 0.174 and C + 0.174, and hide their
    // cut ends.
    for (double x : {C - outer + 3 * band, C + outer - 3 * band}) {
        cloudPath(cr, x, cy + 0.02, 0.1);
        softShadow(cr, 0.02, kBlack, 0.3, 0, 0.015);
        strokeKeep(cr, 0.03, hex(0x8a84b0));
        fillLinear(cr, 0, cy - 0.08, 0, cy + 0.1, {{0, kWhite}, {1, hex(0xe0dcf0)}});
        cairo_new_path(cr);
    }
}

// The radius of 0.075 matches the 0.15 spacing used by the column and row icons, so neighbouring
// bubbles just touch.
void miniBubble(cairo_t* cr, double x, double y, int color) {
    colorBubble(cr, x, y, 0.075, color, false);
}

// Two stacks of three rise from y 0.53, with colours 3, 4, 0 on the left and 0, 1, 2 on the right.
// The arrow goes on last, over the gap between them.
void columnBooster(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) miniBubble(cr, C - 0.14, C + 0.18 - i * 0.15, (i + 3) % 5);
    for (int i = 0; i < 3; ++i) miniBubble(cr, C + 0.14, C + 0.18 - i * 0.15, i % 5);
    cairo_new_path(cr);
    arrowPath(cr, C, C + 0.27, C, C - 0.29, 0.09, 0.24, 0.14);
    softShadow(cr, 0.03, kBlack, 0.45, 0, 0.02);
    strokeKeep(cr, 0.04, kInk);
    fillLinear(cr, 0, C - 0.28, 0, C + 0.27, {{0, kWhite}, {1, hex(0xffd84a)}});
    cairo_new_path(cr);
}

// Four bubbles a row, from x 0.125 to 0.575, are centred on C; the bolt is painted across both
// rows.
void rowBooster(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) miniBubble(cr, C - 0.225 + i * 0.15, C + 0.12, (i + 1) % 5);
    for (int i = 0; i < 4; ++i) miniBubble(cr, C - 0.225 + i * 0.15, C - 0.12, (i + 3) % 5);
    cairo_new_path(cr);
    boltPath(cr, C, C, 0.62, 0.3, kPi / 2);
    softShadow(cr, 0.03, kBlack, 0.45, 0, 0.02);
    strokeKeep(cr, 0.04, kInk);
    fillLinear(cr, 0, C - 0.15, 0, C + 0.15,
               {{0, hex(0xfffde8)}, {0.5, hex(0xfff07a)}, {1, hex(0xffc21f)}});
    cairo_new_path(cr);
}

// The glow comes first, then the large flame, then a smaller and paler one as its hot core.
void fireBooster(cairo_t* cr) {
    cairo_new_path(cr);
    circle(cr, C, C + 0.06, 0.2);
    softShadow(cr, 0.08, hex(0xff7a1a), 0.7, 0, 0, 0.02);
    cairo_new_path(cr);
    flame(cr, C, C + 0.005, 0.46, hex(0xff5a1c), hex(0xffd23a));
    flame(cr, C, C + 0.09, 0.26, hex(0xffe060), hex(0xfffbe0));
}

// A longer aiming guide: a dotted line running from a bubble far up the field, with a plus.
void aimBooster(cairo_t* cr) {
    const double x0 = 0.2, y0 = 0.55, x1 = 0.58, y1 = 0.1;
    // Starts at 1 because the bubble takes the place of dot 0. Dots 1 to 4 are the plain guide; 5
    // to 7 are larger, yellow and glowing to show the added length. The bubble is painted
    // afterwards and overlaps the first dot.
    for (int i = 1; i <= 7; ++i) {
        const double t = i / 7.0;
        const bool extra = i > 4;
        cairo_new_path(cr);
        circle(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, extra ? 0.03 : 0.025);
        if (extra) softShadow(cr, 0.03, hex(0xffd040), 0.9, 0, 0, 0.01);
        strokeKeep(cr, 0.018, kInk);
        fillColor(cr, extra ? hex(0xffe04a) : kWhite);
        cairo_new_path(cr);
    }
    colorBubble(cr, x0, y0, 0.1, 3, false);
    cairo_new_path(cr);
    circle(cr, 0.53, 0.53, 0.105);
    softShadow(cr, 0.03, kBlack, 0.4, 0, 0.02);
    strokeKeep(cr, 0.03, kInk);
    fillLinear(cr, 0, 0.43, 0, 0.63, {{0, hex(0x8ee84a)}, {1, hex(0x3cae2a)}});
    cairo_new_path(cr);
    cairo_move_to(cr, 0.53, 0.48);
    cairo_line_to(cr, 0.53, 0.58);
    cairo_move_to(cr, 0.48, 0.53);
    cairo_line_to(cr, 0.58, 0.53);
    outline(cr, 0.035, kWhite);
}

}  // namespace

void addBoosterSprites(SpriteList& list) {
    addSprite(list, "booster/rainbow", S, S, [](const Canvas& k) { rainbowArc(k.cr); });
    addSprite(list, "booster/column", S, S, [](const Canvas& k) { columnBooster(k.cr); });
    addSprite(list, "booster/row", S, S, [](const Canvas& k) { rowBooster(k.cr); });
    addSprite(list, "booster/fire", S, S, [](const Canvas& k) { fireBooster(k.cr); });
    addSprite(list, "booster/hammer", S, S,
              [](const Canvas& k) { hammer(k.cr, C + 0.02, C + 0.03, 0.56, -0.6); });
    addSprite(list, "booster/aim", S, S, [](const Canvas& k) { aimBooster(k.cr); });
}

}  // namespace content::art
