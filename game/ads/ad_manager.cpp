/*
 * Forwards the game's ad calls to the objects that carry them out. Banner and interstitial calls
 * go to the AndroidAgent and home screen calls to the HomeOverlays on the camera, and both are
 * dropped when that target is absent; the rest go to PromoOverlays. The static methods need no
 * AdManager instance: an instance only claims `ads` in awake and gives it up in onDestroy.
 */
#include "game/ads/ad_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/ads/android_agent.hpp"
#include "game/ads/home_overlays.hpp"
#include "game/ads/promo_overlays.hpp"

namespace game {

namespace {

AndroidAgent* agent() { return AndroidAgent::instance.get(); }

// Looked up afresh on each call, so no pointer to a camera is kept across scenes; null when the
// world, the camera or the component is missing.
HomeOverlays* homeScene() {
    engine::World* world = engine::World::current();
    engine::GameObject* camera = world ? world->find("Main Camera") : nullptr;
    return camera ? camera->getComponent<HomeOverlays>() : nullptr;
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
    // A copy that awake turned away must leave the first one's registration alone.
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
    if (HomeOverlays* h = homeScene()) h->ShowPromte();
}

void AdManager::HideHomePromote() {
    if (HomeOverlays* h = homeScene()) h->HidePromote();
}

void AdManager::HideHomeMoreAPp() {
    if (HomeOverlays* h = homeScene()) h->HideMoreApp();
}

void AdManager::ShowMoreApp() { PromoOverlays::ShowMoreApp(); }

void AdManager::HideMoreApp() { PromoOverlays::HideMoreApp(); }

void AdManager::Showpromote() { PromoOverlays::ShowPromote(); }

void AdManager::HidePromote() { PromoOverlays::HidePromote(); }

void AdManager::PromoteClick() { PromoOverlays::PromoteClick(); }

}  // namespace game
