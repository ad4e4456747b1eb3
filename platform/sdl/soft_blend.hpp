#pragma once
// Blending of straight-alpha ARGB pictures onto an XRGB output, four or eight pixels at a time, for the
// software renderer's most common copies. SDL's own blitters do the same one pixel at a time;
// these give the very same pixels (same rounding, same special cases), which `Matches` checks
// against the SDL that is loaded before any is used.
//
// A frame touches a few rows of many pictures, long out of the cache after a frame's sleep:
// the rows ahead are asked for while one is worked on, so that their reads overlap instead of
// each waiting for memory in turn.

#include <SDL.h>

#include <cstdint>

namespace platform {

struct BlendRows {
    const std::uint32_t* src;
    int srcPitch;  // in pixels
    std::uint32_t* dst;
    int dstPitch;  // in pixels
    int width, height;
};

// As SDL blends a picture with no colour or alpha modulation: a clear pixel leaves the output,
// an opaque one is copied, the others are mixed with `(s * a >> 8) + (d * (255 - a) >> 8)`.
void BlendPlain(const BlendRows& rows);
// As SDL blends one with a colour or alpha modulation: the source is modulated, then
// multiplied by its alpha, then added to the output times what the alpha leaves, each
// product divided by 255 rounding down.
void BlendModulated(const BlendRows& rows, SDL_Color mod);

// As SDL copies an opaque picture onto an output of its own pixel format: row by row.
void CopyOpaque(const BlendRows& rows);

// Whether both blends come out as SDL's blits do from ARGB8888 onto `format`; checked once per
// format on a test picture with every alpha.
bool BlendMatchesSdl(Uint32 format);

}  // namespace platform
