#pragma once
// Drawing helpers shared by every sprite group: colours, shape paths, gradient fills, soft
// shadows and the glossy look of bubbles and panels. Path helpers append to the current path;
// fill and shadow helpers keep it, so a shape can be shadowed, filled and outlined in turn.

#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace content::art {

inline constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kInk = hex(0x3a2456);  // the warm dark outline used by UI shapes

Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighten(Rgb c, double t) {
    return mix(c, kWhite, t);
}
inline Rgb darken(Rgb c, double t) {
    return mix(c, kBlack, t);
}
Rgb hsv(double hueTurns, double s, double v);

struct Stop {
    double at;
    Rgb color;
    double alpha = 1;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1);

// --- paths ---
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
void circle(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double rotation = -kPi / 2);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void dropPath(cairo_t* cr, double cx, double cy, double size);
void boltPath(cairo_t* cr, double cx, double cy, double len, double thick, double angle);

// --- fills that keep the path ---
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<Stop> stops);
void fillRadial(cairo_t* cr, double fx, double fy, double fr, double cx, double cy, double r,
                std::initializer_list<Stop> stops);
void fillColor(cairo_t* cr, Rgb c, double alpha = 1);
void strokeKeep(cairo_t* cr, double width, Rgb c, double alpha = 1);
// Strokes and clears the path.
void outline(cairo_t* cr, double width, Rgb c, double alpha = 1);

// A blurred copy of the current path's fill (optionally grown by `spread`), moved by dx, dy.
// Used for drop shadows and glows. With `filled` false only the stroke of width 2 * spread
// casts the shadow, for shapes made of strokes.
void softShadow(cairo_t* cr, double blur, Rgb c, double alpha, double dx = 0, double dy = 0,
                double spread = 0, bool filled = true);

// --- looks ---
struct SphereLook {
    double rim = 0.07;    // outline width relative to the radius
    double gloss = 1.0;   // highlight strength
    double shade = 1.0;   // darkening towards the lower rim
    double bounce = 1.0;  // light reflected onto the lower rim
};
void glossySphere(cairo_t* cr, double cx, double cy, double r, Rgb base,
                  const SphereLook& look = {});
// The highlight of a glossy sphere alone, for bodies painted by other means.
void sphereGloss(cairo_t* cr, double cx, double cy, double r, double strength = 1.0);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c = kWhite, double alpha = 1);

struct PanelLook {
    Rgb top, bottom;
    Rgb rim = kInk;
    double radius = 0.2;
    double rimWidth = 0.05;
    double shadow = 0.06;  // blur of the drop shadow, 0 for none
    double shine = 0.35;   // strength of the glossy upper half
};
// A rounded, bevelled, outlined plate: buttons, panels, bars.
void panel(cairo_t* cr, double x, double y, double w, double h, const PanelLook& look);

// A round, bevelled, outlined button face of radius r.
void buttonDisc(cairo_t* cr, double cx, double cy, double r, Rgb top, Rgb bottom);

}  // namespace content::art
