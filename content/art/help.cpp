// The tutorial's pointers and cards: a cartoon hand with its finger up, a bouncy arrow that
// points down at a button, a ring that rings a control, and the hint card, a lighter cousin
// of the popup panel.

#include <cmath>
#include <numbers>

#include "content/art/motifs.hpp"
#include "content/art/paint.hpp"
#include "content/art/sprite_registry.hpp"

namespace content::art {
namespace {

constexpr Rgb kSkin = hex(0xffe1c4);
constexpr Rgb kSkinShade = hex(0xf2b98f);
constexpr Rgb kArrowTop = hex(0xffe14a);
constexpr Rgb kArrowBottom = hex(0xff9a1f);

// The hand points up with its index finger; its fingertip is the top centre of the sprite.
void hand(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    auto shape = [&] {
        cairo_new_path(cr);
        // Index finger.
        roundedRect(cr, w * 0.36, h * 0.04, w * 0.2, h * 0.56, w * 0.1);
        // Fist with three curled fingers.
        roundedRect(cr, w * 0.22, h * 0.42, w * 0.6, h * 0.44, w * 0.16);
        // Thumb across the front.
        ellipse(cr, w * 0.28, h * 0.6, w * 0.14, h * 0.1, -0.5);
        // Cuff.
        roundedRect(cr, w * 0.3, h * 0.82, w * 0.44, h * 0.14, w * 0.05);
    };
    shape();
    softShadow(cr, 0.05, kBlack, 0.45, 0.02, 0.04, 0.05);
    strokeKeep(cr, 0.07, kInk);
    fillLinear(cr, 0, 0, w, 0, {{0, kSkin}, {0.7, kSkin}, {1, kSkinShade}});
    // The cuff in the game's blue, and the creases of the curled fingers.
    cairo_new_path(cr);
    roundedRect(cr, w * 0.3, h * 0.82, w * 0.44, h * 0.14, w * 0.05);
    strokeKeep(cr, 0.05, kInk);
    fillLinear(cr, 0, h * 0.82, 0, h * 0.96, {{0, hex(0x6fc8ff)}, {1, hex(0x2f86e0)}});
    cairo_new_path(cr);
    for (double x : {0.56, 0.69}) {
        cairo_move_to(cr, w * x, h * 0.5);
        cairo_line_to(cr, w * x, h * 0.62);
    }
    strokeKeep(cr, 0.03, kSkinShade);
    cairo_new_path(cr);
    // A nail and a shine on the fingertip.
    ellipse(cr, w * 0.46, h * 0.1, w * 0.05, h * 0.035);
    fillColor(cr, kWhite, 0.7);
    cairo_new_path(cr);
}

// A fat arrow pointing down; its tip is the bottom centre of the sprite.
void arrow(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double w = k.w, h = k.h;
    cairo_new_path(cr);
    arrowPath(cr, w / 2, h * 0.04, w / 2, h * 0.94, w * 0.42, w * 0.9, h * 0.42);
    softShadow(cr, 0.06, kBlack, 0.45, 0.02, 0.04, 0.05);
    strokeKeep(cr, 0.08, kInk);
    fillLinear(cr, 0, 0, 0, h, {{0, kArrowTop}, {1, kArrowBottom}});
    cairo_new_path(cr);
    roundedRect(cr, w * 0.38, h * 0.1, w * 0.07, h * 0.34, w * 0.03);
    fillColor(cr, kWhite, 0.55);
    cairo_new_path(cr);
}

// A glowing ring laid round the control a hint is about.
void ring(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double c = k.w / 2, r = c * 0.8;
    cairo_new_path(cr);
    circle(cr, c, c, r);
    softShadow(cr, 0.08, kArrowTop, 0.9, 0, 0, 0.06, false);
    strokeKeep(cr, 0.1, kInk);
    strokeKeep(cr, 0.06, kArrowTop);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = (i + 0.5) * std::numbers::pi / 2;
        sparkle(cr, c + std::cos(a) * r, c + std::sin(a) * r, 0.12, kWhite, 0.9);
    }
}

// The hint card: cream paper with a sunny rim, rounder and lighter than a popup.
void card(const Canvas& k) {
    panel(k.cr, 0.08, 0.06, k.w - 0.16, k.h - 0.16,
          PanelLook{hex(0xfffaf0), hex(0xffeccc), kInk, 0.28, 0.06, 0.08, 0.2});
    cairo_t* cr = k.cr;
    cairo_new_path(cr);
    roundedRect(cr, 0.2, 0.17, k.w - 0.4, k.h - 0.38, 0.2);
    static constexpr double kDash[] = {0.08, 0.08};
    cairo_set_dash(cr, kDash, 2, 0);
    strokeKeep(cr, 0.025, hex(0xffb347), 0.9);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
}

}  // namespace

void addHelpSprites(SpriteList& list) {
    addSprite(list, "help/hand", 0.7f, 0.9f, hand, 0.5f, 1.0f);
    addSprite(list, "help/arrow", 0.5f, 0.6f, arrow, 0.5f, 0.0f);
    addSprite(list, "help/ring", 1.1f, 1.1f, ring);
    addSprite(list, "help/card", 4.6f, 1.6f, card);
}

}  // namespace content::art
