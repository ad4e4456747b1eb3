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
    double weight = 0.25;    // stroke width of the letters, relative to the cap height
    double border = 0.13;    // outline added around each side, relative to the cap height
    double shadow = 0.08;    // drop shadow blur, relative to the cap height; 0 for none
    double tracking = 0.07;  // extra space between letters, relative to the cap height
    Rgb rim = kWhite;        // an optional light ring inside the outline
    double rimWidth = 0;     // relative to the cap height; 0 for none
    double depth = 0;        // a solid extrusion below the letters, relative to the cap height
    // When set, letter i is coloured palette[i % paletteSize] instead of the gradient.
    const Rgb* palette = nullptr;
    int paletteSize = 0;
};

// Width of `text` at cap height `height`, outline included.
double textWidth(std::string_view text, double height, const TextLook& look = {});
// Draws `text` centred on (cx, cy), the middle of its cap height. Characters without a glyph
// are skipped.
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, double height,
              const TextLook& look = {});

}  // namespace content::art
