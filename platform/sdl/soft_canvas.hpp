#pragma once
// The software renderer's plain copies, done by our own code straight onto the window's
// surface: a picture copied at its own size, upright, either blended from straight alpha or
// opaque and untinted. SDL blends one pixel at a time; ours gives the same pixels four at a
// time, and is used only once it has been checked against the SDL that is loaded, for the
// window's pixel format. An opaque picture of the window's format is copied byte for byte, as
// SDL does, with the rows ahead asked for from memory. Anything else, and every other renderer,
// is left to SDL.

#include <SDL.h>

namespace platform {

// How textures are made that the canvas may read: streaming on the software renderer (whose
// streaming textures hand out their pixels), static elsewhere.
SDL_TextureAccess ReadableTextureAccess(SDL_Renderer* renderer);

class SoftCanvas {
public:
    explicit SoftCanvas(SDL_Renderer* renderer);

    // Off: every copy is left to SDL (to compare the two).
    void setEnabled(bool on) { enabled_ = on; }
    // Where the draws that follow may land, in output pixels: the renderer's clip rectangle.
    void setClip(const SDL_Rect& clip) { clip_ = clip; }
    const SDL_Rect& clip() const { return clip_; }
    // Copies `part` of `texture` (null: all of it) to `at`, tinted by `mod`, as SDL's software
    // renderer would copy it, after running what SDL has queued. False, having done nothing,
    // when SDL must draw it: another renderer, format or blend mode, a tinted opaque picture, a
    // render target, or a copy that is not at the part's own size.
    bool copy(SDL_Texture* texture, const SDL_Rect* part, SDL_Rect at, SDL_Color mod);

private:
    SDL_Renderer* renderer_;
    bool software_ = false;
    bool enabled_ = true;
    Uint32 checkedFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    bool matches_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
};

}  // namespace platform
