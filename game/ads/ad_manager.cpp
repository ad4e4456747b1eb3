#include "game/ads/ad_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/ads/android_agent.hpp"
#include "game/ui/home_scene.hpp"

namespace {

AndroidAgent* agent() { return AndroidAgent::instance.get(); }

HomeScene* homeScene() {
    engine::World* world = engine::World::current();
    engine::GameObject* camera = world ? world->find("Main Camera") : nullptr;
    return camera ? camera->getComponent<HomeScene>() : nullptr;
}

}  // namespace

void AdManager::awake() {
    if (AdManager* first = ads.get(); first && first != this) {
        world().destroy(gameObject());
        return;
    }
    ads = this;
    world().dontDestroyOnLoad(gameObject());
}

void AdManager::onDestroy() {
    if (ads.get() == this) ads = nullptr;
}

void AdManager::LogScreen(const std::string& s) { lastScreen = s; }

void AdManager::ShowBanner() {
    bannerShown = true;
    if (AndroidAgent* a = agent()) a->showBanner();
}

void AdManager::HideBanner() {
    bannerShown = false;
    if (AndroidAgent* a = agent()) a->hideBanner();
}

void AdManager::ShowInterstitial() {
    ++interstitialRequests;
    if (AndroidAgent* a = agent()) a->showInterstitial();
}

void AdManager::ShowHomePromote() {
    if (HomeScene* h = homeScene()) h->ShowPromte();
}

void AdManager::HideHomePromote() {
    if (HomeScene* h = homeScene()) h->HidePromote();
}

void AdManager::HideHomeMoreAPp() {
    if (HomeScene* h = homeScene()) h->HideMoreApp();
}

void AdManager::ShowMoreApp() { engine::logMessage("AdManager ShowMoreApp"); }

void AdManager::HideMoreApp() { engine::logMessage("AdManager HideMoreApp"); }

void AdManager::Showpromote() { engine::logMessage("AdManager Showpromote"); }

void AdManager::HidePromote() { engine::logMessage("AdManager HidePromote"); }
