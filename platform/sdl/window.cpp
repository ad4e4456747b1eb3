#include "platform/sdl/window.hpp"

#include <SDL_image.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/core/log.hpp"
#include "platform/sdl/display_scale.hpp"
#include "platform/sdl/sprite_cache.hpp"

namespace platform {
namespace {

// The GL driver's own name when it rasterises on the CPU (Mesa's llvmpipe in virtual machines
// and on machines without a GPU driver), empty otherwise. SDL's software renderer draws our
// scenes with a quarter of the CPU time there.
std::string cpuGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return {};
    std::string text(reinterpret_cast<const char*>(name));
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer"}) {
        if (lower.find(cpu) != std::string::npos) return text;
    }
    return {};
}

// Whether the machine has a graphics device at all. Without one, every GL driver rasterises on
// the CPU; asking for one anyway only loads its large libraries (and their memory) to find
// that out.
bool hasGpuDevice() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        (void)entry;
        return true;
    }
    return false;
}

constexpr int kTitleBarPoints = 40;  // a usual window title bar, with room to spare
constexpr int kMinSide = 64;

// Other window systems (Wayland, for one) count in points and scale on their own, which
// SDL_WINDOW_ALLOW_HIGHDPI lets them do.
float desktopScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11" ? X11DesktopScale() : 1.0f;
}

WindowRect placement(const WindowOptions& o) {
    const float scale = o.scaleToDisplay ? desktopScale() : 1.0f;
    const int width = static_cast<int>(std::lround(static_cast<float>(o.width) * scale));
    const int height = static_cast<int>(std::lround(static_cast<float>(o.height) * scale));
    SDL_Rect usable;
    if (!o.fitToDisplay || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), width, height};
    }
    return FitWindow({usable.x, usable.y, usable.w, usable.h}, width, height,
                     static_cast<int>(std::lround(kTitleBarPoints * scale)));
}

}  // namespace

WindowRect FitWindow(const WindowRect& usable, int width, int height, int titleBar) {
    const int roomW = std::max(usable.width, kMinSide);
    const int roomH = std::max(usable.height - titleBar, kMinSide);
    WindowRect r{0, 0, width, height};
    if (width > roomW || height > roomH) {
        const double k = std::min(static_cast<double>(roomW) / width, static_cast<double>(roomH) / height);
        r.height = std::max(static_cast<int>(std::floor(height * k)), kMinSide);
        r.width = std::max(static_cast<int>(std::lround(static_cast<double>(r.height) * width / height)), kMinSide);
    }
    r.x = usable.x + (usable.width - r.width) / 2;
    r.y = usable.y + titleBar + (usable.height - titleBar - r.height) / 2;
    return r;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A casual game should not turn the desktop compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Software drawing (ours, or one a user picks with SDL_RENDER_DRIVER) goes straight to the
    // window; SDL would otherwise bring up a GPU renderer just to show its pictures.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const WindowRect place = placement(options);
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags));
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    bool software = options.software;
    if (!software && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !hasGpuDevice()) {
        engine::logMessage("no graphics device (/dev/dri is empty); drawing in software");
        software = true;
    }
    if (!software) {
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1,
                                              SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
        if (!w->renderer_) {
            engine::logMessage(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        } else if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
            if (const std::string cpu = cpuGlRenderer(w->renderer_.get()); !cpu.empty()) {
                engine::logMessage("the graphics driver draws on the CPU (" + cpu + "); drawing in software, which is faster there");
                w->renderer_.reset();
            }
        }
    }
    if (!w->renderer_) {
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!w->renderer_) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return nullptr;
        }
        w->pageInPixels();
    }
    return w;
}

void SdlWindow::pageInPixels() {
    // The software renderer made the window's surface; asking for it again only returns it.
    const SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface || !surface->pixels) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(surface->pixels) / page * page;
    const auto to = reinterpret_cast<std::uintptr_t>(surface->pixels) + static_cast<std::uintptr_t>(surface->pitch) * surface->h;
    // Faults the pages in writable without touching what they hold, so the frame may be drawn
    // into them meanwhile; an older kernel refuses, and the first frame pages them in as before.
    pager_ = std::thread([from, to] { madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE); });
}

SdlWindow::~SdlWindow() {
    if (pager_.joinable()) pager_.join();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen() || refusedFullscreen_ == on) return;
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        // Said once: the game keeps asking every frame.
        engine::logMessage(std::string("cannot switch full screen: ") + SDL_GetError());
        refusedFullscreen_ = on;
    }
}

void SdlWindow::setIcon(engine::ArtImage image) {
    if (image.width <= 0 || image.height <= 0) return;
    Unpremultiply(image.pixels);
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32, image.width * 4,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

bool SdlWindow::savePng(const std::string& path, std::string& error) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) {
        error = SDL_GetError();
        return false;
    }
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        error = std::string("cannot read the window back: ") + SDL_GetError();
        return false;
    }
    // The window has no alpha of its own; make the picture opaque whatever the renderer left.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
        for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
    }
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform
