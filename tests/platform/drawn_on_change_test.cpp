// Drawing only the frames that change must not change a pixel: one game world is drawn by two
// renderers, one drawing every frame in full and one drawing on change, and what each would
// present is compared frame by frame. The one drawing on change also walks every frame that
// the engine's count of changes called unchanged, and must find each the same as the last.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/game_steps.hpp"
#include "content/art/art.hpp"
#include "content/content.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/global_data.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/window.hpp"

using namespace game;

namespace {

struct Screen {
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SceneRenderer> renderer;
    int presents = 0;

    // What the window would show after this frame: the frame just drawn, else the last one.
    std::vector<std::uint32_t> shown() {
        if (renderer->takeDrawnFrame()) ++presents;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window->renderer(), &w, &h);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
        SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        return pixels;
    }
};

// Before frame `frame` (from 0) of a scene.
using Script = std::function<void(engine::World&, int frame)>;

struct Scene {
    const char* name;
    int level;  // 0: the scene below instead of a level
    int frames;
    Script script;
    const char* scene = "GameScene";
    int width = 480;  // of the window, 800 high: wider, the field has bars at its sides
    friend void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }
};

// A shot every `every` frames whenever the level takes one, at angles across the field.
Script shots(int every) {
    return [every, pressed = std::optional<engine::Vec2>(), count = 0](engine::World& world, int frame) mutable {
        static const auto playing = sim::UntilCondition("playing");
        if (pressed) {
            sim::PointerUp(world, *pressed);
            pressed.reset();
        } else if (frame % every == 0 && playing(world)) {
            const float angles[] = {75, 100, 88, 115, 65};
            pressed = sim::AimPoint(angles[count++ % 5]);
            sim::PointerDown(world, *pressed);
        }
    };
}

// The finger held down and swept, so that the guide bounces and its dots pulse.
Script aiming() {
    return [](engine::World& world, int frame) {
        if (frame == 200) sim::PointerDown(world, {-1.6f, -0.8f});
        if (frame > 200 && frame < 320) sim::PointerMove(world, {-1.6f - 0.006f * static_cast<float>(frame - 200), -0.6f});
        if (frame == 320) sim::PointerUp(world, {-2.3f, -0.6f});
    };
}

// The level map dragged up and let go, so that it glides, and dragged back down.
Script mapDrag() {
    return [](engine::World& world, int frame) {
        const float y = frame < 150 ? -2.0f + 0.04f * static_cast<float>(frame - 60) : 2.0f - 0.05f * static_cast<float>(frame - 200);
        if (frame == 60 || frame == 200) sim::PointerDown(world, {0.5f, y});
        if ((frame > 60 && frame < 100) || (frame > 200 && frame < 240)) sim::PointerMove(world, {0.5f, y});
        if (frame == 100 || frame == 240) sim::PointerUp(world, {0.5f, y});
    };
}

// Play, the pause popup over it and back.
Script pausing() {
    return [play = shots(50)](engine::World& world, int frame) {
        if (frame == 150 || frame == 330) world.service<engine::Input>().queueKey(engine::Key::Back, true);
        if (frame == 151 || frame == 331) world.service<engine::Input>().queueKey(engine::Key::Back, false);
        play(world, frame);
    };
}

// The first pixel where two pictures differ, -1 if none.
long firstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return static_cast<long>(i);
    }
    return -1;
}

class DrawnOnChange : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { SDL_Quit(); }

    Screen open(bool everyFrame, int width) {
        Screen s;
        std::string error;
        s.window = platform::SdlWindow::open({.width = width, .height = 800, .software = true, .vsync = false}, error);
        EXPECT_TRUE(s.window) << error;
        if (!s.window) return s;
        s.renderer = std::make_unique<platform::SceneRenderer>(s.window->renderer(), std::make_unique<content::ShippedArt>(),
                                                               platform::FindFonts());
        s.renderer->setRedrawEveryFrame(everyFrame);
        return s;
    }
};

TEST_P(DrawnOnChange, PresentsTheSamePixelsAsDrawingEveryFrame) {
    const Scene& scene = GetParam();
    content::RegisterShippedResources();
    ASSERT_TRUE(MapData::ReadLevelTables());
    auto store = engine::KeyValueStore::openInMemory();
    engine::World world(3);
    world.setPrefs(store.get());
    content::RegisterScenes(world);
    content::RegisterSounds(world, {.synthesizeSounds = false});
    // A third screen blends every picture with SDL alone: our own blending must match it.
    Screen full = open(true, scene.width), onChange = open(false, scene.width), sdlOnly = open(true, scene.width);
    ASSERT_TRUE(full.renderer && onChange.renderer && sdlOnly.renderer);
    sdlOnly.renderer->setOwnBlending(false);
    full.renderer->attach(world);
    onChange.renderer->attach(world);
    sdlOnly.renderer->attach(world);
    onChange.renderer->setCheckUnchanged(true);

    MapData::GrantFirstRun();
    if (scene.level > 0) {
        GlobalData::currentLevel = scene.level;
        GlobalData::gameMode = *GameModeFromNumber(MapData::missionData.at(scene.level));
    }
    world.scenes().loadScene(scene.scene);
    for (int frame = 0; frame < scene.frames; ++frame) {
        scene.script(world, frame);
        world.step();
        const std::vector<std::uint32_t> shown = full.shown();
        const long at = firstDifference(shown, onChange.shown());
        ASSERT_EQ(at, -1) << scene.name << ": frame " << frame + 1 << " differs at pixel (" << at % scene.width << ", " << at / scene.width << ")";
        const long sdl = firstDifference(shown, sdlOnly.shown());
        ASSERT_EQ(sdl, -1) << scene.name << ": frame " << frame + 1 << " blended unlike SDL at pixel (" << sdl % scene.width << ", "
                            << sdl / scene.width << ")";
    }
    EXPECT_EQ(onChange.renderer->missedChanges(), 0) << scene.name << ": frames that changed past the count";
    EXPECT_EQ(full.presents, scene.frames);
    // Else the comparison proves nothing: some frames must have been left out.
    EXPECT_LT(onChange.presents, scene.frames) << scene.name;
}

INSTANTIATE_TEST_SUITE_P(BusyScenes, DrawnOnChange,
                         ::testing::Values(Scene{"shots, pops and falls", 1, 700, shots(45)},
                                           Scene{"aiming with the guide", 7, 400, aiming()},
                                           Scene{"the pause popup", 2, 500, pausing()},
                                           Scene{"the level map dragged", 0, 400, mapDrag(), "SelectLevel"},
                                           Scene{"shots in a wide window", 1, 400, shots(45), "GameScene", 640}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
