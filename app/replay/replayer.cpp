/*
 * Feeds a recording back into a world. CheckLevels compares the level file, PrepareWorld restores
 * the starting values, StartRecordedGame loads the first scene, and a Replayer then drives the
 * frames. Its beforeStep() runs scripted steps between frames, while feed(), called by the input
 * service, queues the entries of the current frame. Both advance the same index, next_, so entries
 * are used in file order.
 */
#include "app/replay/replayer.hpp"

#include "app/sim/calls.hpp"
#include "content/content.hpp"
#include "content/scenes/fake_ads.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/global_data.hpp"
#include "app/sim/state_hash.hpp"

using namespace game;

namespace replay {
namespace {

// The kinds whose position is converted to another view; other events are queued as recorded.
bool isPointer(const engine::InputEvent& e) {
    return e.kind == engine::InputEvent::MouseMove || e.kind == engine::InputEvent::MouseButton ||
           e.kind == engine::InputEvent::TouchEvent;
}

// The same world point in another view of it.
engine::Vec2 carryOver(engine::Vec2 p, const CameraView& from, const engine::Camera& to) {
    // Goes from pixels to world units around the screen centre and back. With a 480x800 view of
    // size 5 there are 800 / 10 = 80 pixels per unit, so (240, 120) is the world point (0, -3.5).
    // In a 960x1600 view with 160 pixels per unit that becomes (480, 240).
    const float fromPpu = static_cast<float>(from.height) / (2.0f * from.orthographicSize);
    const float x = (p.x - static_cast<float>(from.width) * 0.5f) / fromPpu;
    const float y = (p.y - static_cast<float>(from.height) * 0.5f) / fromPpu;
    const float ppu = to.pixelsPerUnit();
    return {x * ppu + static_cast<float>(to.screenWidth) * 0.5f, y * ppu + static_cast<float>(to.screenHeight) * 0.5f};
}

void applyView(engine::Camera& camera, const CameraView& v) {
    camera.screenWidth = v.width;
    camera.screenHeight = v.height;
    camera.orthographicSize = v.orthographicSize;
}

}  // namespace

std::string CheckLevels(const Header& header) {
    // Comes before the lookup, so that "gamedata" is looked up among the registered resources.
    content::RegisterShippedResources();
    const auto levels = engine::Resources::text("gamedata");
    const std::uint64_t hash = LevelsHash(levels ? levels->text : std::string());
    if (hash == header.levelsHash) return {};
    return "the game was recorded with another level file (levels_hash " + sim::HashText(header.levelsHash) + "; " +
           (levels ? levels->origin : std::string("no level file")) + " has " + sim::HashText(hash) + ")";
}

void PrepareWorld(engine::World& world, const Header& h, engine::KeyValueStore& store) {
    auto& screen = world.service<engine::Screen>();
    screen.width = h.screenWidth;
    screen.height = h.screenHeight;
    applyView(world.service<engine::Camera>(), h.camera);
    for (const auto& [key, value] : h.prefs.items()) {
        // Must be asked before is_number(), which is true for integers as well; in the other order
        // an integer would be stored as a float.
        if (value.is_number_integer()) {
            store.setInt(key, value.get<int>());
        } else if (value.is_number()) {
            store.setFloat(key, value.get<float>());
        } else {
            store.setString(key, value.get<std::string>());
        }
    }
    // The world gets a pointer, so the store must outlive its use there.
    world.setPrefs(&store);
    // Only the stand-in's bridge reports videos ready, as in the game that was recorded.
    AdManager::isVideoReady = false;
    AdManager::bannerShown = false;
    AdManager::interstitialRequests = 0;
    // HeaderFor derives fake_ads from whether this factory is set, so the flag goes round
    // unchanged.
    AndroidAgent::bridgeFactory = h.fakeAds ? engine::AdBridgeFactory(content::MakeFakeAdBridge) : nullptr;
}

bool StartRecordedGame(engine::World& world, const Header& h, std::string& error) {
    if (h.boot) {
        world.scenes().loadScene(content::kLoadingScene);
        return true;
    }
    // Only a direct start reads the tables here, and it does so before anything is set, so a
    // failure leaves the current level and mode as they were.
    if (!MapData::ReadLevelTables()) {
        error = "the level file could not be read";
        return false;
    }
    MapData::GrantFirstRun();
    GlobalData::currentLevel = h.level;
    // Relies on a mode name that readHeader has accepted; a Header filled in by hand needs a valid
    // one too. Level and mode are set before the scene is loaded.
    GlobalData::gameMode = *GameModeFromName(h.mode);
    world.scenes().loadScene("GameScene");
    return true;
}

Replayer::Replayer(engine::World& world, const Recording& recording, bool restoreCamera)
    : world_(world), recording_(recording), restoreCamera_(restoreCamera), recorded_(recording.header.camera) {
    // The callback holds this, so a Replayer cannot be copied and its destructor takes the
    // callback away. The world and the recording are held by reference and must outlive it.
    world_.service<engine::Input>().setSource([this] { feed(); });
}

Replayer::~Replayer() { world_.service<engine::Input>().setSource(nullptr); }

bool Replayer::atEnd() const { return world_.frameCount() >= recording_.endFrame; }

bool Replayer::beforeStep() {
    const auto& entries = recording_.entries;
    const std::uint64_t frame = world_.frameCount();
    // Stops at the first entry that is no step, since that input belongs to a frame still to come.
    // A step marked 40 was recorded once the count had reached 40, so it runs here before the next
    // frame.
    while (next_ < entries.size() && entries[next_].kind == Entry::Kind::Step && entries[next_].frame <= frame) {
        // The index moves on before the step runs, so a step that throws is not tried again.
        const nlohmann::json& step = entries[next_++].step;
        try {
            if (step.contains("click")) {
                sim::RunClick(world_, step["click"].get<std::string>());
            } else {
                sim::RunCall(world_, step["call"].get<std::string>(), step.value("args", nlohmann::json::array()));
            }
        } catch (const std::exception& e) {
            // Only the first failure is kept, and the replay goes on.
            if (fault_.empty()) fault_ = "frame " + std::to_string(frame) + ": " + step.dump() + ": " + e.what();
        }
    }
    // Tested after the steps, so those that followed the last frame still run; the recorded end
    // hash was taken with their effects in it.
    return !atEnd() && !world_.quitRequested();
}

void Replayer::feed() {
    const auto& entries = recording_.entries;
    const std::uint64_t frame = world_.frameCount();
    auto& input = world_.service<engine::Input>();
    auto& camera = world_.service<engine::Camera>();
    // Has to come before the loop queues anything; after that, recorded events would count as live
    // input.
    if (input.pending()) sawLiveInput_ = true;
    // Entries of earlier frames that were not taken (the recording was changed) are skipped.
    while (next_ < entries.size() && entries[next_].frame <= frame) {
        const Entry& e = entries[next_];
        if (e.kind == Entry::Kind::Step) {
            // Left for beforeStep(), and entries behind it wait as well, which keeps the recorded
            // order.
            if (e.frame == frame) break;  // runs after this frame
        } else if (e.frame == frame && e.kind == Entry::Kind::Camera) {
            // Updated even when the camera is left alone, because later positions are given in
            // this view.
            recorded_ = e.camera;
            if (restoreCamera_) applyView(camera, e.camera);
        } else if (e.frame == frame) {
            engine::InputEvent event = e.event;
            const CameraView now{camera.screenWidth, camera.screenHeight, camera.orthographicSize};
            // With equal views the position is passed on untouched, so a headless run gets the
            // recorded numbers without rounding from the conversion.
            if (isPointer(event) && !(now == recorded_)) event.position = carryOver(event.position, recorded_, camera);
            input.queue(event);
        }
        // An entry of an earlier frame matches no branch above, so it is passed over here without
        // effect.
        ++next_;
    }
}

}  // namespace replay
