/*
 * Swaps between the player's world and a recorded one inside the same process. The host calls
 * shown between frames and beforeStep before each step; an input hook on the home world counts
 * idle frames, and shown starts or ends the demo from that count. Since some game state is
 * process-wide, start and stop exchange it through two ProcessState holders, `fresh_` for a new
 * game and `player_` for the player's own.
 */
#include "app/replay/demo.hpp"

#include "app/replay/replayer.hpp"
#include "app/sim/snapshot.hpp"
#include "content/content.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"

namespace replay {

Demo::Demo(engine::World& home, Recording recording, std::function<void(engine::World&)> prepare)
    : home_(home), recording_(std::move(recording)), prepare_(std::move(prepare)), fresh_(ProcessState::take()),
      player_(ProcessState::take()) {
    // take() moved the per-game state into both; a new home has none yet.
    auto& input = home_.service<engine::Input>();
    input.addListener([this](const engine::InputEvent&) { tookInput_ = true; });
    // After the input phase's own work, which was registered with the input service above.
    home_.onPhase(engine::Phase::Input, [this] {
        const bool atHome = home_.scenes().activeSceneName() == kHomeScene;
        // Input, or a scene other than home, sets the count back to 0. It has to reach
        // kIdleFrames, 60 * 60 = 3600 frames, which is a minute at 60 frames a second.
        idle_ = tookInput_ || !atHome ? 0 : idle_ + 1;
        tookInput_ = false;
    });
}

Demo::~Demo() {
    if (demo_) stop("input");
}

engine::World& Demo::shown() {
    if (demo_ && replayer_->sawLiveInput()) {
        stop("input");
    } else if (demo_ && (replayer_->atEnd() || demo_->quitRequested())) {
        // Prefers the verdict beforeStep stored at the end frame, as the world may have moved on
        // since. A demo that quits before its end counts as diverged.
        const bool same = replayer_->atEnd() && endedAsRecorded_.value_or(sim::StateHash(*demo_) == recording_.endHash);
        if (!same) engine::logMessage("the demo ended elsewhere than recorded; scripts/make-demo records it again");
        stop(same ? "as recorded" : "diverged");
    }
    if (!demo_ && idle_ >= kIdleFrames && home_.scenes().activeSceneName() == kHomeScene) start();
    return demo_ ? *demo_ : home_;
}

void Demo::beforeStep() {
    if (!replayer_) return;
    // A window may run a few steps past the end before the demo gives way.
    if (replayer_->atEnd() && !endedAsRecorded_) endedAsRecorded_ = sim::StateHash(*demo_) == recording_.endHash;
    replayer_->beforeStep();
}

void Demo::start() {
    // The player's values must be taken before the fresh ones are restored over them, or they
    // would be lost.
    player_ = ProcessState::take();
    fresh_.restore();
    endedAsRecorded_.reset();
    store_ = engine::KeyValueStore::openInMemory();
    demo_ = std::make_unique<engine::World>(recording_.header.seed);
    PrepareWorld(*demo_, recording_.header, *store_);
    prepare_(*demo_);
    replayer_ = std::make_unique<Replayer>(*demo_, recording_, false);
    std::string error;
    if (!StartRecordedGame(*demo_, recording_.header, error)) {
        engine::logMessage("the demo cannot start: " + error);
        // Puts the home world back at once; as the idle count returns to 0, the next try comes a
        // full wait later.
        stop("diverged");
    }
}

void Demo::stop(std::string how) {
    lastEnd_ = std::move(how);
    // Taken down in reverse order of creation, as the replayer works on the world and the world on
    // the store. The player's values come back only after that, so the demo's teardown cannot
    // disturb them.
    replayer_.reset();
    demo_.reset();
    store_.reset();
    player_.restore();
    home_.makeCurrent();
    idle_ = 0;
}

std::unique_ptr<Recording> Demo::Shipped(std::string& why) { return FromText(content::ShippedDemo(), why); }

std::unique_ptr<Recording> Demo::FromText(const std::string& text, std::string& why) {
    auto recording = std::make_unique<Recording>();
    try {
        *recording = ParseRecording(text);
    } catch (const RecordingError& e) {
        why = std::string("the demo: ") + e.what();
        return nullptr;
    }
    why = CheckLevels(recording->header);
    if (!why.empty()) return nullptr;
    return recording;
}

}  // namespace replay
