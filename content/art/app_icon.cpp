#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

// The game's own icon for desktops and launchers: three bubbles packed as on the field, on a
// tile of the home screen's sky. Plain gradients and outlines only, no blurred shadows, so the
// same painter gives a true vector picture on a vector surface. The colour-blind symbols are a
// help in play, not part of the game's face, so the icon has none.
namespace content::art {
namespace {

void appIcon(const Canvas& k) {
    cairo_t* cr = k.cr;
    const double s = k.w;
    const double m = 0.04 * s, rim = 0.035 * s;
    cairo_new_path(cr);
    roundedRect(cr, m, m, s - 2 * m, s - 2 * m, 0.2 * s);
    fillLinear(cr, 0, m, 0, s - m, {{0, hex(0x49b8f5)}, {0.7, hex(0x9fe0ff)}, {1, hex(0xffe6f2)}});
    cairo_new_path(cr);
    roundedRect(cr, m + rim / 2, m + rim / 2, s - 2 * m - rim, s - 2 * m - rim, 0.2 * s - rim / 2);
    outline(cr, rim, kInk);

    // Touching bubbles of one row and the next, their centres a cell apart.
    const double r = 0.178 * s, row = r * 1.732;
    const double cy = 0.5 * s + row / 2, cx = 0.5 * s;
    struct Place {
        double x, y;
        int color;
    };
    const Place places[] = {{cx, cy - row, 0}, {cx - r, cy, 3}, {cx + r, cy, 1}};
    for (const auto& p : places) {
        cairo_new_path(cr);
        circle(cr, p.x, p.y + 0.03 * s, r);
        fillColor(cr, kInk, 0.25);
    }
    for (const auto& p : places) {
        colorBubble(cr, p.x, p.y, r * 0.97, p.color, false);
        cairo_new_path(cr);
        circle(cr, p.x, p.y, r * 0.985);
        outline(cr, 0.025 * s, kInk);
    }
}

}  // namespace

void addAppIconSprites(SpriteList& list) {
    addSprite(list, "app/icon", 1.0f, 1.0f, appIcon);
}

}  // namespace content::art
