#include "platform/sdl/soft_canvas.hpp"

#include <cstdint>

#include "platform/sdl/soft_blend.hpp"

namespace platform {
namespace {

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SDL_TextureAccess ReadableTextureAccess(SDL_Renderer* renderer) {
    return isSoftware(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

SoftCanvas::SoftCanvas(SDL_Renderer* renderer) : renderer_(renderer), software_(isSoftware(renderer)) {}

bool SoftCanvas::copy(SDL_Texture* texture, const SDL_Rect* only, SDL_Rect at, SDL_Color mod) {
    if (!software_ || !enabled_ || !texture || SDL_GetRenderTarget(renderer_)) return false;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(texture, &mode) != 0) {
        return false;
    }
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    // Blended from straight alpha, or an untinted opaque picture copied as it is.
    const bool blended = mode == SDL_BLENDMODE_BLEND && format == SDL_PIXELFORMAT_ARGB8888;
    if (!blended && !(mode == SDL_BLENDMODE_NONE && plain)) return false;
    const SDL_Rect part = only ? *only : SDL_Rect{0, 0, w, h};
    // SDL would cut a part reaching past the picture and then stretch it: not a plain copy.
    if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > w || part.y + part.h > h) return false;
    if (at.w != part.w || at.h != part.h) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (!window) return false;
    // What SDL queued before lands first; the window's surface is the renderer's output.
    if (SDL_RenderFlush(renderer_) != 0) return false;
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (!out || !out->pixels) return false;
    if (!blended) {
        // SDL copies the bytes as they are only between pictures of one format.
        if (out->format->format != format) return false;
    } else {
        if (out->format->format != checkedFormat_) {
            checkedFormat_ = out->format->format;
            matches_ = BlendMatchesSdl(checkedFormat_);
        }
        if (!matches_) return false;
    }

    // Cut as SDL cuts a blit: by the clip rectangle within the output, moving the part along.
    SDL_Rect clip;
    const SDL_Rect whole{0, 0, out->w, out->h};
    if (!SDL_IntersectRect(&clip_, &whole, &clip)) return true;
    SDL_Rect from = part;
    if (const int d = clip.x - at.x; d > 0) {
        from.w -= d;
        from.x += d;
        at.x += d;
    }
    if (const int d = at.x + from.w - clip.x - clip.w; d > 0) from.w -= d;
    if (const int d = clip.y - at.y; d > 0) {
        from.h -= d;
        from.y += d;
        at.y += d;
    }
    if (const int d = at.y + from.h - clip.y - clip.h; d > 0) from.h -= d;
    if (from.w <= 0 || from.h <= 0) return true;

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const BlendRows rows{static_cast<const std::uint32_t*>(pixels) + from.y * (pitch / 4) + from.x, pitch / 4,
                         static_cast<std::uint32_t*>(out->pixels) + at.y * (out->pitch / 4) + at.x, out->pitch / 4, from.w, from.h};
    if (!blended) {
        CopyOpaque(rows);
    } else if (plain) {
        BlendPlain(rows);
    } else {
        BlendModulated(rows, mod);
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace platform
