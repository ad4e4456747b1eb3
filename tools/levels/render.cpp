/*
 * Draws a level's opening picture into memory and saves it as a PNG, and pastes such pictures into
 * one labelled sheet. RenderLevel starts the real game scene, steps it until it counts as playing
 * and then draws a single frame. ContactSheet works from PNG files on disk, so they must be
 * written before it runs. Both return false with a reason in error, and both draw without a
 * window.
 */
#include "tools/levels/render.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "app/sim/game_steps.hpp"
#include "content/art/art.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/store/kv_store.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "tools/levels/game_world.hpp"

namespace levels {
namespace {

constexpr int kWidth = 480, kHeight = 800;
constexpr int kMaxOpeningFrames = 3000;

platform::SurfacePtr Canvas(int w, int h) {
    return platform::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

bool RenderLevel(int level, const std::string& png, std::string& error) {
    platform::SurfacePtr canvas = Canvas(kWidth, kHeight);
    // A failed canvas also ends in the error below. The renderer draws into the canvas, so it is
    // declared after it and destroyed first.
    platform::RendererPtr soft(canvas ? SDL_CreateSoftwareRenderer(canvas.get()) : nullptr);
    if (!soft) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return false;
    }
    // The ad layer's log lines say nothing about a picture.
    engine::setLogSink([](const std::string&) {});
    // Declared before the world, so the store outlives it.
    auto store = engine::KeyValueStore::openInMemory();
    engine::World world(1);
    platform::SceneRenderer renderer(soft.get(), std::make_unique<content::ShippedArt>(), platform::FindFonts());
    if (!StartLevel(world, *store, level)) {
        error = "level " + std::to_string(level) + " is not a playable level of the file";
        return false;
    }
    renderer.attach(world);
    renderer.fit(world);
    const auto playing = sim::UntilCondition("playing");
    for (int f = 0; !playing(world); ++f) {
        if (f == kMaxOpeningFrames) {
            error = "level " + std::to_string(level) + " never became playable";
            return false;
        }
        world.step();
    }
    renderer.draw(world);
    // SDL may hold draw calls back until a present, so the canvas is complete only after this.
    SDL_RenderPresent(soft.get());
    if (IMG_SavePNG(canvas.get(), png.c_str()) != 0) {
        error = "cannot write " + png + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool ContactSheet(const std::vector<std::string>& pngs, const std::vector<std::string>& labels, int columns,
                  int shrink, const std::string& out, std::string& error) {
    const int w = kWidth / shrink, h = kHeight / shrink, label = 22, pad = 6;
    // Rounds up: 7 pictures in 3 columns take 3 rows. columns and shrink must be at least 1, as
    // both are divided by.
    const int rows = (static_cast<int>(pngs.size()) + columns - 1) / columns;
    platform::SurfacePtr sheet = Canvas(columns * (w + pad) + pad, rows * (h + label + pad) + pad);
    if (!sheet) {
        error = SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 24, 18, 40));
    if (TTF_WasInit() == 0) TTF_Init();
    const platform::FontFiles fonts = platform::FindFonts();
    // Without a font the sheet is still made, with its label strips left blank.
    platform::FontPtr font(fonts.bold.empty() ? nullptr : TTF_OpenFont(fonts.bold.c_str(), 16));
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        const int x = pad + static_cast<int>(i) % columns * (w + pad);
        // With shrink 4 and 3 columns, picture 4 is in column 1 of row 1: x = 6 + 126 = 132, y = 6
        // + 228 = 234.
        const int y = pad + static_cast<int>(i) / columns * (h + label + pad);
        if (font && i < labels.size()) {
            platform::SurfacePtr text(TTF_RenderUTF8_Blended(font.get(), labels[i].c_str(), SDL_Color{240, 232, 255, 255}));
            SDL_Rect at{x + 2, y + 1, 0, 0};
            if (text) SDL_BlitSurface(text.get(), nullptr, sheet.get(), &at);
        }
        platform::SurfacePtr picture(IMG_Load(pngs[i].c_str()));
        if (!picture) {
            error = "cannot read " + pngs[i] + ": " + IMG_GetError();
            return false;
        }
        SDL_Rect to{x, y + label, w, h};
        SDL_BlitScaled(picture.get(), nullptr, sheet.get(), &to);
    }
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        error = "cannot write " + out + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace levels
