#pragma once
// A 480 x 800 window drawn by SDL's software renderer under the dummy video driver, with the
// game's art: what the render benchmarks draw into. Without a window `window` stays empty and
// the benchmark skips itself.

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/art/art.hpp"
#include "engine/core/world.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/window.hpp"

struct SoftwareScreen {
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SceneRenderer> renderer;

    bool open() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = platform::SdlWindow::open({.width = 480, .height = 800, .software = true, .vsync = false}, error);
        if (!window) return false;
        renderer = std::make_unique<platform::SceneRenderer>(window->renderer(), std::make_unique<content::ShippedArt>(),
                                                             platform::FindFonts());
        return true;
    }

    // Every sprite painted and the texts rendered once, as in a running game.
    void warmUp(engine::World& world) {
        renderer->fit(world);
        while (renderer->sprites().warmUpOne()) {
        }
        renderer->draw(world);
    }

    void close() {
        renderer.reset();
        window.reset();
        SDL_Quit();
    }
};
