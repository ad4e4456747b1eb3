// The cost of a frame of the endless mode, headless: a minute of play with a shot every half
// second, fanned across the field, from a field of 15 rows that creeps, grows rows on top and
// loses rows to pops and falls. Mean, 99th percentile and worst frame, wall clock.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/content.hpp"
#include "content/scenes/game_scene.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/levels/map_data.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/global_data.hpp"

using namespace game;

namespace {

constexpr int kFrames = 3600;
constexpr int kShotEvery = 30;

void BM_EndlessFrame(benchmark::State& state) {
    MapData::ReadLevelTables();
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world(1);
        content::RegisterSounds(world, {.synthesizeSounds = false});
        world.scenes().registerScene("GameScene", content::BuildGamePlayScene);
        GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
        GlobalData::currentLevel = 1;
        world.scenes().loadScene("GameScene");
        for (int i = 0; i < 600; ++i) {
            const GameplayController* gc = GameplayController::Instance.get();
            if (gc && gc->GameStarted && gc->touchableCol && gc->touchableCol->isActiveAndEnabled()) break;
            world.step();
        }
        state.ResumeTiming();
        auto& input = world.service<engine::Input>();
        const auto& camera = world.service<engine::Camera>();
        for (int f = 0; f < kFrames; ++f) {
            const int shot = f / kShotEvery;
            const float x = -1.6f + 0.4f * static_cast<float>(shot % 9);
            if (f % kShotEvery == 0) input.queueMouseButton(true, camera.worldToScreen({x, -1.0f, 0}));
            if (f % kShotEvery == 1) input.queueMouseButton(false, camera.worldToScreen({x, -1.0f, 0}));
            const auto begin = std::chrono::steady_clock::now();
            world.step();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames.size()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["p99_frame_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["worst_frame_ms"] = frames.empty() ? 0 : frames.back();
}
BENCHMARK(BM_EndlessFrame)->Unit(benchmark::kMillisecond);

}  // namespace
