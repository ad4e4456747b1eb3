#pragma once
// A straight-alpha ARGB picture drawn at another size, turned about a point or mirrored, worked
// out pixel by pixel on the software renderer. Each output pixel is found on its own from where
// it lands in the picture (bilinear, between premultiplied neighbours, so that clear pixels
// leave no dark rim), in whole-number steps: any part of a copy comes out exactly as that part
// of the whole copy, so a copy cut by a clip rectangle needs no temporary picture of the whole.

#include <SDL.h>

#include <cstdint>

namespace platform {

struct ResampleShape {
    SDL_Rect part{};            // of the picture, in its pixels
    int width = 0, height = 0;  // the copy's size unturned, in output pixels
    double angle = 0;           // degrees, clockwise on the screen
    SDL_FPoint center{};        // of the turn, from the top left of the unturned copy
    int flip = SDL_FLIP_NONE;   // mirrored within the copy, before it is turned
    SDL_Rect placement{};       // the output pixels worked out, from the unturned copy's top left
};

// Where each output pixel samples the picture, in 1/65536 of a picture pixel.
class ResampleMap {
public:
    explicit ResampleMap(const ResampleShape& shape);

    // Fills `area` (in the placement's pixels, within it) of the copy of `picture` (whose rows
    // are `pitch` pixels apart) into `out`, whose rows are `outPitch` pixels apart. Pixels of a
    // turned copy that land outside the part come out clear.
    void fill(const std::uint32_t* picture, int pitch, SDL_Rect area, std::uint32_t* out, int outPitch) const;

    const SDL_Rect& placement() const { return shape_.placement; }

    // Off: every pixel is worked out one at a time, as on a processor without the wide steps
    // (to compare the two, which give the same pixels).
    static void setWideSteps(bool on);

private:
    ResampleShape shape_;
    std::int64_t ax_ = 0, bx_ = 0, cx_ = 0;  // x = ax * column + bx * row + cx
    std::int64_t ay_ = 0, by_ = 0, cy_ = 0;
    bool upright_ = true;
};

}  // namespace platform
