#include "app/desktop/game_session.hpp"
#include "app/desktop/recorded_game.hpp"
#include "app/desktop/screenshot_steps.hpp"

#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "app/app_name.hpp"
#include "app/desktop/measure.hpp"
#include "app/desktop/promo_config.hpp"
#include "app/desktop/save_notice.hpp"
#include "app/desktop/sound_baker.hpp"
#include "app/shipped_files.hpp"
#include "content/art/art.hpp"
#include "content/content.hpp"
#include "content/scenes/fake_ads.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/connectivity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/user_folders.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/net/picture_sprites.hpp"
#include "engine/net/url_opener.hpp"
#include "engine/net/web_requests.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite_file_cache.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/folder_lock.hpp"
#include "engine/store/kv_store.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/settings.hpp"
#include "platform/sdl/audio_backend.hpp"
#include "platform/sdl/compose_table.hpp"
#include "platform/sdl/desktop_opener.hpp"
#include "platform/sdl/game_loop.hpp"
#include "platform/sdl/network_check.hpp"
#include "platform/sdl/picture_decoder.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/session_bus.hpp"
#include "platform/sdl/ttf_library.hpp"
#include "platform/sdl/viewport.hpp"
#include "platform/sdl/window.hpp"

using namespace game;

namespace desktop {
namespace {

constexpr const char* kIconSprite = "app/icon";
constexpr int kLargeBlock = 256 * 1024;
constexpr float kIconPixels = 64;

// SDL goes last, after everything that holds a part of it.
struct SdlSession {
    SdlSession() { SDL_SetMainReady(); }
    ~SdlSession() { SDL_Quit(); }
};

std::uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Reads the level tables now when the command line depends on them, so that a bad file or
// level is an argument error rather than a game that stops on its loading screen.
bool checkLevels(const Options& o, GlobalData::GameMode& mode) {
    if (o.levels.empty() && !o.level) return true;
    if (!MapData::ReadLevelTables()) return false;  // the reason, with file and line, is logged
    if (!o.level) return true;
    const std::string origin = o.levels.empty() ? "the shipped level file" : o.levels;
    auto it = MapData::missionData.find(*o.level);
    if (it == MapData::missionData.end()) {
        engine::logMessage("level " + std::to_string(*o.level) + " is not in " + origin);
        return false;
    }
    const auto m = GameModeFromNumber(it->second);
    if (!m) {
        engine::logMessage("level " + std::to_string(*o.level) + " of " + origin + " has no known mission (" +
                           std::to_string(it->second) + ")");
        return false;
    }
    mode = *m;
    return true;
}

// Painted pictures are kept between runs in the desktop's cache folder; null without a home
// folder.
std::unique_ptr<engine::SpriteFileCache> keptArt(bool colourMarks) {
    const std::filesystem::path cache = engine::defaultCacheDir(app::kName);
    if (cache.empty()) return nullptr;
    // Pictures without the colour symbols are painted differently, so they are kept apart.
    std::string key = content::ArtRevision();
    if (!colourMarks) key += "-plain";
    auto art = std::make_unique<content::ShippedArt>(content::ArtOptions{.colorSymbols = colourMarks});
    return std::make_unique<engine::SpriteFileCache>(std::move(art), cache / "art", key);
}

// Without a home folder every start paints the pictures again.
std::unique_ptr<engine::SpriteSource> artSource(bool colourMarks) {
    if (auto kept = keptArt(colourMarks)) return kept;
    return std::make_unique<content::ShippedArt>(content::ArtOptions{.colorSymbols = colourMarks});
}

bool colourMarksOf(const engine::KeyValueStore& store) { return store.getInt(SavedKeys::ColorSymbols, 1) != 0; }

// What the first frame needs from the data folder and the art folder, made while SDL starts.
struct Opened {
    std::unique_ptr<engine::KeyValueStore> store;
    std::vector<std::pair<std::string, platform::PreparedPicture>> pictures;
};

// Pictures downloaded for the promotion show beside the game's own.
std::unique_ptr<engine::SpriteSource> withDownloads(std::unique_ptr<engine::SpriteSource> art) {
    return std::make_unique<engine::PictureSprites>(std::move(art));
}

std::filesystem::path dataDir(const Options& o) {
    return o.dataDir.empty() ? engine::defaultDataDir(app::kName) : std::filesystem::path(o.dataDir);
}

// A second copy on the same data folder would fight the first over the saved progress, so it
// stops before opening a window. A folder that cannot be locked is left to the store to report.
bool lockDataDir(const std::filesystem::path& dir, engine::DataFolderLock& lock) {
    std::string why;
    return dir.empty() || lock.acquire(dir, why) != engine::DataFolderLock::Result::TakenByAnother;
}

std::unique_ptr<engine::KeyValueStore> openStore(const std::filesystem::path& dir) {
    if (dir.empty()) {
        engine::logMessage("no home folder to keep progress in; this game is not saved (use --data-dir)");
        return engine::KeyValueStore::openInMemory();
    }
    return engine::KeyValueStore::open(dir);
}

// SDL without a display to talk to falls back to drivers that show nothing, and the game would
// run unseen; only the drivers meant for running without a window may go on.
bool displayReachable() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen");
}

int measure(const Options& o, platform::GameLoop& loop, engine::World& world, double launched) {
    std::unique_ptr<ShotScript> shots;
    if (o.shotsPerSecond > 0) {
        shots = std::make_unique<ShotScript>(world, o.shotsPerSecond);
        loop.setBeforeStep([&shots] { shots->beforeStep(); });
    }
    const double cpuBefore = CpuMilliseconds();
    const double start = platform::GameLoop::now();
    loop.run(o.measure);
    MeasureReport report;
    report.seconds = platform::GameLoop::now() - start;
    report.cpuMs = CpuMilliseconds() - cpuBefore;
    report.level = *o.level;
    report.shotsPerSecond = o.shotsPerSecond;
    report.shots = shots ? shots->shots() : 0;
    const platform::LoopStats& stats = loop.stats();
    report.firstPresentMs = stats.firstPresent >= 0 ? (stats.firstPresent - launched) * 1000.0 : 0;
    if (stats.firstPresent >= 0) {
        // The loop's clock is SDL's; the same moment on the system's monotonic clock.
        const double ago = platform::GameLoop::now() - stats.firstPresent;
        report.firstPresentMonotonic = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - ago;
    }
    std::cout << MeasureJson(report, stats) << std::endl;
    return kOk;
}

}  // namespace

int RunGame(const Options& options) {
    const double launched = platform::GameLoop::now();
    // Sound and pictures are made in large buffers that live for a moment; kept out of the
    // heap, each goes back to the system when freed, instead of the heap keeping its peak.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    Options o = options;
    if (!displayReachable()) {
        engine::logMessage("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); to run without a window, "
                           "set SDL_VIDEODRIVER=dummy");
        return kFailed;
    }
    replay::Recording recording;
    const bool replaying = !o.replay.empty();
    if (replaying) {
        std::string error;
        if (!LoadReplay(o, recording, error)) {
            engine::logMessage(error);
            return kBadArguments;
        }
    }
    if (!o.levels.empty()) {
        std::string text, error;
        if (!engine::Resources::readFile(o.levels, LevelLimits::kMaxFileBytes, text, error)) {
            engine::logMessage(error);
            return kBadArguments;
        }
        engine::Resources::setText("gamedata", std::move(text), o.levels);
    }
    std::string levelError;
    const app::InstalledLevels installed =
        // A replay has its level file already, checked against the recording.
        o.levels.empty() && !replaying ? app::UseInstalledLevels(levelError) : app::InstalledLevels::Absent;
    if (installed == app::InstalledLevels::Unreadable) {
        engine::logMessage(levelError);
        return kFailed;
    }
    content::RegisterShippedResources();
    // Only the stand-in's bridge reports videos ready; without it the desktop has none.
    AdManager::isVideoReady = false;
    AndroidAgent::bridgeFactory = o.fakeAds ? engine::AdBridgeFactory(content::MakeFakeAdBridge) : nullptr;
    ApplyPromoConfig(o.catalogue, o.moreApps);

    // Before the threads below start, and ended once they have joined.
    std::optional<platform::ComposeTableSkipped> noComposeTable(std::in_place);
    std::optional<platform::SessionBusLaunchSkipped> noBusLaunch(std::in_place);
    // What the first frame needs and SDL does not: made on other threads while SDL connects to
    // the display, which is most of the time to the first frame.
    // The level tables are read meanwhile, and checked before a window opens: a damaged
    // installed file stops the start with its reason, a level the file lacks is an argument
    // error, not a game that stops on its loading screen. Nothing else touches them until then.
    GlobalData::GameMode mode = GlobalData::gameMode;
    auto reading = std::async(std::launch::async, [&o, &mode, installed] {
        if (installed == app::InstalledLevels::Used && !MapData::ReadLevelTables()) return kFailed;
        return checkLevels(o, mode) ? kOk : kBadArguments;
    });

    const bool screenshot = !o.screenshot.empty();
    // A replay neither reads nor writes the player's progress: it brings its own.
    const std::filesystem::path dir = replaying ? std::filesystem::path() : dataDir(o);
    engine::DataFolderLock lock;
    if (!replaying && !lockDataDir(dir, lock)) {
        if (const int read = reading.get(); read != kOk) return read;
        engine::logMessage("already running with this data folder (" + dir.string() +
                           "); close the other copy, or start this one with another --data-dir");
        return kFailed;
    }
    // The first screen's large pictures are read from the art folder meanwhile too, at the
    // density a window of the size asked for gets; one drawn at another density is read again.
    const float firstDensity = platform::FitViewport(o.width, o.height, {}, platform::kFieldHeight * static_cast<float>(o.width) / static_cast<float>(o.height)).pixelsPerUnit;
    auto opening = std::async(std::launch::async, [replaying, &dir, firstDensity, level = o.level.has_value()] {
        Opened opened{replaying ? engine::KeyValueStore::openInMemory() : openStore(dir), {}};
        // Only what is kept: painting (a new version's first start) stays with the first draw.
        if (const auto kept = keptArt(colourMarksOf(*opened.store))) {
            for (std::string& name : content::FirstPictures(level)) {
                engine::ArtImage image = kept->read(name, firstDensity);
                if (image.width > 0) opened.pictures.emplace_back(std::move(name), platform::PreparePicture(std::move(image)));
            }
        }
        return opened;
    });
    auto finding = std::async(std::launch::async, [] {
        platform::OpenTtfAhead();
        return platform::FindFonts();
    });
    auto painting = std::async(std::launch::async, [] {
        // Libraries open one at a time: SDL_ttf first, which the fonts' thread needs sooner
        // than painting needs cairo.
        platform::OpenTtfAhead();
        const content::SpriteInfo* icon = content::FindSprite(kIconSprite);
        return icon ? content::PaintSprite(kIconSprite, kIconPixels / icon->height) : engine::ArtImage{};
    });
    SdlSession sdl;
    std::string error;
    SDL_InitSubSystem(SDL_INIT_VIDEO);  // failing, the window below says why
    if (const int read = reading.get(); read != kOk) return read;
    Opened opened = opening.get();
    auto store = std::move(opened.store);
    auto window = platform::SdlWindow::open(
        // A screenshot is a picture of a given size, not a window for the desktop.
        {.width = o.width,
         .height = o.height,
         .scaleToDisplay = !screenshot,
         .fitToDisplay = !screenshot && !o.sizeGiven,
         .fullscreen = !screenshot && (o.fullscreen || store->getInt(SavedKeys::Fullscreen, 0) != 0),
         .software = screenshot,
         .vsync = !screenshot},
        error);
    if (!window) {
        engine::logMessage(error);
        return kFailed;
    }
    if (engine::ArtImage icon = painting.get(); icon.width > 0) window->setIcon(std::move(icon));
    const platform::FontFiles fonts = finding.get();
    noComposeTable.reset();
    noBusLaunch.reset();
    if (!fonts.note.empty()) engine::logMessage(fonts.note);
    bool colourMarks = colourMarksOf(*store);
    platform::SceneRenderer renderer(window->renderer(), withDownloads(artSource(colourMarks)), fonts);
    for (auto& [name, picture] : opened.pictures) renderer.sprites().giveReadAhead(std::move(name), firstDensity, std::move(picture));
    opened.pictures.clear();

    engine::setOnlineCheck(platform::HasInternetRoute);
    // Links leave the game only from the windowed game, never from the driver or the tests.
    engine::setUrlOpener(platform::OpenWithDesktop);
    const std::uint64_t seed = o.seed.value_or(screenshot ? 1 : freshSeed());
    engine::World world(seed);
    world.service<engine::WebRequests>().setDecoder(std::make_shared<platform::SdlPictureDecoder>());
    // Made before anything runs: the demo starts from the process-wide values as they are now.
    std::unique_ptr<replay::Demo> demo;
    if (!replaying && o.record.empty()) demo = MakeDemo(world, renderer);
    // The scenes fit themselves to the shape asked for; later window shapes get bars.
    auto& screen = world.service<engine::Screen>();
    screen.width = o.width;
    screen.height = o.height;
    world.setPrefs(store.get());
    if (!replaying) AddSaveNotice(world);
    content::RegisterScenes(world);
    // Names and buses now; the samples follow from the baker while the game already runs.
    content::RegisterSounds(world, {.synthesizeSounds = false});
    GameSettings::Apply();
    auto& display = world.service<engine::Display>();
    // Asked for on the command line: this run only, the saved choice stays.
    if (o.fullscreen) display.fullscreen = true;
    renderer.attach(world);
    renderer.fit(world);

    std::unique_ptr<SoundBaker> baker;
    if (!o.mute && !screenshot) {
        // The window's first picture, an empty field, before the audio device, which can take
        // a while to open (or to fail to). The first scene follows once sounds can be heard.
        renderer.draw(world);
        window->present();
        std::string reason;
        if (auto backend = platform::SdlAudioBackend::open(reason)) {
            world.service<engine::AudioManager>().setBackend(std::move(backend));
            baker = std::make_unique<SoundBaker>();
        } else {
            engine::logMessage("no audio device (" + reason + "); the game runs silent");
        }
    }

    std::unique_ptr<replay::Replayer> replayer;
    if (replaying) {
        replay::PrepareWorld(world, recording.header, *store);
        replayer = std::make_unique<replay::Replayer>(world, recording, false);
    }
    std::unique_ptr<replay::Recorder> recorder;
    if (!o.record.empty()) {
        recorder = StartRecording(o, seed, mode, world, *store, error);
        if (!recorder) {
            engine::logMessage(error);
            return kFailed;
        }
    }
    if (o.level) {
        MapData::GrantFirstRun();
        GlobalData::currentLevel = *o.level;
        GlobalData::gameMode = mode;
        world.scenes().loadScene("GameScene");
    } else {
        world.scenes().loadScene(content::kLoadingScene);
    }

    platform::GameLoop loop(*window, renderer, world);
    // The screen follows the settings between frames; a screenshot keeps the window it has.
    loop.setBeforeSteps([&] {
        if (baker) baker->deliver(world);
        if (display.colourMarks != colourMarks) {
            colourMarks = display.colourMarks;
            renderer.sprites().setSource(withDownloads(artSource(colourMarks)));
        }
        if (!screenshot) window->setFullscreen(display.fullscreen);
        if (!demo) return;
        engine::World& shown = demo->shown();
        loop.setWorld(shown);
        renderer.show(shown);
    });
    loop.setOnFullscreenKey([&display] { GameSettings::SetFullscreen(!display.fullscreen); });
    if (demo) {
        loop.setStepGate([&demo] {
            demo->beforeStep();
            return true;
        });
    }
    if (replayer) {
        loop.setStepGate([&replayer] { return replayer->beforeStep(); });
        loop.setLiveInput(false);
    }
    const auto finish = [&]() -> int {
        if (recorder && !recorder->finish(error)) {
            engine::logMessage(error);
            return kFailed;
        }
        if (!replayer) return kOk;
        // Steps the window did not run (it was closed early, or the game quit) run unseen.
        while (replayer->beforeStep()) world.step();
        return ReplayMatched(world, recording, *replayer) ? kOk : kDiverged;
    };
    if (!o.steps.empty() && !PlaySteps(world, o.steps, error, [&recorder](const nlohmann::json& step) {
            if (recorder) recorder->step(step);
        })) {
        engine::logMessage(error);
        return kBadArguments;
    }
    if (o.measure > 0) return measure(o, loop, world, launched);
    if (!screenshot) {
        // With --record, steps alone make the whole game.
        if (o.steps.empty()) loop.run();
        return finish();
    }
    loop.runUnpaced(replayer ? static_cast<int>(recording.endFrame) : o.frames);
    if (!window->savePng(o.screenshot, error)) {
        engine::logMessage(error);
        return kFailed;
    }
    return finish();
}

}  // namespace desktop
