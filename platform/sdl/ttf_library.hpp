#pragma once
// SDL_ttf, opened at the first text instead of linked: with HarfBuzz, GLib and Graphite under
// it, linking it costs every start some ten more shared libraries for the loader to map and
// bind before main(). The TTF_ calls the game makes are defined in ttf_library.cpp, standing
// in for the library's own, so the text code calls them as it would the linked library; when
// the library cannot be opened, TTF_Init() fails with the reason in SDL_GetError() and texts
// show as boxes, as they do without a font.

namespace platform {

// Opens the library now, on the calling thread (the fonts are looked for on a thread of their
// own while SDL connects to the display); the first TTF_ call would otherwise.
void OpenTtfAhead();

}  // namespace platform
