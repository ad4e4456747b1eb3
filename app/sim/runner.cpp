/*
 * Plays a checked scenario against the game's own scenes and turns the outcome into an exit code.
 * RunScenario puts the level text, ad state, data folder and prefs in place, starts the game and
 * then walks the steps in order, stepping whichever world is on screen, home or the demo's. A
 * ScenarioError thrown along the way ends as kBadScenario, and a step that waits too long returns
 * kOutOfFrames at once. The engine's fault count is compared with the expected one only after the
 * last step. DumpLevels is a separate path that needs no world.
 */
#include "app/sim/runner.hpp"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

#include "app/replay/demo.hpp"
#include "app/shipped_files.hpp"
#include "app/sim/bot.hpp"
#include "app/sim/calls.hpp"
#include "app/sim/game_steps.hpp"
#include "app/sim/snapshot.hpp"
#include "content/content.hpp"
#include "content/scenes/fake_ads.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/folder_lock.hpp"
#include "engine/store/kv_store.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/global_data.hpp"
#include "game/state/settings.hpp"

using namespace game;

namespace sim {
namespace {

using nlohmann::json;

// Stands in for a missing "max_frames". For `until` it caps the whole wait, for `play` and `bot`
// only a stretch in which no shot can be fired.
constexpr int kDefaultMaxFrames = 600;

// A temporary data folder that goes away with the run.
class TempDir {
public:
    // mkdtemp rewrites the X's in place, so `pattern` holds the real path afterwards. On failure
    // path_ stays empty, which stops the run only if the scenario names no data folder of its own.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexdrop-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // With an error_code a failed removal is dropped instead of thrown out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

using Condition = std::function<bool(engine::World&)>;

// ParseScenario only checks that the text is a string, so an unknown condition is found here, when
// its step is reached and the earlier steps have already run.
Condition parseCondition(const std::string& text) {
    if (Condition c = UntilCondition(text)) return c;
    throw ScenarioError("unknown until condition \"" + text + "\"");
}

// A boot start loads the loading scene and reads nothing else from `start`. A start at a named
// scene first does the set-up itself: level tables, first-run grant, then mode and level. These go
// into GlobalData before loadScene, so the scene finds them however soon it loads.
void startGame(engine::World& world, const StartSpec& start) {
    if (start.boot) {
        world.scenes().loadScene(content::kLoadingScene);
        return;
    }
    if (world.scenes().indexOf(start.scene) < 0) throw ScenarioError("no scene named \"" + start.scene + "\"");
    if (!MapData::ReadLevelTables()) throw ScenarioError("the level file could not be read");
    MapData::GrantFirstRun();
    if (start.mode) {
        const auto mode = GameModeFromName(*start.mode);
        if (!mode) throw ScenarioError("unknown mode \"" + *start.mode + "\"");
        GlobalData::gameMode = *mode;
    }
    if (start.level) GlobalData::currentLevel = *start.level;
    world.scenes().loadScene(start.scene);
}

// Indexes without a check and relies on checkPoint, which has already refused anything but two
// numbers.
engine::Vec2 point(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

// The steps that act on the game: pointer, shots, keys, clicks and calls.
void runInputStep(engine::World& world, const json& step) {
    // checkStep lets a step have just one kind, so the order of these branches does not matter.
    if (step.contains("down")) {
        PointerDown(world, point(step["down"]));
    } else if (step.contains("move")) {
        PointerMove(world, point(step["move"]));
    } else if (step.contains("up")) {
        PointerUp(world, point(step["up"]));
    } else if (step.contains("tap")) {
        Tap(world, point(step["tap"]));
    } else if (step.contains("shoot")) {
        Shoot(world, step["shoot"].get<float>());
    } else if (step.contains("key")) {
        // {"key": "left", "frames": 30} holds the key for 30 frames; without "frames" it is held
        // for one.
        Key(world, step["key"].get<std::string>(), step.value("frames", 1));
    } else if (step.contains("pad")) {
        Pad(world, step["pad"].get<std::string>(), step.value("frames", 1));
    } else if (step.contains("stick")) {
        Stick(world, step["stick"].get<float>(), step.value("frames", 1));
    } else if (step.contains("focus")) {
        Focus(world, step["focus"].get<bool>());
    } else if (step.contains("click")) {
        RunClick(world, step["click"].get<std::string>());
    } else if (step.contains("call")) {
        // A step without "args" passes an empty list, so RunCall gets a JSON array either way.
        RunCall(world, step["call"].get<std::string>(), step.value("args", json::array()));
    }
}

// scenario.demo has three cases: unset gives no demo, an empty string the shipped recording,
// anything else the path of a file. A file that cannot be read and a text that cannot be parsed
// both end the run as scenario errors.
std::unique_ptr<replay::Demo> makeDemo(const Scenario& scenario, engine::World& home,
                                       std::function<void(engine::World&)> prepare) {
    if (!scenario.demo) return nullptr;
    std::string text, why;
    if (scenario.demo->empty()) {
        text = content::ShippedDemo();
    } else if (!engine::Resources::readFile(*scenario.demo, replay::kMaxFileBytes, text, why)) {
        throw ScenarioError(why);
    }
    auto recording = replay::Demo::FromText(text, why);
    if (!recording) throw ScenarioError(why);
    return std::make_unique<replay::Demo>(home, std::move(*recording), std::move(prepare));
}

// The count must match exactly: with "expect_errors" at 1, a run that met none fails just as one
// that met two. ParseScenario refuses negative values, so the cast keeps the number as it is.
int checkErrors(const Scenario& scenario) {
    const std::size_t errors = engine::faultCount();
    if (errors == static_cast<std::size_t>(scenario.expectErrors)) return kOk;
    std::cerr << "hexdrop-sim: the run met " << errors << " caught error(s), the scenario expects "
              << scenario.expectErrors << " (\"expect_errors\")";
    if (errors > 0) std::cerr << "; the first: " << engine::firstFault();
    std::cerr << '\n';
    return kUnexpectedErrors;
}

}  // namespace

int RunScenario(const Scenario& scenario, std::ostream& out) {
    // Faults are counted outside any world, so an earlier run in the same process would otherwise
    // add to this one's count.
    engine::clearFaults();
    try {
        // Declared first and so destroyed last, on every way out: the store, the lock and the
        // world are gone before the folder is removed. It is made even when the scenario names its
        // own folder.
        TempDir temp;
        const std::string dataDir = scenario.dataDir.empty() ? temp.path() : scenario.dataDir;
        if (dataDir.empty()) throw ScenarioError("could not make a temporary data folder");

        // A level file named by the scenario takes the place of the installed ones. Without it
        // UseInstalledLevels decides, and only its Unreadable result stops the run.
        if (!scenario.levels.empty()) {
            std::string text, error;
            if (!engine::Resources::readFile(scenario.levels, LevelLimits::kMaxFileBytes, text, error)) throw ScenarioError(error);
            engine::Resources::setText("gamedata", std::move(text), scenario.levels);
        } else if (std::string error; app::UseInstalledLevels(error) == app::InstalledLevels::Unreadable) {
            throw ScenarioError(error);
        }
        content::RegisterShippedResources();
        // Only the stand-in's bridge reports videos ready; without it the desktop has none.
        AdManager::isVideoReady = false;
        // Static fields outlast a world, so they are set back here for each run.
        AdManager::bannerShown = false;
        AdManager::interstitialRequests = 0;
        // Assigned in both cases, so a factory set by an earlier run does not stay behind when
        // fakeAds is off.
        AndroidAgent::bridgeFactory = scenario.fakeAds ? engine::AdBridgeFactory(content::MakeFakeAdBridge) : nullptr;

        engine::World home(scenario.seed);
        // Camera and Screen each keep their own size, so both are set, and before the first scene
        // loads.
        auto& camera = home.service<engine::Camera>();
        camera.screenWidth = scenario.screenWidth;
        camera.screenHeight = scenario.screenHeight;
        auto& screen = home.service<engine::Screen>();
        screen.width = scenario.screenWidth;
        screen.height = scenario.screenHeight;
        // Held until the function returns and taken before the store is opened, so a folder in use
        // by another process is refused before its prefs are touched. Other results of acquire let
        // the run go on.
        engine::DataFolderLock lock;
        std::string why;
        if (lock.acquire(dataDir, why) == engine::DataFolderLock::Result::TakenByAnother) {
            throw ScenarioError("already running with this data folder (" + dataDir + ")");
        }
        auto store = engine::KeyValueStore::open(dataDir);
        home.setPrefs(store.get());
        // Written over what the folder already holds, and before GameSettings::Apply and the first
        // scene can read them.
        for (const auto& [key, value] : scenario.prefs) store->setInt(key, value);
        const auto prepare = [](engine::World& w) {
            content::RegisterScenes(w);
            content::RegisterSounds(w, {.synthesizeSounds = false});
        };
        prepare(home);
        GameSettings::Apply();
        // Made before startGame, so a recording that cannot be read ends the run before a scene
        // loads. As a later local than `home`, it is also destroyed before it.
        std::unique_ptr<replay::Demo> demo = makeDemo(scenario, home, prepare);

        startGame(home, scenario.start);

        // The world on screen: the demo's while it plays.
        const auto shown = [&demo, &home]() -> engine::World& { return demo ? demo->shown() : home; };
        // `w` is picked before beforeStep runs, so the frame goes to the world that was on screen
        // when it began.
        const auto stepShown = [&demo, &shown] {
            engine::World& w = shown();
            if (demo) demo->beforeStep();
            w.step();
        };
        // What the bot steps have done so far: shots, and games started again after a loss.
        json bot = json::object();
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const json& step = scenario.steps[i];
            // Looked up anew for each step, since the frames before may have started or ended the
            // demo. Play, bot and input steps keep this world throughout; `frames` and `until` ask
            // shown() again for each frame.
            engine::World& world = shown();
            // Held steps carry "frames" too, as the length of the hold, and must fall through to
            // runInputStep instead of running as plain frames.
            if (step.contains("frames") && !HeldStep(step)) {
                const int n = step["frames"].get<int>();
                // A game that quit runs no more frames; its last state stays readable.
                for (int f = 0; f < n && !shown().quitRequested(); ++f) stepShown();
            } else if (step.contains("until")) {
                const std::string text = step["until"].get<std::string>();
                const Condition holds = parseCondition(text);
                const int maxFrames = step.contains("max_frames") ? step["max_frames"].get<int>() : kDefaultMaxFrames;
                int ran = 0;
                // Tested before a frame is run, so a condition that already holds costs none. With
                // max_frames 0 it is tested once; with 10 it is tested up to 11 times, the last
                // after the tenth frame.
                while (!holds(shown())) {
                    if (ran == maxFrames || shown().quitRequested()) {
                        std::cerr << "hexdrop-sim: step " << i + 1 << ": \"" << text << "\" did not hold within "
                                  << maxFrames << " frames (frame " << shown().frameCount() << ")\n";
                        return kOutOfFrames;
                    }
                    stepShown();
                    ++ran;
                }
            } else if (step.contains("play")) {
                const int maxFrames = step.contains("max_frames") ? step["max_frames"].get<int>() : kDefaultMaxFrames;
                if (!PlayRandomShots(world, step["play"].get<int>(), maxFrames)) {
                    std::cerr << "hexdrop-sim: step " << i + 1 << ": no shot could be fired within " << maxFrames
                              << " frames (frame " << world.frameCount() << ")\n";
                    return kOutOfFrames;
                }
            } else if (step.contains("bot")) {
                const int maxIdle = step.contains("max_frames") ? step["max_frames"].get<int>() : kDefaultMaxFrames;
                const BotRun run = PlayBot(world, step["bot"].get<int>(), maxIdle);
                if (!run.flowing) {
                    std::cerr << "hexdrop-sim: step " << i + 1 << ": no shot could be fired within " << maxIdle
                              << " frames (frame " << world.frameCount() << ")\n";
                    return kOutOfFrames;
                }
                // Adds this step to the totals so far. The first game of a step is not a restart:
                // after 40 shots and 1 restart, a step of 25 shots over 3 games gives 65 shots and
                // 3 restarts.
                bot = {{"shots", bot.value("shots", 0) + run.shots}, {"restarts", bot.value("restarts", 0) + run.games - 1}};
            } else if (step.contains("dump")) {
                json snapshot = TakeSnapshot(world, step["dump"].get<std::string>());
                // The demo and bot fields are added after TakeSnapshot has computed "hash", so
                // they do not change it.
                if (demo) snapshot["demo"] = {{"playing", demo->playing()}, {"ended", demo->lastEnd()}};
                if (!bot.empty()) snapshot["bot"] = bot;
                out << snapshot.dump() << '\n';
                // Flushed per dump, so a reader has the line while later steps still run.
                out.flush();
            } else {
                // ScenarioError is a std::exception as well, so its handler has to come first;
                // otherwise a mistake in the scenario would be counted as a fault of the game. It
                // is thrown again with the step's number, counted from 1.
                try {
                    runInputStep(world, step);
                } catch (const ScenarioError& e) {
                    throw ScenarioError("step " + std::to_string(i + 1) + ": " + e.what());
                } catch (const std::exception& e) {
                    // The game's own fault, met through a call or a click: counted like one in a frame.
                    engine::reportFault("step " + std::to_string(i + 1) + ": " + e.what());
                }
            }
        }
        // The demo is ended while the store is still open. checkErrors comes after both, so a
        // fault reported while they close is counted as well.
        demo.reset();
        store.reset();
        return checkErrors(scenario);
    } catch (const ScenarioError& e) {
        // Only ScenarioError becomes an exit code here; any other exception that gets this far
        // goes on to the caller.
        std::cerr << "hexdrop-sim: " << e.what() << '\n';
        return kBadScenario;
    }
}

int DumpLevels(const std::string& path, std::ostream& out) {
    std::string text, error;
    if (!engine::Resources::readFile(path, LevelLimits::kMaxFileBytes, text, error)) {
        std::cerr << path << ":1: " << error << '\n';
        return kBadScenario;
    }
    LevelTables tables;
    LevelReadError fault;
    if (!ReadLevelFile(text, tables, fault)) {
        std::cerr << FormatLevelError(path, fault) << '\n';
        return kBadScenario;
    }
    // JSON keys are text and nlohmann::json sorts them as text, so level 10 is printed before
    // level 2.
    auto table = [](const std::map<int, int>& m) {
        json o = json::object();
        for (const auto& [k, v] : m) o[std::to_string(k)] = v;
        return o;
    };
    json cells = json::object();
    for (const auto& [level, list] : tables.levelData) {
        json arr = json::array();
        // One cell is a list of three numbers: x 3, y 0 and id 5 become [3,0,5].
        for (const LevelCell& c : list) arr.push_back({c.x, c.y, c.id});
        cells[std::to_string(level)] = std::move(arr);
    }
    json doc = {{"levelData", std::move(cells)},
                {"missionData", table(tables.missionData)},
                {"moveData", table(tables.moveData)},
                {"timerData", table(tables.timerData)},
                {"animalData", table(tables.animalData)},
                {"targetData", table(tables.targetData)},
                {"maxScoreData", table(tables.maxScoreData)}};
    out << doc.dump() << '\n';
    return kOk;
}

}  // namespace sim
