/*
 * Joins the windowed game to the replay code at four points: the idle demo, loading a recording
 * into the options, opening a recorder, and judging a finished replay. LoadReplay has to run
 * before the world is made, since it sets the seed and the window size; StartRecording needs a
 * world that exists but has not yet played; ReplayMatched comes after the last step.
 */
#include "app/desktop/recorded_game.hpp"

#include <filesystem>

#include "app/replay/headless_replay.hpp"
#include "app/sim/snapshot.hpp"
#include "app/sim/state_hash.hpp"
#include "content/content.hpp"
#include "engine/core/log.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "engine/core/world.hpp"
#include "game/state/global_data.hpp"

using namespace game;

namespace desktop {

// The callback holds `renderer` by reference and runs each time a demo starts, so the renderer
// must outlive the returned Demo. The reason for a null result stays in `why` and is not reported.
std::unique_ptr<replay::Demo> MakeDemo(engine::World& home, platform::SceneRenderer& renderer) {
    std::string why;
    auto recording = replay::Demo::Shipped(why);
    if (!recording) return nullptr;
    return std::make_unique<replay::Demo>(home, std::move(*recording), [&renderer](engine::World& world) {
        content::RegisterScenes(world);
        content::RegisterSounds(world, {.synthesizeSounds = false});  // the demo plays silent
        renderer.attach(world);
        renderer.fit(world);
    });
}

bool LoadReplay(Options& o, replay::Recording& recording, std::string& error) {
    if (!replay::LoadRecording(o.replay, o.levels, recording, error)) return false;
    const replay::Header& h = recording.header;
    o.levels.clear();  // read, and checked against the recording
    o.seed = h.seed;
    o.width = h.screenWidth;
    o.height = h.screenHeight;
    o.sizeGiven = true;
    o.fakeAds = h.fakeAds;
    // A recording that begins at boot names no level, so the option is left as it was.
    if (!h.boot) o.level = h.level;
    return true;
}

std::unique_ptr<replay::Recorder> StartRecording(const Options& o, std::uint64_t seed, GlobalData::GameMode mode,
                                                 engine::World& world,
                                                 const engine::KeyValueStore& store, std::string& error) {
    auto recorder = replay::Recorder::open(o.record, error);
    if (!recorder) return nullptr;
    replay::Header h = replay::HeaderFor(world, store);
    h.version = HEXDROP_VERSION;
    h.seed = seed;
    std::error_code ec;
    // Stored as an absolute path because LoadRecording falls back to it when no level file is
    // named, perhaps from another working directory.
    if (!o.levels.empty()) h.levels = std::filesystem::absolute(o.levels, ec).string();
    // Without a level the game begins at boot, and the header's level and mode keep what HeaderFor
    // gave them.
    h.boot = !o.level;
    if (o.level) {
        h.level = *o.level;
        h.mode = std::string(GameModeName(mode));
    }
    recorder->begin(world, h);
    return recorder;
}

bool ReplayMatched(engine::World& world, const replay::Recording& recording, const replay::Replayer& replayer) {
    const std::uint64_t hash = sim::StateHash(world);
    // All three must agree: an equal state reached at another frame, or with a failed scripted
    // step on the way, still counts as diverged.
    if (hash == recording.endHash && world.frameCount() == recording.endFrame && replayer.fault().empty()) {
        engine::logMessage("the replay ended as recorded, frame " + std::to_string(world.frameCount()) + ", state " +
                           sim::HashText(hash));
        return true;
    }
    std::string why = "the replay diverged from the recorded game: it ends at frame " +
                      std::to_string(world.frameCount()) + " in state " + sim::HashText(hash) +
                      ", the recording at frame " + std::to_string(recording.endFrame) + " in " +
                      sim::HashText(recording.endHash);
    if (!replayer.fault().empty()) why += "; a scripted step failed: " + replayer.fault();
    engine::logMessage(why + "; the recording was changed, or this build plays by other rules than " +
                       recording.header.version + " did");
    return false;
}

}  // namespace desktop
