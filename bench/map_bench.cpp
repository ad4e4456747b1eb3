// The level map: opening it (100 level buttons, the path and the meadow, the popups and the
// shop) from the scene request to its first frame, headless; and one frame of the map
// scrolling, drawn with SDL's software renderer at 480 x 800.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/art/art.hpp"
#include "content/content.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/map_data.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "bench/software_screen.hpp"
#include "platform/sdl/window.hpp"

using namespace game;

namespace {

// A player halfway through the levels of the shipped file.
void SomeProgress(engine::KeyValueStore& store) {
    for (int n = 1; n <= 8; ++n) {
        store.setInt("Level-" + std::to_string(n), 1);
        store.setInt("Star-" + std::to_string(n), n % 4);
    }
    store.setInt("LastLevel", 7);
}

struct MapWorld {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
    engine::World world{1};

    MapWorld() {
        world.makeCurrent();
        world.setPrefs(store.get());
        SomeProgress(*store);
        content::RegisterShippedResources();
        MapData::ReadLevelTables();
        content::RegisterScenes(world);
        content::RegisterSounds(world, {.synthesizeSounds = false});
    }
};

void BM_OpenMap(benchmark::State& state) {
    MapWorld m;
    for (auto _ : state) {
        m.world.scenes().loadScene("SelectLevel");
        m.world.step();
    }
    state.counters["objects"] = static_cast<double>(m.world.objectCount());
}
BENCHMARK(BM_OpenMap)->Unit(benchmark::kMillisecond);

class MapScroll : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        if (!screen.open()) return;
        map = std::make_unique<MapWorld>();
        map->world.scenes().loadScene("SelectLevel");
        map->world.step();
        screen.warmUp(map->world);
    }
    void TearDown(const benchmark::State&) override {
        map.reset();
        screen.close();
    }

    SoftwareScreen screen;
    std::unique_ptr<MapWorld> map;
};

BENCHMARK_F(MapScroll, ScrollFrame)(benchmark::State& state) {
    if (!screen.window) {
        state.SkipWithError("no window with the dummy video driver");
        return;
    }
    engine::ScrollView* scroll = CameraMove::camera ? CameraMove::camera->container.get() : nullptr;
    if (!scroll) {
        state.SkipWithError("the map has no scroll view");
        return;
    }
    // Up and down the lower part of the map, a few pixels a frame as a slow drag moves it.
    float step = -4 * scroll->unitsPerPixel;
    for (auto _ : state) {
        const float y = scroll->position() + step;
        if (y < scroll->restHigh() - 1500 || y > scroll->restHigh()) step = -step;
        scroll->setPosition(scroll->position() + step);
        screen.renderer->fit(map->world);
        screen.renderer->draw(map->world);
        screen.window->present();
    }
    state.counters["draws"] = static_cast<double>(screen.renderer->lastDrawCount());
}

}  // namespace
