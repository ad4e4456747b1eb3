#include "game/ui/debug.hpp"

#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/levels/create_button.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/global_data.hpp"
#include "game/ui/home_scene.hpp"

namespace game {

using engine::Routine;

namespace {

// Checked every frame from the frame of the request; the scene is let in `hold` seconds
// after its load is ready.
Routine LoadHeld(engine::World* world, std::string scene, float hold) {
    std::shared_ptr<engine::AsyncOperation> op = world->scenes().loadSceneAsync(scene);
    op->allowSceneActivation = false;
    while (op->progress < 0.89f) co_await engine::NextFrame{};
    co_await engine::WaitSeconds{hold};
    op->allowSceneActivation = true;
}

}  // namespace

void debug::awake() { instance = this; }

void debug::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void debug::LeaveHome() {
    if (HomeScene* h = home.get()) {
        h->HideMoreApp();
        h->HidePromote();
    }
    if (AdManager* ads = AdManager::ads.get()) {
        if (ads->PromoteButton) ads->PromoteButton->setActive(false);
    }
    AudioController::PlaySFX("Click");
}

void debug::ClassicMode() {
    // One load at a time: a second press while the first loads would queue another scene.
    if (leaving_) return;
    leaving_ = true;
    LeaveHome();
    CreateButton::StartPointIndex = -1;
    if (Loading) Loading->setActive(true);
    startRoutine(PreloadSelectLevel());
}

void debug::EndlessMode() {
    if (leaving_) return;
    leaving_ = true;
    LeaveHome();
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    GlobalData::currentLevel = 1;
    if (Loading) Loading->setActive(true);
    startRoutine(EndlessStart());
}

Routine debug::PreloadSelectLevel() { return LoadHeld(&world(), "SelectLevel", 0.1f); }

Routine debug::EndlessStart() { return LoadHeld(&world(), "GameScene", 0.2f); }

}  // namespace game
