#pragma once
// The game's characters: the pink dragon whose pieces are collected, the baby dragon to be
// rescued, and the round orange mascot who sits by the launcher.

#include <cairo.h>

#include "content/art/paint.hpp"

namespace content::art {

inline constexpr Rgb kDragonPink = hex(0xff78b4);
inline constexpr Rgb kBabyGreen = hex(0x7fd98e);
inline constexpr Rgb kMascotOrange = hex(0xffa22e);

// A big friendly eye looking towards (lookX, lookY) in -1..1.
void eye(cairo_t* cr, double cx, double cy, double r, double lookX = 0.15, double lookY = 0.1);

// Dragon head about 2 * s wide, centred on (cx, cy).
void dragonHead(cairo_t* cr, double cx, double cy, double s, Rgb body);
void dragonWing(cairo_t* cr, double cx, double cy, double s, Rgb body);
void dragonBody(cairo_t* cr, double cx, double cy, double s, Rgb body);
void dragonTail(cairo_t* cr, double cx, double cy, double s, Rgb body);
void dragonClaw(cairo_t* cr, double cx, double cy, double s, Rgb body);
// A whole baby dragon sitting, about 2 * s tall.
void babyDragon(cairo_t* cr, double cx, double cy, double s);

// The mascot: full figure about 2 * s tall, or just its head about 2 * s wide.
void mascot(cairo_t* cr, double cx, double cy, double s);
void mascotHead(cairo_t* cr, double cx, double cy, double s);

}  // namespace content::art
