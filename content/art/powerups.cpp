/*
 * Paints the power-up bubbles with cairo and registers a drawing callback for each under its
 * sprite name. The paint functions share one centre and radius, and build a picture back to front:
 * sphere, shadow, edge and fill of the symbol, then the gloss. The sphere's own highlight is
 * switched off and sphereGloss is called at the end, so the symbol appears to lie inside the
 * glass. Because the helpers work on the context's current path, the path is cleared between
 * shapes.
 */
#include <cmath>

#include "content/art/glyphs.hpp"
#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// Power-up bubbles: fire, row lightning, column shot, power shot, shield, score multipliers,
// and the hammer.
namespace content::art {
namespace {

// A circle of this size leaves 0.25 - 0.238 = 0.012 free on each side of a 0.5 by 0.5 square.
constexpr double C = 0.25, R = 0.238;

// Keeps the default rim, shade and bounce; the caller adds the highlight itself once the symbol is
// painted.
SphereLook noGloss() {
    SphereLook l;
    l.gloss = 0;
    return l;
}

// The ball is lowered by 0.03 and shrunk to about 0.2 to make room for the flames above; its
// bottom is then at about 0.48.
void fire(cairo_t* cr) {
    // A crown of flames licking up around the bubble.
    const double cy = C + 0.03, r = R * 0.84;
    // Angles are measured from straight up. The outer pair comes first and the upright flame last,
    // so the middle one overlaps its neighbours.
    for (double a : {-1.05, 1.05, -0.55, 0.55, 0.0}) {
        cairo_save(cr);
        // Moving before turning puts the flame on the ball's edge and leans it outwards by the
        // same angle; sin and -cos send a = 0 straight up.
        cairo_translate(cr, C + std::sin(a) * r * 0.62, cy - std::cos(a) * r * 0.62);
        cairo_rotate(cr, a);
        flame(cr, 0, 0, R * (a == 0.0 ? 0.9 : 0.74), hex(0xff4a1c), hex(0xffb21c));
        cairo_restore(cr);
    }
    glossySphere(cr, C, cy, r, hex(0xff7a1a), noGloss());
    flame(cr, C, cy + 0.012, r * 1.08, hex(0xffd23a), hex(0xfffbe0));
    sphereGloss(cr, C, cy, r, 0.8);
}

void lightning(cairo_t* cr) {
    glossySphere(cr, C, C, R, hex(0x19bfa0), noGloss());
    cairo_new_path(cr);
    // A quarter turn lays the upright bolt on its side, so it runs along the row.
    boltPath(cr, C, C, R * 1.62, R * 0.9, kPi / 2);
    softShadow(cr, R * 0.12, hex(0x064a3e), 0.7, 0, R * 0.06, R * 0.03);
    // Stroked before the fill, which covers the inner half and leaves an edge of 0.06 * R around
    // the bolt.
    strokeKeep(cr, R * 0.12, hex(0x0b5e4e));
    fillLinear(cr, C, C - R * 0.5, C, C + R * 0.5,
               {{0, hex(0xfffde8)}, {0.5, hex(0xfff07a)}, {1, hex(0xffc21f)}});
    cairo_new_path(cr);
    sphereGloss(cr, C, C, R, 0.85);
}

void column(cairo_t* cr) {
    glossySphere(cr, C, C, R, hex(0x4256d8), noGloss());
    // Two faint trails beside the shaft, painted first so that the arrow and its shadow lie over
    // them.
    for (double dx : {-0.55, 0.55}) {
        cairo_new_path(cr);
        cairo_move_to(cr, C + dx * R, C + 0.05 * R);
        cairo_line_to(cr, C + dx * R, C + 0.55 * R);
        outline(cr, R * 0.1, kWhite, 0.55);
    }
    cairo_new_path(cr);
    // Starts below the centre and ends above it, so the head points up the column.
    arrowPath(cr, C, C + 0.78 * R, C, C - 0.8 * R, R * 0.36, R * 0.95, R * 0.6);
    softShadow(cr, R * 0.12, hex(0x141a5a), 0.7, 0, R * 0.06, R * 0.03);
    strokeKeep(cr, R * 0.12, hex(0x1d2470));
    fillLinear(cr, C, C - R * 0.8, C, C + R * 0.8, {{0, kWhite}, {1, hex(0xffd84a)}});
    cairo_new_path(cr);
    sphereGloss(cr, C, C, R, 0.85);
}

void power(cairo_t* cr) {
    const int rays = 12;
    // Ray 0 points straight up, and long and short rays take turns. The long ones reach 1.05 * R =
    // 0.2499, just within the 0.25 from centre to edge.
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * kPi / rays - kPi / 2, w = 0.16;
        cairo_new_path(cr);
        // The feet of the rays start at 0.5 * R, where the ball of radius 0.8 * R painted later
        // hides them.
        cairo_move_to(cr, C + std::cos(a - w) * R * 0.5, C + std::sin(a - w) * R * 0.5);
        const double len = (i % 2 == 0) ? 1.05 : 0.86;
        cairo_line_to(cr, C + std::cos(a) * R * len, C + std::sin(a) * R * len);
        cairo_line_to(cr, C + std::cos(a + w) * R * 0.5, C + std::sin(a + w) * R * 0.5);
        cairo_close_path(cr);
        fillRadial(cr, C, C, R * 0.4, C, C, R * 1.05,
                   {{0, hex(0xfff6b0)}, {0.6, hex(0xffc83a)}, {1, hex(0xff9a1a), 0.2}});
    }
    cairo_new_path(cr);
    circle(cr, C, C, R * 0.8);
    // With no offset the blur spreads evenly and reads as a glow around the ball.
    softShadow(cr, R * 0.2, hex(0xffd040), 0.9, 0, 0, R * 0.06);
    cairo_new_path(cr);
    glossySphere(cr, C, C, R * 0.8, hex(0xffe066), SphereLook{0.08, 0, 0.6, 1});
    cairo_new_path(cr);
    circle(cr, C, C, R * 0.68);
    // Fades from nearly white to clear, so the ball seems lit from within and no edge shows at
    // 0.68 * R.
    fillRadial(cr, C, C, 0, C, C, R * 0.68, {{0, kWhite, 0.95}, {1, kWhite, 0}});
    cairo_new_path(cr);
    starPath(cr, C, C + R * 0.02, R * 0.42, R * 0.19);
    strokeKeep(cr, R * 0.07, hex(0xe48a0a));
    fillColor(cr, kWhite);
    cairo_new_path(cr);
    sphereGloss(cr, C, C, R * 0.8, 0.8);
}

void shield(cairo_t* cr) {
    glossySphere(cr, C, C, R, hex(0x5f7fae), noGloss());
    // Starts a new path with the shield outline scaled by s and moved down by oy, so the border
    // and the inner field share one shape.
    auto shieldPath = [&](double s, double oy) {
        auto X = [&](double v) { return C + v * R * s; };
        auto Y = [&](double v) { return C + oy + v * R * s; };
        cairo_new_path(cr);
        cairo_move_to(cr, X(-0.62), Y(-0.52));
        cairo_curve_to(cr, X(-0.32), Y(-0.56), X(-0.12), Y(-0.64), X(0), Y(-0.74));
        cairo_curve_to(cr, X(0.12), Y(-0.64), X(0.32), Y(-0.56), X(0.62), Y(-0.52));
        cairo_line_to(cr, X(0.62), Y(-0.05));
        cairo_curve_to(cr, X(0.62), Y(0.36), X(0.32), Y(0.62), X(0), Y(0.8));
        cairo_curve_to(cr, X(-0.32), Y(0.62), X(-0.62), Y(0.36), X(-0.62), Y(-0.05));
        cairo_close_path(cr);
    };
    shieldPath(1.0, R * 0.02);
    softShadow(cr, R * 0.12, hex(0x1c2540), 0.7, 0, R * 0.07);
    // Two strokes on one path make a double border. The gold one reaches 0.06 * R outwards and the
    // dark one 0.11 * R, so 0.05 * R of dark shows around the gold.
    strokeKeep(cr, R * 0.22, hex(0x2a2e48));
    strokeKeep(cr, R * 0.12, hex(0xffc93a));
    // The colour drops quickly between 0.45 and 0.55, which looks like a reflection line across
    // polished metal.
    fillLinear(
        cr, C - R * 0.6, C - R * 0.7, C + R * 0.6, C + R * 0.8,
        {{0, hex(0xffffff)}, {0.45, hex(0xc5cfdc)}, {0.55, hex(0xa4b0c2)}, {1, hex(0xe3e9f1)}});
    cairo_new_path(cr);
    shieldPath(0.62, R * 0.04);
    fillLinear(cr, C, C - R * 0.5, C, C + R * 0.5, {{0, hex(0x4a86e8)}, {1, hex(0x2346a8)}});
    cairo_new_path(cr);
    starPath(cr, C, C + R * 0.04, R * 0.26, R * 0.11);
    fillColor(cr, hex(0xffd84a));
    cairo_new_path(cr);
    sphereGloss(cr, C, C, R, 0.8);
}

void multiplier(cairo_t* cr, const char* text, Rgb base) {
    glossySphere(cr, C, C, R, base, SphereLook{0.07, 0, 1.1, 1});
    cairo_new_path(cr);
    circle(cr, C, C, R * 0.76);
    outline(cr, R * 0.07, darken(base, 0.25), 0.8);
    // The same ring again, 0.03 * R lower, thinner and lighter: together they look like a groove
    // pressed into the bubble.
    circle(cr, C, C + R * 0.03, R * 0.76);
    outline(cr, R * 0.04, lighten(base, 0.6), 0.7);
    TextLook t;
    t.outline = hex(0x6b3300);
    t.top = kWhite;
    t.bottom = hex(0xfff0b0);
    t.weight = 0.27;
    t.border = 0.13;
    t.shadow = 0.06;
    t.tracking = 0.02;
    drawText(cr, text, C, C + 0.008, R * 0.7, t);
    sphereGloss(cr, C, C, R, 0.8);
}

}  // namespace

void addPowerSprites(SpriteList& list) {
    addSprite(list, "bubble/fire", 0.5f, 0.5f, [](const Canvas& k) { fire(k.cr); });
    addSprite(list, "bubble/lightning", 0.5f, 0.5f, [](const Canvas& k) { lightning(k.cr); });
    addSprite(list, "bubble/column", 0.5f, 0.5f, [](const Canvas& k) { column(k.cr); });
    addSprite(list, "bubble/power", 0.5f, 0.5f, [](const Canvas& k) { power(k.cr); });
    addSprite(list, "bubble/shield", 0.5f, 0.5f, [](const Canvas& k) { shield(k.cr); });
    static constexpr struct {
        const char* name;
        const char* text;
        Rgb base;
    } multipliers[] = {{"bubble/x2", "x2", hex(0xffc233)},
                       {"bubble/x4", "x4", hex(0xffa01e)},
                       {"bubble/x8", "x8", hex(0xff7a2e)}};
    // The callback carries its own copy of the table entry, whose pointers refer to string
    // literals and so stay valid whenever it runs.
    for (const auto& m : multipliers)
        addSprite(list, m.name, 0.5f, 0.5f,
                  [m](const Canvas& k) { multiplier(k.cr, m.text, m.base); });
    addSprite(list, "bubble/hammer", 0.5f, 0.5f,
              [](const Canvas& k) { hammer(k.cr, C + 0.01, C + 0.02, 0.44, -0.6); });
}

}  // namespace content::art
