// SDL_image, opened at its first picture instead of linked: with libtiff, libwebp, libjpeg
// and theirs under it, linking it costs every start some ten more shared libraries for the
// loader to map and bind before main(), for pictures only a screenshot or a downloaded
// catalogue picture needs. The IMG_ calls the game makes are defined here, standing in for the
// library's own; without the library each fails as SDL_image does, with the reason in
// SDL_GetError().

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/shared_library.hpp"

namespace platform {
namespace {

constexpr const char* kFile = "libSDL2_image-2.0.so.0";

#define HEXDROP_IMG_CALLS(X) X(IMG_Init) X(IMG_Load) X(IMG_LoadPNG_RW) X(IMG_LoadJPG_RW) X(IMG_SavePNG)

struct Calls {
#define HEXDROP_IMG_FIELD(name) decltype(&::name) name = nullptr;
    HEXDROP_IMG_CALLS(HEXDROP_IMG_FIELD)
#undef HEXDROP_IMG_FIELD
};

struct Opened {
    Calls calls;
    bool ok = false;
    std::string error;
};

// Once per process, from whichever thread asks first; the others wait for it.
const Calls* image() {
    static const Opened once = [] {
        Opened o;
        engine::SharedLibrary library(kFile);
#define HEXDROP_IMG_FIND(name) &&library.find(#name, o.calls.name)
        o.ok = library.ok() HEXDROP_IMG_CALLS(HEXDROP_IMG_FIND);
#undef HEXDROP_IMG_FIND
        if (!o.ok) o.error = library.error();
        return o;
    }();
    if (once.ok) return &once.calls;
    SDL_SetError("%s", once.error.c_str());
    return nullptr;
}

}  // namespace
}  // namespace platform

int IMG_Init(int flags) {
    const auto* c = platform::image();
    return c ? c->IMG_Init(flags) : 0;
}
SDL_Surface* IMG_Load(const char* file) {
    const auto* c = platform::image();
    return c ? c->IMG_Load(file) : nullptr;
}
SDL_Surface* IMG_LoadPNG_RW(SDL_RWops* src) {
    const auto* c = platform::image();
    return c ? c->IMG_LoadPNG_RW(src) : nullptr;
}
SDL_Surface* IMG_LoadJPG_RW(SDL_RWops* src) {
    const auto* c = platform::image();
    return c ? c->IMG_LoadJPG_RW(src) : nullptr;
}
int IMG_SavePNG(SDL_Surface* surface, const char* file) {
    const auto* c = platform::image();
    return c ? c->IMG_SavePNG(surface, file) : -1;
}
