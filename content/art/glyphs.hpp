#pragma once
// A small rounded stroke font for the few words and numbers baked into sprites (slot values,
// multipliers, the logo). Drawing the letters ourselves keeps the art independent of the fonts
// installed on a machine.

#include <cairo.h>

#include <string_view>

#include "content/art/paint.hpp"

namespace content::art {

struct TextLook {
    Rgb top = kWhite, bottom = hex(0xffe7a0);  // vertical gradient of the letters
    Rgb outline = kInk;
    double weight = 0.25;   // stroke width of the letters, relative to the cap height
    double border = 0.13;   // outline added around each side, relative to the cap height
    double shadow = 0.08;   // drop shadow blur, relative to the cap height; 0 for none
    double tracking = 0.07; // extra space between letters, relative to the cap height
};

// Width of `text` at cap height `height`, outline included.
double textWidth(std::string_view text, double height, const TextLook& look = {});
// Draws `text` centred on (cx, cy), the middle of its cap height. Characters without a glyph
// are skipped.
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, double height,
              const TextLook& look = {});
// Appends the strokes' centre lines of one glyph with its top-left at (x, y); returns its width.
double glyphPath(cairo_t* cr, char c, double x, double y, double height);

}  // namespace content::art
