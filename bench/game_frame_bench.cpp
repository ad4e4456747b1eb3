// The cost of one frame of the game scene, headless. The worst case: a field whose active
// window holds 20 full rows, a shot that sets off a column of fire bubbles, and the block
// under the fire's neck falling into the slots while a hundred bubbles pop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/scenes/game_scene.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/map_data.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/global_data.hpp"

using namespace game;

namespace {

// 22 rows: 17 full rows, a neck of two fire bubbles, and four full rows hanging from it with
// a fire bubble in each, in a column where a shot straight up lands.
std::string TallLevel() {
    std::string text = "<bubbles><level id=\"1\" mission=\"1\" bubble=\"50\" maxscore=\"90000\">";
    for (int y = 0; y < 22; ++y) {
        const int width = y % 2 == 0 ? 11 : 10;
        std::string line;
        for (int x = 0; x < width; ++x) line += static_cast<char>('1' + (x + 2 * y) % 5);
        if (y == 17) line = "0000nn0000";
        if (y >= 18) line[y % 2 == 0 ? 5 : 4] = 'n';
        text += "<line>" + line + "</line>";
    }
    return text + "</level></bubbles>";
}

class GameWorld {
public:
    GameWorld() : world_(1) {
        content::RegisterSounds(world_, {.synthesizeSounds = false});
        world_.scenes().registerScene("GameScene", content::BuildGamePlayScene);
        GlobalData::gameMode = GlobalData::GameMode::CLEARTOP_MODE;
        GlobalData::currentLevel = 1;
        world_.scenes().loadScene("GameScene");
    }

    engine::World& world() { return world_; }

    // Runs frames until a shot can be fired; false if that never happens.
    bool untilPlaying() {
        for (int i = 0; i < 600; ++i) {
            const GameplayController* gc = GameplayController::Instance.get();
            if (gc && gc->GameStarted && gc->_loadedBubble && gc->shootDelay <= 0 && gc->touchableCol &&
                gc->touchableCol->isActiveAndEnabled()) {
                return true;
            }
            world_.step();
        }
        return false;
    }

    void shootStraightUp() {
        auto& input = world_.service<engine::Input>();
        const engine::Vec2 at = world_.service<engine::Camera>().worldToScreen({0, -1.0f, 0});
        input.queueMouseButton(true, at);
        world_.step();
        input.queueMouseButton(false, at);
        world_.step();
    }

    // Runs until the shot has landed on the field; returns the frames that took.
    int untilLanded() {
        for (int i = 0; i < 300; ++i) {
            const GameplayController* gc = GameplayController::Instance.get();
            if (gc && gc->_flyingBubble.empty()) return i;
            world_.step();
        }
        return 300;
    }

    int fallingBubbles() const {
        int n = 0;
        world_.forEachObject([&n](engine::GameObject& o) {
            if (o.getComponent<Bubble>() && o.getComponent<engine::Rigidbody2D>()) ++n;
        });
        return n;
    }

private:
    engine::World world_;
};

void PrepareLevels() {
    static const bool ready = [] {
        engine::Resources::setText("gamedata", TallLevel(), "bench");
        return MapData::ReadLevelTables();
    }();
    (void)ready;
}

// Sets a game up to the frame before the shot lands beside the fire (the flight takes
// `flight` frames; the game is the same every time).
bool PrepareFireChain(std::optional<GameWorld>& game, int flight) {
    game.reset();
    game.emplace();
    if (!game->untilPlaying()) return false;
    game->shootStraightUp();
    for (int f = 0; f + 1 < flight; ++f) game->world().step();
    return true;
}

// The landing frame (the fire goes off) and the frames after it: the processing pass, the
// pops, the falls and their score texts. Besides the mean, the 99th percentile and the worst
// frame are reported (wall clock, so a busy machine shows in the worst).
void BM_GameFrameFireChain(benchmark::State& state) {
    PrepareLevels();
    constexpr int kFrames = 90;
    std::optional<GameWorld> game;

    // Once untimed: how long the shot flies, and that the case is what it claims to be.
    game.emplace();
    if (!game->untilPlaying()) {
        state.SkipWithError("the game never became playable");
        return;
    }
    game->shootStraightUp();
    const int flight = game->untilLanded();
    int mostFalling = 0;
    for (int f = 0; f < kFrames; ++f) {
        game->world().step();
        mostFalling = std::max(mostFalling, game->fallingBubbles());
    }

    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareFireChain(game, flight);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            const auto begin = std::chrono::steady_clock::now();
            game->world().step();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames.size()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["p99_frame_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["worst_frame_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["most_falling"] = mostFalling;
}
BENCHMARK(BM_GameFrameFireChain)->Unit(benchmark::kMillisecond);

// A frame of play with the same full window and nothing happening.
void BM_GameFrameIdle(benchmark::State& state) {
    PrepareLevels();
    GameWorld game;
    if (!game.untilPlaying()) {
        state.SkipWithError("the game never became playable");
        return;
    }
    for (auto _ : state) game.world().step();
}
BENCHMARK(BM_GameFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
