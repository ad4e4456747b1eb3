/*
 * Frees SDL windows, renderers, textures, surfaces and fonts through one stateless deleter, whose
 * overload is chosen by the pointer's type.
 */
#pragma once
// Owning pointers for the SDL objects the back ends keep.

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform {

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    // Destroying a renderer frees its textures too, so a TexturePtr has to go before the
    // RendererPtr it was made with.
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace platform
