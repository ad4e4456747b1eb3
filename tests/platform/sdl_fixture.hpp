/*
 * Gives tests a window and a scene renderer whose output can be read back pixel by pixel. Tests
 * put sprites into the world with block(), call draw(), which renders and copies the output into
 * pixels, then look up colours with at(); at() needs a draw() before it, as that sets both the
 * pixels and the width it indexes by. The renderer takes ownership of its BlockArt, so the paint
 * counts live in a log that the fixture shares with it.
 */
#pragma once
// A software-rendered window on SDL's dummy video driver, a world and pictures of our own
// (solid blocks), so that tests can read back exactly which pixels a scene covers.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/window.hpp"

namespace sdltest {

struct Block {
    engine::SpriteInfo info;
    // Colour channels are already scaled by alpha: half-transparent white is 0x80808080, not
    // 0x80ffffff.
    std::uint32_t argb;  // premultiplied, as the art catalogue paints
};

// Solid blocks by name; counts the paints and remembers the density of the last one.
class BlockArt : public engine::SpriteSource {
public:
    struct Log {
        int paints = 0;
        float lastPixelsPerUnit = 0;
    };

    explicit BlockArt(std::shared_ptr<Log> log = std::make_shared<Log>()) : log_(std::move(log)) {
        add("test/red", 1, 1, 0.5f, 0.5f, 0xffff0000);
        add("test/green", 1, 1, 0.5f, 0.5f, 0xff00ff00);
        add("test/blue", 1, 1, 0.5f, 0.5f, 0xff0000ff);
        add("test/white", 1, 1, 0.5f, 0.5f, 0xffffffff);
        add("test/corner", 1, 1, 0, 0, 0xffff0000);       // pivot at the bottom left
        add("test/bar", 2, 0.5f, 0, 0.5f, 0xffff0000);     // pivot at the middle of the left end
        add("test/field", 6, 10, 0.5f, 0.5f, 0xffffffff);  // the whole play field
        add("test/halfwhite", 1, 1, 0.5f, 0.5f, 0x80808080);
    }
    // The pointer leads into blocks_, which grows only in the constructor, so it stays good as
    // long as this object does.
    const engine::SpriteInfo* find(std::string_view name) const override {
        for (const Block& b : blocks_) {
            if (b.info.name == name) return &b.info;
        }
        return nullptr;
    }
    engine::ArtImage paint(std::string_view name, float ppu) const override {
        // Counted before the lookup, so a name that matches no block adds to the count too, and
        // its image comes back as default-constructed. The log sits behind a pointer, which lets
        // this const method change it.
        ++log_->paints;
        log_->lastPixelsPerUnit = ppu;
        engine::ArtImage img;
        for (const Block& b : blocks_) {
            if (b.info.name != name) continue;
            // World units times density, rounded to whole pixels: test/bar, 2 by 0.5, comes out
            // 160 by 40 at 80 pixels per unit.
            img.width = static_cast<int>(std::lround(b.info.width * ppu));
            img.height = static_cast<int>(std::lround(b.info.height * ppu));
            img.pixels.assign(static_cast<std::size_t>(img.width * img.height), b.argb);
        }
        return img;
    }
    std::vector<std::string> names() const override {
        std::vector<std::string> out;
        for (const Block& b : blocks_) out.push_back(b.info.name);
        return out;
    }

private:
    void add(std::string name, float w, float h, float px, float py, std::uint32_t argb) {
        blocks_.push_back({{std::move(name), w, h, px, py}, argb});
    }
    std::vector<Block> blocks_;
    std::shared_ptr<Log> log_;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// GoogleTest finds this through the namespace of Rgb, so a failed comparison prints the channels.
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class SdlScene : public ::testing::Test {
protected:
    void SetUp() override { open(480, 800); }
    void TearDown() override {
        // The scene renderer draws through the window's SDL renderer, so it goes first, and both
        // go before SDL itself shuts down.
        renderer.reset();
        window.reset();
        SDL_Quit();
    }

    // Can be called again in a test for another size; the old pair is let go first, in the same
    // order as in TearDown.
    void open(int w, int h) {
        renderer.reset();
        window.reset();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = platform::SdlWindow::open({.width = w, .height = h, .software = true, .vsync = false}, error);
        // A failure here returns from open() alone, leaving renderer null.
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<platform::SceneRenderer>(window->renderer(), std::make_unique<BlockArt>(art),
                                                             platform::FindFonts());
    }

    engine::SpriteRenderer* block(const std::string& name, engine::Vec3 at, int order = 0) {
        engine::GameObject* o = world.createObject(name);
        o->localPosition = at;
        auto* s = o->addComponent<engine::SpriteRenderer>();
        s->sprite = name;
        s->sortingOrder = order;
        return s;
    }

    // Draws the world (the fixture's unless given) and reads the whole output back.
    void draw(engine::World* other = nullptr) {
        renderer->draw(other ? *other : world);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window->renderer(), &w, &h);
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w * h), 0);
        // The pitch is in bytes, four to a pixel. SDL converts to ARGB8888 whatever the output's
        // own format, which is the channel order at() unpacks.
        ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4), 0)
            << SDL_GetError();
    }
    Rgb at(int x, int y) const {
        // Keep x below width: the bounds check covers only the whole index, so at 480 wide at(480,
        // 0) gives the first pixel of row 1.
        const std::uint32_t p = pixels.at(static_cast<std::size_t>(y * width + x));
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }

    std::shared_ptr<BlockArt::Log> art = std::make_shared<BlockArt::Log>();
    engine::World world{1};
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SceneRenderer> renderer;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

}  // namespace sdltest
