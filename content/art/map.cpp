/*
 * Composes the map and home sprites from shared parts such as button discs, panels, icons and the
 * motifs, adding only the layout here. Several sprites use one draw function with a small number
 * that picks the variant, and addMapSprites ties each number to a sprite name. Some drawings scale
 * with the canvas, while others, such as the logo's bubbles and the round home buttons, use fixed
 * coordinates that suit only their registered size.
 */
#include <algorithm>
#include <cmath>

#include "content/art/creatures.hpp"
#include "content/art/glyphs.hpp"
#include "content/art/icons.hpp"
#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// The level map (level buttons, path dots, the player's marker) and the home screen (logo and
// menu buttons).
namespace content::art {
namespace {

// `state` is 0 for open, 1 for locked, 2 for current and 3 for starred, as addMapSprites passes
// them; the default case is what colours the current level. The disc takes only 0.78 of the
// half-width, which leaves room for the glow.
void levelButton(const Canvas& k, int state) {
    cairo_t* cr = k.cr;
    const double c = k.w / 2, r = c * 0.78;
    if (state == 2) {
        cairo_new_path(cr);
        circle(cr, c, c, r * 1.08);
        // A shadow with no offset and a bright colour acts as a glow. It is painted first so that
        // the disc covers its middle.
        softShadow(cr, r * 0.25, hex(0xfff07a), 0.95, 0, 0, r * 0.05);
        cairo_new_path(cr);
    }
    switch (state) {
        case 0: buttonDisc(cr, c, c, r, hex(0x6cc8ff), hex(0x2a6ad8)); break;
        case 1: buttonDisc(cr, c, c, r, hex(0xc9c5da), hex(0x7e7a98)); break;
        case 3: buttonDisc(cr, c, c, r, hex(0xffd84a), hex(0xf0900e)); break;
        default: buttonDisc(cr, c, c, r, hex(0xff9ad0), hex(0xe0308a)); break;
    }
    cairo_new_path(cr);
    circle(cr, c, c - r * 0.04, r * 0.8);
    outline(cr, r * 0.06, kWhite, state == 1 ? 0.35 : 0.6);
    if (state == 1) drawIcon(cr, Icon::Lock, c, c, r * 1.1);
}

// A mission card of the level popup: the goal's picture, with room below it for the words,
// which the popup writes in the labels' typeface.
void missionCard(const Canvas& k, int mission) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    panel(cr, 0.06, 0.06, w - 0.12, h - 0.12, PanelLook{hex(0xd8f2ff), hex(0x9fd4f4), hex(0x3a78b0), 0.3, 0.05, 0.05, 0.3});
    // On a card 2.0 high the picture's disc is centred at 0.8 with radius 0.54. It ends at 1.34,
    // and the panel below it down to 1.94 stays free for the words.
    const double cx = w / 2, cy = h * 0.4;
    cairo_new_path(cr);
    circle(cr, cx, cy, h * 0.27);
    fillRadial(cr, cx, cy - h * 0.1, 0, cx, cy, h * 0.27, {{0, kWhite}, {1, hex(0xc8ecff)}});
    cairo_new_path(cr);
    switch (mission) {
        // pennant() takes the foot of its pole, not its centre, so the foot is moved left and
        // down. At this size the flag then spans about 0.24 left to 0.31 right of the disc's
        // centre.
        case 0: pennant(cr, cx - h * 0.12, cy + h * 0.2, h * 0.38); break;
        case 1: dragonHead(cr, cx, cy + h * 0.01, h * 0.18, kDragonPink); break;
        case 2: babyDragon(cr, cx, cy + h * 0.02, h * 0.2); break;
        default: alarmClock(cr, cx, cy, h * 0.2); break;
    }
}

void loadingBubbles(const Canvas& k) {
    const double r = k.h * 0.3;
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 0.2, 0.5 and 0.8 of the width. The colour index steps 0, 2, 4, and
        // the modulo keeps it inside the palette.
        colorBubble(k.cr, k.w * (0.2 + 0.3 * i), k.h * 0.5, r * (i == 1 ? 1.15 : 1.0), i * 2 % kColorCount, false);
    }
}

void coinBar(const Canvas& k) {
    panel(k.cr, 0.04, 0.04, k.w - 0.08, k.h - 0.08, PanelLook{hex(0x7a4ac0), hex(0x4a2a88), kInk, 0.26, 0.05, 0.05, 0.3});
}

void pathDot(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double c = k.w / 2, r = c * 0.7;
    cairo_new_path(cr);
    ellipse(cr, c, c, r, r * 0.85);
    softShadow(cr, r * 0.3, kBlack, 0.35, 0, r * 0.25);
    strokeKeep(cr, r * 0.3, hex(0xb0835a));
    fillLinear(cr, 0, c - r, 0, c + r, {{0, kWhite}, {1, hex(0xffe9c8)}});
    cairo_new_path(cr);
}

void marker(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double cx = k.w / 2, cy = 0.34, r = 0.3, tipY = k.h - 0.03;
    cairo_new_path(cr);
    // Half the opening angle at the bottom of the round head, before the extra 0.45. With the
    // registered height of 0.9 it is asin(0.24 / 0.53), about 0.47 radians. The tip must lie at
    // least 0.8 r below the centre, or asin has no real result.
    const double a = std::asin(r * 0.8 / (tipY - cy));
    // The arc goes the long way over the top, from lower left at about 143 degrees to lower right
    // at about 37. The last curve below repeats the start angle to land on the same point, so
    // change both together.
    cairo_arc(cr, cx, cy, r, kPi / 2 + a + 0.45, kPi / 2 - a - 0.45 + 2 * kPi);
    cairo_curve_to(cr, cx + r * 0.5, cy + r * 1.1, cx + r * 0.15, tipY - 0.12, cx, tipY);
    cairo_curve_to(cr, cx - r * 0.15, tipY - 0.12, cx - r * 0.5, cy + r * 1.1,
                   cx + std::cos(kPi / 2 + a + 0.45) * r, cy + std::sin(kPi / 2 + a + 0.45) * r);
    cairo_close_path(cr);
    softShadow(cr, 0.05, kBlack, 0.45, 0.02, 0.03);
    strokeKeep(cr, 0.06, kInk);
    fillLinear(cr, 0, cy - r, 0, tipY, {{0, hex(0xff8ac0)}, {1, hex(0xd8307a)}});
    cairo_new_path(cr);
    circle(cr, cx, cy, r * 0.78);
    fillRadial(cr, cx, cy - r * 0.3, 0, cx, cy, r * 0.78, {{0, kWhite}, {1, hex(0xfde8f2)}});
    cairo_new_path(cr);
    mascotHead(cr, cx, cy + 0.03, r * 0.56);
}

void logo(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    // Bubbles floating behind and around the word.
    static constexpr double behind[][4] = {{0.55, 0.55, 0.3, 0},  {1.05, 0.35, 0.2, 1},
                                           {4.55, 0.5, 0.28, 3},  {4.1, 0.3, 0.17, 2},
                                           {4.95, 1.75, 0.18, 4}, {0.3, 1.85, 0.15, 2}};
    // Each row holds x, y, radius and colour index, with the index stored as a double and cast
    // back here. These bubbles come before the text so that the word covers them.
    for (const auto& b : behind) colorBubble(cr, b[0], b[1], b[2], static_cast<int>(b[3]), false);
    static constexpr Rgb letters[] = {hex(0xff5a5a), hex(0xffb020), hex(0x56d046), hex(0x38a8ff),
                                      hex(0xa05ae8), hex(0xff6ab0), hex(0xffc020)};
    TextLook t;
    t.weight = 0.23;
    t.border = 0.12;
    t.rimWidth = 0.06;
    t.tracking = 0.02;
    t.shadow = 0.08;
    t.depth = 0.09;
    t.palette = letters;
    // One colour for each letter of the word; the size must match the array that `palette` points
    // to.
    t.paletteSize = 7;
    // Measures the word at size 1 and divides the free width by it, taking width to grow in step
    // with size. The smaller of that and half the height wins, so the word fits both ways. The
    // look must be filled in first, since the measurement takes it as well.
    const double size = std::min(h * 0.5, (w - 0.2) / textWidth("HEXDROP", 1.0, t));
    drawText(cr, "HEXDROP", w / 2, h * 0.5, size, t);
    sparkle(cr, 0.95, 0.95, 0.22, kWhite);
    sparkle(cr, 4.7, 1.1, 0.26, hex(0xfff3a0));
}

void playButton(const Canvas& k) {
    cairo_t* cr = k.cr;
    panel(cr, 0.08, 0.06, k.w - 0.16, k.h - 0.16,
          PanelLook{hex(0x9cf05a), hex(0x3cae2a), kInk, 0.42, 0.07, 0.08, 0.45});
    drawIcon(cr, Icon::Play, k.w / 2, k.h * 0.44, k.h * 0.62);
}

}  // namespace

// Each name is paired here with its state or mission number. Renumbering the cases in levelButton
// or missionCard means changing these calls too.
void addMapSprites(SpriteList& list) {
    addSprite(list, "map/level_open", 0.8f, 0.8f, [](const Canvas& k) { levelButton(k, 0); });
    addSprite(list, "map/level_locked", 0.8f, 0.8f, [](const Canvas& k) { levelButton(k, 1); });
    addSprite(list, "map/level_current", 0.8f, 0.8f, [](const Canvas& k) { levelButton(k, 2); });
    addSprite(list, "map/level_starred", 0.8f, 0.8f, [](const Canvas& k) { levelButton(k, 3); });
    // An unlit star, for which goldStar ignores the shadow value.
    addSprite(list, "map/star_slot", 0.42f, 0.42f, [](const Canvas& k) { goldStar(k.cr, 0.21, 0.21, 0.17, false, 0.05); });
    addSprite(list, "map/path_dot", 0.16f, 0.16f, pathDot);
    addSprite(list, "map/mission_top", 3.4f, 2.0f, [](const Canvas& k) { missionCard(k, 0); });
    addSprite(list, "map/mission_dragon", 3.4f, 2.0f, [](const Canvas& k) { missionCard(k, 1); });
    addSprite(list, "map/mission_rescue", 3.4f, 2.0f, [](const Canvas& k) { missionCard(k, 2); });
    addSprite(list, "map/mission_timer", 3.4f, 2.0f, [](const Canvas& k) { missionCard(k, 3); });
    addSprite(list, "map/loading", 1.8f, 0.6f, loadingBubbles);
    addSprite(list, "map/coin_bar", 2.1f, 0.62f, coinBar);
    // The pivot is the marker's tip: marker() ends it 0.03 above the bottom of a 0.9 high canvas.
    addSprite(list, "map/marker", 0.7f, 0.9f, marker, 0.5f, 0.03f / 0.9f);
    addSprite(list, "ui/logo", 5.2f, 2.2f, logo);
    addSprite(list, "home/button_play", 3.0f, 1.15f, playButton);
    addSprite(list, "home/button_settings", 0.9f, 0.9f, [](const Canvas& k) {
        buttonDisc(k.cr, 0.45, 0.44, 0.38, hex(0x6cc8ff), hex(0x2a7ae0));
        drawIcon(k.cr, Icon::Settings, 0.45, 0.42, 0.5);
    });
    addSprite(list, "home/button_shop", 0.9f, 0.9f, [](const Canvas& k) {
        buttonDisc(k.cr, 0.45, 0.44, 0.38, hex(0xffc04a), hex(0xf07a10));
        drawIcon(k.cr, Icon::Shop, 0.45, 0.42, 0.5);
    });
}

}  // namespace content::art
