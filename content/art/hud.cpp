/*
 * Draws the pieces of the in-game display and registers them as sprites under fixed names.
 * addHudSprites pairs each name and size with a drawing function, which works in the same units as
 * that size, with y downwards. The goal pictures share one round frame and lay their own motif on
 * top, while the meters come as separate frame and fill sprites whose sizes are tied together by
 * kInset. Most shapes are built up by stroking one path from wide to narrow, so the path has to
 * outlive each stroke or fill until it is replaced.
 */
#include <algorithm>
#include <cmath>

#include "content/art/creatures.hpp"
#include "content/art/glyphs.hpp"
#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// The in-game heads-up display: top bar, score and shots, goal pictures, star and power bars.
namespace content::art {
namespace {

constexpr Rgb kBarTop = hex(0x8a5ef0);
constexpr Rgb kBarBottom = hex(0x5230b8);

void topBar(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h, r = 0.32, bottom = h - 0.12;
    // Square at the top and rounded at the bottom. The two arcs give the corners, and cairo's
    // joining lines supply the sides and the bottom edge. It is a lambda because the path is
    // needed again after the stripes have replaced it.
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_arc(cr, w - r, bottom - r, r, 0, kPi / 2);
        cairo_arc(cr, r, bottom - r, r, kPi / 2, kPi);
        cairo_close_path(cr);
    };
    shape();
    softShadow(cr, 0.08, kBlack, 0.45, 0, 0.05);
    fillLinear(cr, 0, 0, 0, bottom, {{0, kBarBottom}, {0.6, kBarTop}, {1, lighten(kBarTop, 0.15)}});
    cairo_save(cr);
    // The clip keeps the stripes inside the bar's rounded outline; the matching cairo_restore
    // removes it before the border is stroked, which would otherwise lose its outer half.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Each stripe leans right by 0.7 and reaches x + 0.9 at the top, so the loop has to start left
    // of the bar for the upper left corner to be covered. With a step of 0.45 and a width of 0.2,
    // stripes never overlap and the faint white stays even.
    for (double x = -1; x < w + 1; x += 0.45) {
        cairo_move_to(cr, x, bottom);
        cairo_line_to(cr, x + 0.2, bottom);
        cairo_line_to(cr, x + 0.9, 0);
        cairo_line_to(cr, x + 0.7, 0);
        cairo_close_path(cr);
    }
    fillColor(cr, kWhite, 0.05);
    cairo_restore(cr);
    shape();
    strokeKeep(cr, 0.1, kInk);
    // Half as wide as the ink stroke on the same edge, so 0.025 of ink remains on both sides of
    // the gold.
    strokeKeep(cr, 0.05, hex(0xffc93a));
    cairo_new_path(cr);
    cairo_move_to(cr, r, bottom - 0.09);
    cairo_line_to(cr, w - r, bottom - 0.09);
    outline(cr, 0.025, kWhite, 0.3);
}

void scorePanel(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h, r = h / 2;
    cairo_new_path(cr);
    roundedRect(cr, 0.02, 0.02, w - 0.04, h - 0.04, r);
    strokeKeep(cr, 0.04, hex(0xb9a0ff), 0.9);
    fillLinear(cr, 0, 0, 0, h, {{0, hex(0x1c0f4a), 0.85}, {1, hex(0x3a2488), 0.85}});
    cairo_save(cr);
    // cairo_clip also empties the path, so the next shape stands alone. That shape hangs over the
    // top edge, from -0.1 to 0.14, and just its shadow is painted: inside the clip it reads as
    // shade cast into a recessed panel.
    cairo_clip(cr);
    roundedRect(cr, 0.02, -0.1, w - 0.04, 0.24, r);
    softShadow(cr, 0.06, kBlack, 0.6, 0, 0.02);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, r * 0.6, h * 0.62, w - r * 1.2, h * 0.12, h * 0.06);
    fillColor(cr, kWhite, 0.08);
    cairo_new_path(cr);
}

void shotsCircle(const Canvas& k) {
    cairo_t* cr = k.cr;
    // The ring's stroke adds 0.07 r outside the circle. At the registered width of 0.95, r is
    // 0.4275 and the ink ends at 0.457, inside the half width of 0.475.
    const double c = k.w / 2, r = c * 0.9;
    cairo_new_path(cr);
    circle(cr, c, c, r);
    softShadow(cr, 0.06, kBlack, 0.45, 0, 0.04);
    strokeKeep(cr, r * 0.14, kInk);
    fillLinear(cr, 0, c - r, 0, c + r,
               {{0, hex(0xfff0a0)}, {0.5, hex(0xffc02a)}, {1, hex(0xd6800c)}});
    cairo_new_path(cr);
    circle(cr, c, c, r * 0.78);
    strokeKeep(cr, r * 0.06, hex(0x8a4a06));
    // The gradient starts from a point 0.4 r above the centre, which moves the bright spot up and
    // makes the disc look domed.
    fillRadial(cr, c, c - r * 0.4, 0, c, c, r * 0.8,
               {{0, hex(0x6a8cff)}, {0.6, hex(0x3a4ad0)}, {1, hex(0x22288a)}});
    cairo_new_path(cr);
    sphereGloss(cr, c, c, r * 0.78, 0.5);
}

// `c` is both the centre and half the sprite's side, so the sprite must be square. For 0.3 the
// stroke ends at 0.276 + 0.012 = 0.288.
void goalFrame(cairo_t* cr, double c) {
    cairo_new_path(cr);
    circle(cr, c, c, c * 0.92);
    strokeKeep(cr, c * 0.08, hex(0xffe9a8), 0.9);
    fillRadial(cr, c, c, 0, c, c, c * 0.92, {{0, kWhite, 0.35}, {1, kWhite, 0.1}});
    cairo_new_path(cr);
}

void rescueGoal(cairo_t* cr, double c) {
    goalFrame(cr, c);
    dragonHead(cr, c, c + c * 0.12, c * 0.52, kBabyGreen);
    cairo_new_path(cr);
    // Bars are drawn over the head so that it sits behind them. The square root shortens the outer
    // ones to follow the round frame: at 0.45 the half length is about 0.71 c, against 0.8 c in
    // the middle.
    for (double x : {-0.45, 0.0, 0.45}) {
        cairo_move_to(cr, c + x * c, c - 0.8 * c * std::sqrt(1 - x * x));
        cairo_line_to(cr, c + x * c, c + 0.8 * c * std::sqrt(1 - x * x));
    }
    strokeKeep(cr, c * 0.16, hex(0x6b3f0a));
    outline(cr, c * 0.08, hex(0xf2b632));
    heartPath(cr, c + c * 0.55, c - c * 0.55, c * 0.5);
    strokeKeep(cr, c * 0.08, hex(0x7a0a20));
    fillColor(cr, hex(0xff4a6a));
    cairo_new_path(cr);
}

// A rounded track for the star and power meters.
void meterTrack(cairo_t* cr, double x, double y, double w, double h) {
    const double r = std::min(w, h) / 2;
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, r);
    softShadow(cr, r * 0.4, kBlack, 0.4, 0, r * 0.25);
    // Both strokes come before the fill, which covers their inner halves. Outside the track that
    // leaves a light rim 0.09 r wide and then an equal band of ink.
    strokeKeep(cr, r * 0.36, kInk);
    strokeKeep(cr, r * 0.18, hex(0xd9c8ff));
    fillColor(cr, hex(0x241650));
    cairo_save(cr);
    cairo_clip(cr);
    // The longer side decides whether the meter lies or stands. The shape overlaps the top or the
    // left edge by 0.4 r and runs past both ends, so its clipped shadow shades that edge along the
    // whole length.
    if (w > h)
        roundedRect(cr, x - r, y - r * 1.2, w + 2 * r, r * 1.6, r);
    else
        roundedRect(cr, x - r * 1.2, y - r, r * 1.6, h + 2 * r, r);
    softShadow(cr, r * 0.4, kBlack, 0.7, 0, 0);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// Shading runs across the short side and the gloss along the long one, following the same w > h
// test as the track. A square would count as standing.
void meterFill(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b) {
    const double r = std::min(w, h) / 2;
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, r);
    if (w > h)
        fillLinear(cr, 0, y, 0, y + h, {{0, lighten(a, 0.4)}, {0.5, a}, {1, b}});
    else
        fillLinear(cr, x, 0, x + w, 0, {{0, b}, {0.45, lighten(a, 0.4)}, {1, b}});
    cairo_new_path(cr);
    if (w > h)
        roundedRect(cr, x + r * 0.5, y + h * 0.16, w - r, h * 0.22, h * 0.11);
    else
        roundedRect(cr, x + w * 0.2, y + r * 0.5, w * 0.22, h - r, w * 0.11);
    fillColor(cr, kWhite, 0.55);
    cairo_new_path(cr);
}

// The tracks start 0.03 in, so a centred fill leaves 0.04 of dark track around it. The star bar's
// fill is 2.66 by 0.22 in a track of 2.74 by 0.30.
constexpr double kInset = 0.07;  // fills sit this far inside their frames

void doubleScore(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    panel(cr, w * 0.3, h * 0.18, w * 0.66, h * 0.64,
          PanelLook{hex(0xff7ac0), hex(0xd8308a), kInk, h * 0.32, 0.035, 0.04, 0.4});
    cairo_new_path(cr);
    starPath(cr, w * 0.22, h * 0.5, h * 0.44, h * 0.28, 8, 0);
    softShadow(cr, 0.04, kBlack, 0.4, 0, 0.03);
    strokeKeep(cr, 0.04, hex(0x8a4a06));
    fillLinear(cr, 0, 0, 0, h, {{0, hex(0xfff0a0)}, {1, hex(0xf0a010)}});
    cairo_new_path(cr);
    goldStar(cr, w * 0.22, h * 0.5, h * 0.22, true, 0);
    TextLook t;
    t.shadow = 0.04;
    // Sits right of the panel's middle at 0.63 w because the star covers the left end. It is about
    // 0.43 wide at this height, and is drawn last as it reaches slightly over the star.
    drawText(cr, "x2", w * 0.66, h * 0.48, h * 0.4, t);
}

}  // namespace

void addHudSprites(SpriteList& list) {
    addSprite(list, "hud/top_bar", 6.0f, 1.15f, topBar);
    addSprite(list, "hud/score_panel", 2.0f, 0.6f, scorePanel);
    addSprite(list, "hud/shots_circle", 0.95f, 0.95f, shotsCircle);
    addSprite(list, "goal/top", 0.6f, 0.6f, [](const Canvas& k) {
        goalFrame(k.cr, 0.3);
        pennant(k.cr, 0.2, 0.52, 0.42);
    });
    addSprite(list, "goal/dragon", 0.6f, 0.6f, [](const Canvas& k) {
        goalFrame(k.cr, 0.3);
        dragonHead(k.cr, 0.3, 0.33, 0.19, kDragonPink);
    });
    addSprite(list, "goal/rescue", 0.6f, 0.6f, [](const Canvas& k) { rescueGoal(k.cr, 0.3); });
    addSprite(list, "goal/timer", 0.6f, 0.6f, [](const Canvas& k) {
        goalFrame(k.cr, 0.3);
        alarmClock(k.cr, 0.3, 0.32, 0.22);
    });
    addSprite(list, "hud/star_bar_frame", 2.8f, 0.36f,
              [](const Canvas& k) { meterTrack(k.cr, 0.03, 0.03, k.w - 0.06, k.h - 0.06); });
    // The fills cover the frame's inner track; the game scales them from the left / bottom.
    addSprite(
        list, "hud/star_bar_fill", 2.8f - 2 * kInset, 0.36f - 2 * kInset,
        [](const Canvas& k) { meterFill(k.cr, 0, 0, k.w, k.h, hex(0xffc93a), hex(0xf07a10)); },
        0.0f, 0.5f);
    addSprite(list, "hud/star_mark", 0.4f, 0.4f,
              [](const Canvas& k) { goldStar(k.cr, 0.2, 0.2, 0.17, false, 0); });
    // Same centre and radius as the unlit star, so swapping the two does not shift it.
    addSprite(list, "hud/star_mark_lit", 0.4f, 0.4f,
              [](const Canvas& k) { goldStar(k.cr, 0.2, 0.2, 0.17, true, 0.08); });
    addSprite(list, "hud/power_frame", 0.42f, 1.7f,
              [](const Canvas& k) { meterTrack(k.cr, 0.03, 0.03, k.w - 0.06, k.h - 0.06); });
    // The closing pair is the anchor, measured with y upwards unlike the drawing: (0.5, 0) is the
    // bottom centre, the end that must stay put while the fill is scaled.
    addSprite(
        list, "hud/power_fill", 0.42f - 2 * kInset, 1.7f - 2 * kInset,
        [](const Canvas& k) { meterFill(k.cr, 0, 0, k.w, k.h, hex(0xff5ab0), hex(0xb02a90)); },
        0.5f, 0.0f);
    addSprite(list, "hud/double_score", 1.0f, 0.56f, doubleScore);
}

}  // namespace content::art
