#pragma once
// Pictures that appear in more than one sprite group: the five bubble colours and their
// symbols, gold stars and coins, flames, clouds, arrows and the hammer.

#include <cairo.h>

#include "content/art/paint.hpp"

namespace content::art {

inline constexpr int kColorCount = 5;
// Red, yellow, green, blue, purple: far apart in hue and in brightness.
inline constexpr Rgb kBubbleColors[kColorCount] = {hex(0xf04438), hex(0xffc61a), hex(0x4cc63c),
                                                   hex(0x2a98f0), hex(0x6a30c2)};

// Heart, star, leaf, drop and moon, filled with `fill` and edged with `edge`.
void colorSymbol(cairo_t* cr, int color, double cx, double cy, double size, Rgb fill, Rgb edge);
// A glossy bubble of one of the five colours, with or without its symbol.
void colorBubble(cairo_t* cr, double cx, double cy, double r, int color, bool symbol);

void goldStar(cairo_t* cr, double cx, double cy, double r, bool lit, double shadow = 0.1);
void coin(cairo_t* cr, double cx, double cy, double r);
// A flame about `size` wide and 1.3 * size tall, centred on (cx, cy).
void flame(cairo_t* cr, double cx, double cy, double size, Rgb outer, Rgb inner);
// The fluffy cloud path: overlapping puffs within radius r.
void cloudPath(cairo_t* cr, double cx, double cy, double r);
// A chunky arrow from (x0, y0) to (x1, y1) as a closed path.
void arrowPath(cairo_t* cr, double x0, double y0, double x1, double y1, double shaft, double head,
               double headLen);
// A wooden hammer, head up, its middle at (cx, cy), turned by `angle`.
void hammer(cairo_t* cr, double cx, double cy, double size, double angle);

// A pennant on a pole with a star on the cloth; the pole's foot at (x, y), `size` tall.
void pennant(cairo_t* cr, double x, double y, double size);
// A round alarm clock about 2 * r wide.
void alarmClock(cairo_t* cr, double cx, double cy, double r);

}  // namespace content::art
