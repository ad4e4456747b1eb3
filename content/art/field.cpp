/*
 * Paints the parts that frame the play field and registers them by name with their sizes in field
 * units. Painters lay down shadow, dark outline, fill and highlights in that order, so later
 * layers hide the inner half of earlier strokes. The ceiling, danger line and floor are 6 units
 * wide, and the walls 10 units tall. Some details scale with the canvas while others, such as the
 * floor's dots, are in fixed units, so resizing a sprite may mean changing its painter.
 */
#include <cmath>
#include <algorithm>

#include "content/art/glyphs.hpp"
#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// The play field's frame: side walls, ceiling, danger line, the floor with its score slots.
namespace content::art {
namespace {

constexpr Rgb kFrame = hex(0x7048c8);
constexpr Rgb kFrameDark = hex(0x3e2384);

void wall(const Canvas& k, bool left) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    // A rounded pillar lit from the field side, with gold rings every unit.
    cairo_new_path(cr);
    roundedRect(cr, w * 0.12, 0, w * 0.76, h, w * 0.38);
    // Where the highlight falls across the width: the left wall has the field on its right, so
    // 0.75, and the right wall is the mirror image. For 0.75 the stops come out at 0, 0.525, 0.75,
    // 0.85 and 1, and they must stay in rising order.
    const double lit = left ? 0.75 : 0.25;
    fillLinear(cr, 0, 0, w, 0,
               {{0, kFrameDark},
                {lit * 0.7, kFrame},
                {lit, lighten(kFrame, 0.45)},
                {lit + (1 - lit) * 0.4, kFrame},
                {1, kFrameDark}});
    outline(cr, w * 0.08, kInk);
    // Starting half a unit in puts rings at 0.5, 1.5 and so on to 9.5 for a height of 10, with
    // equal space left at both ends.
    for (double y = 0.5; y < h; y += 1.0) {
        roundedRect(cr, w * 0.04, y - w * 0.16, w * 0.92, w * 0.32, w * 0.14);
        strokeKeep(cr, w * 0.07, hex(0x6b3f0a));
        fillLinear(cr, 0, 0, w, 0, {{0, hex(0xc87a10)}, {lit, hex(0xfff0a0)}, {1, hex(0xc87a10)}});
        cairo_new_path(cr);
    }
}

void ceiling(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, band = k.h * 0.55, r = 0.15;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, band);
    // Scalloped lower edge, like a little awning.
    const int n = static_cast<int>(std::round(w / (2 * r)));
    // The step is worked out again from the rounded count so that the scallops fill the width
    // exactly. A width of 6 gives 20 scallops of 0.3.
    const double step = w / n;
    // Runs right to left because the path has just come down the right edge, and an arc from 0 to
    // kPi goes from its right end through the bottom to its left. Counting upwards would draw
    // lines across the awning.
    for (int i = n - 1; i >= 0; --i) cairo_arc(cr, i * step + step / 2, band, step / 2, 0, kPi);
    cairo_close_path(cr);
    softShadow(cr, 0.06, kBlack, 0.4, 0, 0.04);
    fillLinear(cr, 0, 0, 0, band + step / 2,
               {{0, kFrameDark}, {0.55, kFrame}, {1, lighten(kFrame, 0.25)}});
    outline(cr, 0.03, kInk);
    for (int i = 0; i < n; ++i) {
        circle(cr, i * step + step / 2, band + step * 0.1, step * 0.12);
        fillColor(cr, kWhite, 0.35);
        cairo_new_path(cr);
    }
    // The bar overshoots the canvas by 0.1 at each end, so its rounded ends and their outline are
    // cut off and it seems to run on.
    roundedRect(cr, -0.1, band * 0.45, w + 0.2, band * 0.32, band * 0.16);
    strokeKeep(cr, 0.025, hex(0x6b3f0a));
    fillLinear(cr, 0, band * 0.45, 0, band * 0.77, {{0, hex(0xfff0a0)}, {1, hex(0xe09a18)}});
    cairo_new_path(cr);
}

void dangerLine(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double y = k.h / 2, dash = 0.2;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, y - 0.02, k.w, 0.04);
    softShadow(cr, 0.05, hex(0xff2040), 0.7, 0, 0, 0.01);
    cairo_new_path(cr);
    // Half of each 0.2 step is drawn. Starting at 0.05 leaves half a gap at both ends when the
    // width is a multiple of 0.2; for other widths the clamp below stops the last dash at the
    // edge.
    for (double x = dash * 0.25; x < k.w; x += dash) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, std::min(k.w, x + dash * 0.5), y);
    }
    strokeKeep(cr, 0.05, hex(0xe8203a));
    outline(cr, 0.018, hex(0xffd0d8));
}

void floorPanel(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0.12);
    // The control points pull the edge up to y = 0.045 in the middle, a gentle arch. The trim
    // further down repeats these numbers and has to match them.
    cairo_curve_to(cr, w * 0.3, 0.02, w * 0.7, 0.02, w, 0.12);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    softShadow(cr, 0.08, kBlack, 0.45, 0, -0.03);
    fillLinear(cr, 0, 0, 0, h, {{0, hex(0x8a62e0)}, {0.25, hex(0x5a36b0)}, {1, hex(0x2e1a68)}});
    cairo_new_path(cr);
    // Soft dots in the floor's fabric.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 13; ++col) {
            // Odd rows shift by half a column to stagger the dots. Thirteen columns 0.5 apart
            // reach x = 6, the width registered for the floor, so a wider floor needs more of
            // them.
            const double x = col * 0.5 + (row % 2) * 0.25, yy = 0.45 + row * 0.3;
            // Leaves out dots that would touch the bottom edge; at a height of 1.7 the sixth row,
            // at 1.95, is dropped.
            if (yy > h - 0.05) continue;
            circle(cr, x, yy, 0.05);
        }
    // The dots are gathered into one path and filled once, at a very low alpha.
    fillColor(cr, kWhite, 0.06);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0.12);
    cairo_curve_to(cr, w * 0.3, 0.02, w * 0.7, 0.02, w, 0.12);
    // The path is kept for the gold line, which is 0.04 narrower and so leaves 0.02 of ink showing
    // on each side.
    strokeKeep(cr, 0.1, kInk);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0.02, 0, 0.16);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.94, 0.63);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.6, 0.09);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    // The context holds its own reference to the pattern; this drops the one from creation, which
    // would otherwise leak.
    cairo_pattern_destroy(g);
}

// A cup that catches falling bubbles, its value on the front.
void slot(const Canvas& k, const char* text, Rgb color) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.04, h * 0.12);
    cairo_line_to(cr, w * 0.96, h * 0.12);
    cairo_curve_to(cr, w * 0.96, h * 0.75, w * 0.8, h * 0.96, w * 0.5, h * 0.96);
    cairo_curve_to(cr, w * 0.2, h * 0.96, w * 0.04, h * 0.75, w * 0.04, h * 0.12);
    cairo_close_path(cr);
    softShadow(cr, 0.04, kBlack, 0.4, 0, 0.02);
    strokeKeep(cr, 0.045, kInk);
    fillLinear(cr, 0, 0, w, 0,
               {{0, darken(color, 0.25)},
                {0.35, lighten(color, 0.35)},
                {0.6, color},
                {1, darken(color, 0.3)}});
    cairo_new_path(cr);
    // The mouth spans the same 0.04 to 0.96 of the width as the cup and is drawn after it, hiding
    // the flat top edge. Its darker fill reads as the inside.
    ellipse(cr, w * 0.5, h * 0.12, w * 0.46, h * 0.09);
    strokeKeep(cr, 0.035, kInk);
    fillLinear(cr, 0, 0, 0, h * 0.22, {{0, darken(color, 0.7)}, {1, darken(color, 0.4)}});
    cairo_new_path(cr);
    ellipse(cr, w * 0.3, h * 0.45, w * 0.08, h * 0.2, 0.15);
    fillColor(cr, kWhite, 0.3);
    cairo_new_path(cr);
    TextLook t;
    t.outline = darken(color, 0.65);
    t.weight = 0.26;
    t.border = 0.12;
    t.tracking = 0.03;
    // Measures the text at size 1 and scales it to fit 0.86 of the width, but never above 0.34 of
    // the height. With w = 0.7 and h = 0.62 the cap is about 0.21, while a text 3.5 units wide
    // would get 0.602 / 3.5 = 0.172. The look has to be complete first, as it is part of the
    // measurement.
    const double size = std::min(h * 0.34, (w * 0.86) / (textWidth(text, 1.0, t)));
    drawText(cr, text, w * 0.5, h * 0.54, size, t);
}

void divider(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_new_path(cr);
    roundedRect(cr, w * 0.3, w * 0.4, w * 0.4, h - w * 0.4, w * 0.2);
    softShadow(cr, 0.03, kBlack, 0.4, 0.01, 0.02);
    strokeKeep(cr, w * 0.16, kInk);
    fillLinear(cr, w * 0.3, 0, w * 0.7, 0,
               {{0, hex(0xc87a10)}, {0.4, hex(0xfff0a0)}, {1, hex(0xc87a10)}});
    cairo_new_path(cr);
    // Drawn last so that the ball covers the top of the post, which starts at 0.4 w, inside the
    // ball.
    glossySphere(cr, w / 2, w * 0.48, w * 0.42, hex(0xff6f91), SphereLook{0.12, 1, 1, 1});
}

}  // namespace

void addFieldSprites(SpriteList& list) {
    addSprite(list, "field/wall_left", 0.24f, 10.0f, [](const Canvas& k) { wall(k, true); });
    addSprite(list, "field/wall_right", 0.24f, 10.0f, [](const Canvas& k) { wall(k, false); });
    addSprite(list, "field/ceiling", 6.0f, 0.42f, ceiling);
    addSprite(list, "field/danger_line", 6.0f, 0.14f, dangerLine);
    addSprite(list, "field/floor", 6.0f, 1.7f, floorPanel);
    static constexpr struct {
        const char* name;
        const char* text;
        Rgb color;
    } slots[] = {{"slot/200", "200", hex(0x34b6e8)},
                 {"slot/500", "500", hex(0xe85aa8)},
                 {"slot/1000", "1000", hex(0xffb21e)}};
    // The lambda copies the whole row, and its text points to a string literal, so it stays valid
    // after this function returns. Another score slot needs just another row.
    for (const auto& s : slots)
        addSprite(list, s.name, 0.7f, 0.62f, [s](const Canvas& k) { slot(k, s.text, s.color); });
    addSprite(list, "slot/divider", 0.14f, 0.72f, divider);
}

}  // namespace content::art
