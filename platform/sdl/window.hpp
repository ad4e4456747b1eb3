#pragma once
// The game's window and its SDL_Renderer: accelerated when the driver allows, software
// otherwise, drawn at the drawable (pixel) size on high-density screens.

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/art_source.hpp"

#include "platform/sdl/input_translator.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

struct WindowOptions {
    std::string title = "Hexdrop";
    int width = 480, height = 800;  // window points
    // For a person at this desktop: points become the desktop's scale factor in pixels where
    // the window system leaves that to us, and a window taller or wider than the desktop's
    // usable area shrinks to fit it (same shape), centred there.
    bool scaleToDisplay = false;
    bool fitToDisplay = false;
    bool fullscreen = false;
    bool software = false;  // skip the accelerated renderer (screenshots read back exactly)
    bool vsync = true;
};

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// A window of `width` x `height` pixels placed in the usable area (the display less its panels),
// leaving `titleBar` pixels above it for the window's decoration: as it is when it fits,
// otherwise shrunk keeping its shape; centred either way.
WindowRect FitWindow(const WindowRect& usable, int width, int height, int titleBar);

class SdlWindow {
public:
    // Starts SDL video; null, with the reason, when no window can be had. Fallbacks that
    // still give a window are reported through the log.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    PointerSpace pointerSpace() const { return PointerSpace::of(window_.get(), renderer_.get()); }

    bool fullscreen() const;
    void setFullscreen(bool on);
    // A painted sprite (premultiplied, as the art comes) as the window's icon.
    void setIcon(engine::ArtImage image);
    void present() { SDL_RenderPresent(renderer_.get()); }
    // Writes what was drawn since the last present as a PNG.
    bool savePng(const std::string& path, std::string& error) const;

private:
    SdlWindow() = default;
    // The software renderer draws straight into the window's pixels; touched first by the first
    // frame, each of their pages would fault in on the main thread (some 2 ms for 480 x 800).
    // They are paged in on a thread of their own while the first frame is made instead.
    void pageInPixels();

    WindowPtr window_;
    RendererPtr renderer_;
    std::optional<bool> refusedFullscreen_;  // the switch the window system turned down
    std::thread pager_;
};

}  // namespace platform
