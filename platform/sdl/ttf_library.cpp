#include "platform/sdl/ttf_library.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/shared_library.hpp"

namespace platform {
namespace {

constexpr const char* kFile = "libSDL2_ttf-2.0.so.0";

#define HEXDROP_TTF_CALLS(X)                                                                                           \
    X(TTF_Init) X(TTF_Quit) X(TTF_WasInit) X(TTF_OpenFont) X(TTF_OpenFontRW) X(TTF_CloseFont) X(TTF_FontHeight)        \
    X(TTF_FontLineSkip) X(TTF_SetFontOutline) X(TTF_SetFontStyle) X(TTF_RenderUTF8_Blended)

struct Calls {
#define HEXDROP_TTF_FIELD(name) decltype(&::name) name = nullptr;
    HEXDROP_TTF_CALLS(HEXDROP_TTF_FIELD)
#undef HEXDROP_TTF_FIELD
};

struct Opened {
    Calls calls;
    bool ok = false;
    std::string error;
};

// Once per process, from whichever thread asks first; the others wait for it.
const Opened& opened() {
    static const Opened once = [] {
        Opened o;
        engine::SharedLibrary library(kFile);
#define HEXDROP_TTF_FIND(name) &&library.find(#name, o.calls.name)
        o.ok = library.ok() HEXDROP_TTF_CALLS(HEXDROP_TTF_FIND);
#undef HEXDROP_TTF_FIND
        if (!o.ok) o.error = library.error();
        return o;
    }();
    return once;
}

// Null, with the reason where SDL_ttf puts its own, when the library is not there.
const Calls* ttf() {
    const Opened& o = opened();
    if (o.ok) return &o.calls;
    SDL_SetError("%s", o.error.c_str());
    return nullptr;
}

}  // namespace

void OpenTtfAhead() { opened(); }

}  // namespace platform

// Without the library SDL_ttf is never started and no font opens; the calls that take a font
// are only reached with one.
int TTF_Init(void) {
    const auto* c = platform::ttf();
    return c ? c->TTF_Init() : -1;
}
int TTF_WasInit(void) {
    const auto* c = platform::ttf();
    return c ? c->TTF_WasInit() : 0;
}
void TTF_Quit(void) {
    if (const auto* c = platform::ttf()) c->TTF_Quit();
}
TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    const auto* c = platform::ttf();
    return c ? c->TTF_OpenFont(file, ptsize) : nullptr;
}
TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
    const auto* c = platform::ttf();
    if (c) return c->TTF_OpenFontRW(src, freesrc, ptsize);
    // As the library would: the source goes whether or not a font comes of it.
    if (src && freesrc) SDL_RWclose(src);
    return nullptr;
}
void TTF_CloseFont(TTF_Font* font) { platform::ttf()->TTF_CloseFont(font); }
int TTF_FontHeight(const TTF_Font* font) { return platform::ttf()->TTF_FontHeight(font); }
int TTF_FontLineSkip(const TTF_Font* font) { return platform::ttf()->TTF_FontLineSkip(font); }
void TTF_SetFontOutline(TTF_Font* font, int outline) { platform::ttf()->TTF_SetFontOutline(font, outline); }
void TTF_SetFontStyle(TTF_Font* font, int style) { platform::ttf()->TTF_SetFontStyle(font, style); }
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    return platform::ttf()->TTF_RenderUTF8_Blended(font, text, fg);
}
