/*
 * Paints bubble sprites in boxes 0.5 units square and registers their painters by name. The
 * lambdas given to addSprite take a Canvas and pass its cairo context on. Painting goes from back
 * to front: sphere or glass, then piece or bars, then gloss, so the order of calls decides what
 * covers what. Shapes travel through cairo's current path, which brassBar uses up, so a caller
 * builds the path just before that call.
 */
#include <cmath>
#include <string>

#include "content/art/creatures.hpp"
#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// Dragon-piece bubbles, the captive baby dragon with its cage cover, and the pieces of the big
// cage that spans several cells.
namespace content::art {
namespace {

// The centre and radius are in sprite units: 0.25 is the middle of the 0.5 box, and 0.238 leaves a
// margin of 0.012 on each side.
constexpr double C = 0.25, R = 0.238;
constexpr Rgb kBrass = hex(0xf2b632);
constexpr Rgb kBrassEdge = hex(0x6b3f0a);

void pieceBubble(cairo_t* cr) {
    SphereLook look;
    // The sphere's own gloss stays off because dragonPiece adds it last, over the piece.
    look.gloss = 0;
    look.shade = 0.7;
    glossySphere(cr, C, C, R, hex(0xe9ddff), look);
    cairo_new_path(cr);
    circle(cr, C, C, R * 0.8);
    const double dots[] = {R * 0.02, R * 0.14};
    cairo_set_dash(cr, dots, 2, 0);
    outline(cr, R * 0.07, hex(0xb79ae8), 0.8);
    // The dash is part of the cairo state, so without this reset the strokes of the piece drawn
    // next would be broken up too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void dragonPiece(cairo_t* cr, int piece) {
    pieceBubble(cr);
    // This is about 0.157, so a head about 2 * s wide takes 0.314 of the sphere's 0.476 diameter.
    const double s = R * 0.66;
    switch (piece) {
        case 0: dragonHead(cr, C, C + 0.12 * R, s * 1.0, kDragonPink); break;
        case 1: dragonWing(cr, C, C + 0.04 * R, s * 1.08, kDragonPink); break;
        case 2: dragonBody(cr, C, C, s * 0.98, kDragonPink); break;
        case 3: dragonTail(cr, C - 0.03 * R, C - 0.02 * R, s * 1.12, kDragonPink); break;
        // Piece 4 lands here, as would any number outside 0 to 3.
        default: dragonClaw(cr, C, C + 0.02 * R, s * 0.95, kDragonPink); break;
    }
    sphereGloss(cr, C, C, R, 0.6);
}

// Strokes the caller's current path as a bar: the dark line is 1.7 times as wide as the brass one,
// leaving 0.35 of the width as an edge on each side. Bars that meet belong in one path, so that
// the dark edges are laid down before any brass. The final stroke clears the path, and
// cairo_restore does not bring it back.
void brassBar(cairo_t* cr, double width) {
    strokeKeep(cr, width * 1.7, kBrassEdge);
    strokeKeep(cr, width, kBrass);
    cairo_save(cr);
    cairo_translate(cr, -width * 0.15, -width * 0.2);
    setColor(cr, hex(0xfff0b0), 0.8);
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void rivet(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    circle(cr, x, y, r);
    strokeKeep(cr, r * 0.5, kBrassEdge);
    fillRadial(cr, x - r * 0.3, y - r * 0.3, 0, x, y, r, {{0, hex(0xfff3c0)}, {1, kBrass}});
    cairo_new_path(cr);
}

void glassCell(cairo_t* cr, double cy, double r) {
    cairo_new_path(cr);
    circle(cr, C, cy, r);
    fillRadial(cr, C, cy, 0, C, cy, r,
               {{0, hex(0xdff4ff), 0.15}, {0.8, hex(0xcdeeff), 0.3}, {1, hex(0xa8dcff), 0.65}});
    outline(cr, r * 0.06, hex(0x6aa8d8), 0.9);
}

void captiveCover(cairo_t* cr) {
    // Smaller and lower than a full bubble to make room for the ring: its centre line peaks at
    // about 0.27 - 0.214 - 0.028 = 0.028, still inside the box.
    const double cy = C + 0.02, r = R * 0.9;
    glassCell(cr, cy, r);
    // Cage: meridian bars, a band round the middle and a ring on top.
    cairo_new_path(cr);
    cairo_move_to(cr, C, cy - r);
    cairo_line_to(cr, C, cy + r);
    for (double k : {0.55, -0.55}) {
        // Without a new sub-path, cairo_arc would draw a line from the end of the previous bar.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, C, cy);
        cairo_scale(cr, std::fabs(k) * r, r);
        cairo_arc(cr, 0, 0, 1, k > 0 ? -kPi / 2 : kPi / 2, k > 0 ? kPi / 2 : 1.5 * kPi);
        // The path survives the restore but the uneven scale does not, so brassBar strokes with an
        // even width.
        cairo_restore(cr);
    }
    brassBar(cr, r * 0.1);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, C, cy + 0.3 * r);
    cairo_scale(cr, r * 0.86, r * 0.24);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    brassBar(cr, r * 0.12);
    cairo_new_path(cr);
    circle(cr, C, cy - r, r * 0.13);
    brassBar(cr, r * 0.08);
    cairo_new_path(cr);
    // The band is centred 0.3 r down and dips another 0.24 r, so 0.54 r puts the rivet on its
    // lowest point.
    rivet(cr, C, cy + 0.54 * r, r * 0.08);
    sphereGloss(cr, C, cy, r, 1.0);
}

// Pieces of the big cage; the open side of each faces the captive in the middle.
void cagePart(cairo_t* cr, int side) {
    const double r = R * 0.96;
    glassCell(cr, C, r);
    cairo_save(cr);
    circle(cr, C, C, r);
    // Keeps the bars, which run on past the glass, inside the circle until the restore below.
    cairo_clip(cr);
    cairo_new_path(cr);
    if (side < 2) {
        const double dir = side == 0 ? 1.0 : -1.0;  // towards the captive
        cairo_save(cr);
        cairo_translate(cr, C - dir * r * 0.15, C);
        cairo_scale(cr, r * 0.55, r * 0.92);
        // Both arcs start at the bottom and end at the top, one by way of the left and the other
        // by way of the right, so the curved side faces away from the captive.
        if (side == 0)
            cairo_arc(cr, 0, 0, 1, kPi * 0.5, kPi * 1.5);
        else
            cairo_arc_negative(cr, 0, 0, 1, kPi * 0.5, -kPi * 0.5);
        cairo_restore(cr);
        for (double y : {-0.45, 0.0, 0.45}) {
            // Solves the ellipse above for x so that the crossbar starts on the curve; 0.85 is
            // close to 0.92 squared. For y = 0.45 that is about 0.63 r from the centre. The rivets
            // repeat this formula and must change with it.
            const double x0 = C - dir * r * 0.15 - dir * r * 0.55 * std::sqrt(1 - y * y / 0.85);
            cairo_move_to(cr, x0, C + y * r);
            cairo_line_to(cr, C + dir * r * 0.98, C + y * r);
        }
        brassBar(cr, r * 0.12);
        for (double y : {-0.45, 0.0, 0.45})
            rivet(cr, C - dir * r * 0.15 - dir * r * 0.55 * std::sqrt(1 - y * y / 0.85), C + y * r,
                  r * 0.09);
    } else {
        cairo_move_to(cr, C - r * 0.9, C + r * 0.25);
        cairo_curve_to(cr, C - r * 0.6, C + r * 0.7, C + r * 0.6, C + r * 0.7, C + r * 0.9,
                       C + r * 0.25);
        for (double x : {-0.5, 0.0, 0.5}) {
            cairo_move_to(cr, C + x * r, C - r * 0.95);
            // The uprights end at 0.55 r in the middle but 0.425 r at the sides, because the rail
            // rises towards its ends.
            cairo_line_to(cr, C + x * r, C + r * (0.55 - 0.25 * std::fabs(x)));
        }
        brassBar(cr, r * 0.12);
        for (double x : {-0.5, 0.0, 0.5})
            rivet(cr, C + x * r, C + r * (0.55 - 0.25 * std::fabs(x)), r * 0.09);
    }
    cairo_restore(cr);
    circle(cr, C, C, r * 0.97);
    outline(cr, r * 0.06, hex(0x6aa8d8), 0.9);
    sphereGloss(cr, C, C, r, 0.9);
}

}  // namespace

void addDragonSprites(SpriteList& list) {
    // The lambda copies p, since the loop variable is gone by the time a stored painter runs.
    for (int p = 0; p < 5; ++p)
        addSprite(list, "bubble/dragon" + std::to_string(p), 0.5f, 0.5f,
                  [p](const Canvas& k) { dragonPiece(k.cr, p); });
    addSprite(list, "bubble/captive_cover", 0.5f, 0.5f,
              [](const Canvas& k) { captiveCover(k.cr); });
    addSprite(list, "bubble/captive_figure", 0.5f, 0.5f,
              [](const Canvas& k) { babyDragon(k.cr, C, C - 0.015, 0.225); });
    addSprite(list, "bubble/part_left", 0.5f, 0.5f, [](const Canvas& k) { cagePart(k.cr, 0); });
    addSprite(list, "bubble/part_right", 0.5f, 0.5f, [](const Canvas& k) { cagePart(k.cr, 1); });
    addSprite(list, "bubble/part_bottom", 0.5f, 0.5f, [](const Canvas& k) { cagePart(k.cr, 2); });
}

}  // namespace content::art
