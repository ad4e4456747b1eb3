/*
 * Decodes PNG or JPEG bytes held in memory into tightly packed RGBA rows, giving nullopt when a
 * step fails.
 */
#include "platform/sdl/picture_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace platform {

std::optional<engine::Picture> SdlPictureDecoder::decode(std::string_view bytes) const {
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    static std::once_flag started;
    std::call_once(started, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // 0x89 is the first byte of the PNG signature; anything else is tried as JPEG.
    const bool png = bytes.size() > 1 && static_cast<unsigned char>(bytes[0]) == 0x89;
    SDL_Surface* loaded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return std::nullopt;
    // On a little-endian machine this format lies in memory as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    engine::Picture out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // SDL may pad its rows, so pitch can exceed width * 4 and each row is copied separately.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rgba->w * 4], src + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace platform
