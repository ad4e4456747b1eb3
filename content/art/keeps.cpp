/*
 * Draws each picture straight into a cairo canvas and registers it through addSprite with a size,
 * a draw function and, for some, a pivot. Body, wings and tail are separate sprites, one set for
 * each keep colour, so that they can be placed and turned apart. Where a shape has a dark edge,
 * that edge is stroked first and the lighter colour laid over it. The stroke and fill helpers
 * leave the path in place, so it is cleared before the next shape.
 */
#include <cmath>
#include <string>

#include "content/art/creatures.hpp"
#include "content/art/sprite_registry.hpp"

// The dragon keeps of the endless mode: small dragons in three colours that carry a ball in a
// brass cage up through the field, and the time-bonus bar's fill and clock.
namespace content::art {
namespace {

constexpr Rgb kBrass = hex(0xf2b632);
constexpr Rgb kBrassEdge = hex(0x6b3f0a);
constexpr Rgb kKeepColours[] = {hex(0x6fd67a), hex(0x5cb8ff), hex(0xffa24a)};

// Strokes the caller's current path twice. The dark edge shows by (1.8 - 1) / 2 = 0.4 of `width`
// on each side of the brass. The path is cleared at the end, so each call needs a fresh one.
void bar(cairo_t* cr, double width) {
    strokeKeep(cr, width * 1.8, kBrassEdge);
    strokeKeep(cr, width, kBrass);
    cairo_new_path(cr);
}

// Bars over the ball, open between them so that the ball shows; a ring on top for the claws.
void cage(cairo_t* cr, double c, double r) {
    cairo_new_path(cr);
    circle(cr, c, c, r);
    fillRadial(cr, c, c, 0, c, c, r, {{0, kWhite, 0}, {0.8, hex(0xcdeeff), 0.1}, {1, hex(0xa8dcff), 0.45}});
    bar(cr, r * 0.09);
    cairo_move_to(cr, c, c - r);
    cairo_line_to(cr, c, c + r);
    for (double k : {0.6, -0.6}) {
        cairo_new_sub_path(cr);
        // The new sub-path keeps a straight line from joining the last bar to this arc. Restoring
        // the matrix before the stroke keeps the bar evenly thick, because only the points are
        // squashed, not the pen.
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_scale(cr, std::fabs(k) * r, r);
        cairo_arc(cr, 0, 0, 1, k > 0 ? -kPi / 2 : kPi / 2, k > 0 ? kPi / 2 : 1.5 * kPi);
        cairo_restore(cr);
    }
    bar(cr, r * 0.08);
    cairo_save(cr);
    cairo_translate(cr, c, c + 0.35 * r);
    // The half-width fits the sphere at this height: sqrt(1 - 0.35 * 0.35) is about 0.94, so the
    // band ends just at the rim.
    cairo_scale(cr, r * 0.93, r * 0.22);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    bar(cr, r * 0.1);
    circle(cr, c, c - r * 1.02, r * 0.14);
    bar(cr, r * 0.08);
    sphereGloss(cr, c, c, r, 0.7);
}

// The body seen from the front, the head on top of it.
void keepBody(const Canvas& k, Rgb body) {
    const double s = k.w * 0.3;
    dragonBody(k.cr, k.w * 0.5, k.h * 0.66, s * 0.75, body);
    dragonHead(k.cr, k.w * 0.5, k.h * 0.38, s, body);
}

void keepWing(const Canvas& k, Rgb body, bool left) {
    cairo_save(k.cr);
    if (left) {
        // Together these map x to k.w - x, so both wings share one drawing.
        cairo_translate(k.cr, k.w, 0);
        cairo_scale(k.cr, -1, 1);
    }
    dragonWing(k.cr, k.w * 0.5, k.h * 0.52, k.w * 0.42, body);
    cairo_restore(k.cr);
}

void keepTail(const Canvas& k, Rgb body) { dragonTail(k.cr, k.w * 0.45, k.h * 0.5, k.w * 0.34, body); }

void clock(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double c = k.w / 2, r = k.w * 0.4;
    cairo_new_path(cr);
    circle(cr, c, c, r);
    softShadow(cr, r * 0.2, kBlack, 0.35, 0, r * 0.12);
    strokeKeep(cr, r * 0.22, kInk);
    fillRadial(cr, c - r * 0.3, c - r * 0.3, 0, c, c, r, {{0, kWhite}, {1, hex(0xd8e8ff)}});
    cairo_new_path(cr);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c, c - r * 0.62);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + r * 0.45, c + r * 0.1);
    // The line cap is context state, so it is set back to butt after the hands are stroked.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, r * 0.16, kInk);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void bonusFill(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double r = k.h / 2;
    cairo_new_path(cr);
    roundedRect(cr, 0, 0, k.w, k.h, r);
    fillLinear(cr, 0, 0, 0, k.h, {{0, hex(0xb9f3ff)}, {0.5, hex(0x3ec6f0)}, {1, hex(0x1f6fd0)}});
    cairo_new_path(cr);
    roundedRect(cr, r * 0.5, k.h * 0.16, k.w - r, k.h * 0.22, k.h * 0.11);
    fillColor(cr, kWhite, 0.55);
    cairo_new_path(cr);
}

}  // namespace

void addKeepSprites(SpriteList& list) {
    // The pivot is the sphere's centre, counted from the bottom: 1 - 0.31 / 0.66 is about 0.53.
    addSprite(list, "keep/cage", 0.62f, 0.66f, [](const Canvas& k) { cage(k.cr, k.w / 2, k.w * 0.44); }, 0.5f, 0.53f);
    for (int v = 0; v < 3; ++v) {
        // The loop count must match kKeepColours; v also ends the sprite name, as in "keep/body0".
        const Rgb body = kKeepColours[v];
        const auto name = [v](const char* part) { return std::string("keep/").append(part).append(std::to_string(v)); };
        addSprite(list, name("body"), 0.46f, 0.42f, [body](const Canvas& k) { keepBody(k, body); });
        // Pivots at the shoulder, where the wing meets the body.
        addSprite(list, name("wing_left"), 0.42f, 0.36f, [body](const Canvas& k) { keepWing(k, body, true); }, 0.85f, 0.7f);
        addSprite(list, name("wing_right"), 0.42f, 0.36f, [body](const Canvas& k) { keepWing(k, body, false); }, 0.15f, 0.7f);
        addSprite(list, name("tail"), 0.36f, 0.3f, [body](const Canvas& k) { keepTail(k, body); });
    }
    addSprite(list, "hud/bonus_bar_fill", 2.72f, 0.28f, bonusFill, 0.0f, 0.5f);
    addSprite(list, "hud/bonus_clock", 0.4f, 0.4f, clock);
}

}  // namespace content::art
