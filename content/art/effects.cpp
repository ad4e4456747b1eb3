/*
 * Draws short-lived effect shapes and registers them under fx/ names. The painters scale from the
 * Canvas width and height, so the sizes given in addEffectSprites can change without touching the
 * shapes. The round ones take their centre from the width alone and so need square canvases. They
 * leave the current path empty at the end, because a leftover shape would join the next one drawn
 * on the same context.
 */
#include <cmath>

#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// Particles and flashes. They are drawn light and soft so they can be tinted and faded.
namespace content::art {
namespace {

void pop(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double c = k.w / 2;
    circle(cr, c, c, c);
    // The outer stops share one colour and differ only in alpha, so the glow fades out at the rim
    // without a change of tint.
    fillRadial(
        cr, c, c, 0, c, c, c,
        {{0, kWhite}, {0.25, kWhite, 0.9}, {0.55, hex(0xfff4c0), 0.45}, {1, hex(0xfff4c0), 0}});
    cairo_new_path(cr);
    sparkle(cr, c, c, c * 1.5, kWhite, 0.9);
}

void smoke(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double c = k.w / 2;
    cairo_new_path(cr);
    cloudPath(cr, c, c, c * 0.62);
    // The cloud path itself is not filled; drawing just its blurred shadow gives the puff no hard
    // edge.
    softShadow(cr, c * 0.16, hex(0xe8e6f0), 0.9);
    cairo_new_path(cr);
    cloudPath(cr, c - c * 0.08, c - c * 0.1, c * 0.4);
    softShadow(cr, c * 0.12, kWhite, 0.8);
    cairo_new_path(cr);
}

void slotFlash(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double c = k.w / 2;
    for (int i = 0; i < 8; ++i) {
        // Spikes stand 45 degrees apart, starting straight up. Even ones reach the full radius and
        // odd ones 0.7 of it, so with c = 0.45 the lengths are 0.45 and 0.315.
        const double a = i * kPi / 4 - kPi / 2, len = (i % 2 == 0) ? c : c * 0.7, w = 0.3;
        cairo_move_to(cr, c + std::cos(a - w) * c * 0.25, c + std::sin(a - w) * c * 0.25);
        cairo_line_to(cr, c + std::cos(a) * len, c + std::sin(a) * len);
        cairo_line_to(cr, c + std::cos(a + w) * c * 0.25, c + std::sin(a + w) * c * 0.25);
        cairo_close_path(cr);
    }
    // One gradient serves the whole burst: long spikes fade to nothing at the tip, while short
    // ones stop at 0.7 c, where alpha is still about 0.42.
    fillRadial(cr, c, c, 0, c, c, c,
               {{0, kWhite}, {0.5, hex(0xfff2a0), 0.7}, {1, hex(0xffd040), 0}});
    cairo_new_path(cr);
    // This disc covers the open middle, as the spikes only begin at 0.25 c.
    circle(cr, c, c, c * 0.6);
    fillRadial(cr, c, c, 0, c, c, c * 0.6,
               {{0, kWhite}, {0.4, kWhite, 0.7}, {1, hex(0xfff2a0), 0}});
    cairo_new_path(cr);
}

void ring(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double c = k.w / 2;
    circle(cr, c, c, c);
    // The gradient starts at 0.6 c, so its 0.7 stop, the brightest line, falls at 0.6 + 0.7 * 0.4
    // = 0.88 c. Inside 0.6 c the first stop's zero alpha carries on, which leaves the centre
    // clear.
    fillRadial(cr, c, c, c * 0.6, c, c, c, {{0, kWhite, 0}, {0.7, kWhite, 0.9}, {1, kWhite, 0}});
    cairo_new_path(cr);
}

void iceShard(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_move_to(cr, w * 0.5, h * 0.05);
    cairo_line_to(cr, w * 0.92, h * 0.55);
    cairo_line_to(cr, w * 0.45, h * 0.95);
    cairo_line_to(cr, w * 0.1, h * 0.4);
    cairo_close_path(cr);
    // Stroked before the fill, which hides the inner half and leaves a rim of 0.05 w outside the
    // shape.
    strokeKeep(cr, w * 0.1, hex(0x3d8fc4));
    fillLinear(cr, 0, 0, w, h, {{0, kWhite}, {1, hex(0x9fe0fa)}});
    cairo_new_path(cr);
    // A crease between the top and bottom corners splits the shard into two facets.
    cairo_move_to(cr, w * 0.5, h * 0.05);
    cairo_line_to(cr, w * 0.45, h * 0.95);
    outline(cr, w * 0.06, kWhite, 0.8);
}

void rockChip(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_move_to(cr, w * 0.3, h * 0.1);
    cairo_line_to(cr, w * 0.85, h * 0.25);
    cairo_line_to(cr, w * 0.9, h * 0.7);
    cairo_line_to(cr, w * 0.45, h * 0.92);
    cairo_line_to(cr, w * 0.1, h * 0.55);
    cairo_close_path(cr);
    // The rim goes under the fill here too; the stroke must come first or it would eat into the
    // small stone.
    strokeKeep(cr, w * 0.12, hex(0x35302c));
    fillLinear(cr, 0, 0, w, h, {{0, hex(0xc9c2b8)}, {1, hex(0x6e6760)}});
    cairo_new_path(cr);
}

void streak(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_move_to(cr, 0, h / 2);
    cairo_curve_to(cr, w * 0.5, h * 0.15, w * 0.85, h * 0.1, w, h / 2);
    cairo_curve_to(cr, w * 0.85, h * 0.9, w * 0.5, h * 0.85, 0, h / 2);
    cairo_close_path(cr);
    // Alpha climbs from the left tip to the right, so the right end is the head and the left the
    // fading tail.
    fillLinear(cr, 0, 0, w, 0, {{0, kWhite, 0}, {0.8, kWhite, 0.9}, {1, kWhite}});
    cairo_new_path(cr);
}

}  // namespace

void addEffectSprites(SpriteList& list) {
    addSprite(list, "fx/pop", 0.32f, 0.32f, pop);
    addSprite(list, "fx/star", 0.3f, 0.3f,
              [](const Canvas& k) { goldStar(k.cr, 0.15, 0.15, 0.13, true, 0); });
    addSprite(list, "fx/smoke", 0.5f, 0.5f, smoke);
    addSprite(
        list, "fx/plume", 0.34f, 0.46f, [](const Canvas& k) { pennant(k.cr, 0.07, 0.44, 0.36); },
        0.2f, 0.05f);
    addSprite(list, "fx/slot_flash", 0.9f, 0.9f, slotFlash);
    addSprite(list, "fx/ring", 0.6f, 0.6f, ring);
    addSprite(list, "fx/ice_shard", 0.18f, 0.18f, iceShard);
    addSprite(list, "fx/rock_chip", 0.16f, 0.16f, rockChip);
    addSprite(list, "fx/streak", 0.36f, 0.1f, streak, 0.9f, 0.5f);
}

}  // namespace content::art
