/*
 * Sets up the home screen and keeps its two overlays, more-apps and promotion, from being open
 * together. Each overlay has a flag that its show and hide methods keep in step with its board,
 * with AdManager and with the touch state of the canvas. The back key reads the same flags to
 * decide what to close. Start first brings everything to the closed state and only then may open
 * the promotion by itself.
 */
#include "game/ui/home_scene.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object_switches.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/ads_loader.hpp"
#include "game/ads/android_agent.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/saved_keys.hpp"

namespace game {

namespace {

engine::Toggle* toggleOf(const engine::ObjectRef& o) { return o ? o->getComponent<engine::Toggle>() : nullptr; }

// Asks for activity in the hierarchy, so a popup under a hidden parent does not count as open.
bool showing(const engine::ObjectRef& o) { return o && o->activeInHierarchy(); }

void setPromoteButton(bool shown) {
    if (AdManager* ads = AdManager::ads.get()) setActive(ads->PromoteButton, shown);
}

}  // namespace

void HomeScene::awake() { instance = this; }

void HomeScene::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void HomeScene::start() {
    SetToggleMusicSound();
    AudioController::PlayBGM("MainMusic");
    AdManager::HideBanner();
    ismoreapp = false;
    ispromote = false;
    // Called although the flags are already false: the calls also reset the boards, AdManager and
    // the canvas to the closed state.
    HideMoreApp();
    HidePromote();
    // Has to follow the two hide calls, which would otherwise close the promotion again.
    if (!isShow && AdsLoader::isPromiteReady) {
        isShow = true;
        ShowPromte();
    }
    // debug::LeaveHome hides this button on the way out, so it is shown again whenever the screen
    // starts.
    setPromoteButton(true);
}

void HomeScene::update() {
    if (world().service<engine::Input>().getKeyUp(engine::Key::Back)) BackKey();
}

void HomeScene::BackKey() {
    // One press closes one layer, tried in this order: shop, coin popup, more-apps, promotion. The
    // game quits only when none of them is open.
    if (CartController* shop = CartController::cartController.get()) {
        if (showing(shop->ShopShop)) {
            shop->CloseShop();
        } else if (showing(shop->IAPPop)) {
            shop->ClosePopupIAP();
        } else if (ismoreapp) {
            HideMoreApp();
        } else if (ispromote) {
            HidePromote();
        } else {
            world().quit();
        }
        return;
    }
    if (showing(MoreAppPop)) {
        MoreAppPop->setActive(false);
    } else {
        world().quit();
    }
}

void HomeScene::SetToggleMusicSound() {
    const int music = engine::Prefs::getInt(SavedKeys::Music, 1);
    const int sound = engine::Prefs::getInt(SavedKeys::Sound, 1);
    // The music setting is applied and stored once, below, whatever the switch showed; the
    // sound switch runs its handler only when the stored value turns it off.
    if (engine::Toggle* t = toggleOf(MusicToggle)) t->setIsOn(music != 0, false);
    // Takes its value from the switch, so the stored setting must be in the switch before this
    // call.
    ToggleMusic();
    if (engine::Toggle* t = toggleOf(SoundToggle)) t->setIsOn(sound != 0);
}

void HomeScene::ToggleMusic() {
    if (engine::Toggle* t = toggleOf(MusicToggle)) AudioController::ToggleBGMMute(t->isOn());
    AudioController::PlaySFX("Click");
}

void HomeScene::ToggleSound() {
    if (engine::Toggle* t = toggleOf(SoundToggle)) AudioController::ToggleSFXMute(t->isOn());
    AudioController::PlaySFX("Click");
}

void HomeScene::SetInteractable(bool on) {
    if (!canvas) return;
    if (auto* group = canvas->getComponent<engine::CanvasGroup>()) group->interactable = on;
}

void HomeScene::ShowMoreApp() {
    // A second request is dropped, not queued, while either overlay is up.
    if (ismoreapp || ispromote) return;
    SetInteractable(false);
    AdManager::ShowMoreApp();
    setActive(MoreAppBoard, true);
    ismoreapp = true;
}

void HomeScene::ShowPromte() {
    if (ismoreapp || ispromote) return;
    SetInteractable(false);
    AdManager::Showpromote();
    setActive(PromoteBoard, true);
    ispromote = true;
}

void HomeScene::HideMoreApp() {
    // Gives touches back without asking about the other overlay, which works because the show
    // methods refuse to open a second one.
    SetInteractable(true);
    AdManager::HideMoreApp();
    setActive(MoreAppBoard, false);
    ismoreapp = false;
}

void HomeScene::HidePromote() {
    SetInteractable(true);
    AdManager::HidePromote();
    setActive(PromoteBoard, false);
    ispromote = false;
}

void HomeScene::showUser() {
    if (AndroidAgent* agent = AndroidAgent::instance.get()) agent->showUser();
}

void HomeScene::showPrivacy() {
    if (AndroidAgent* agent = AndroidAgent::instance.get()) agent->showPrivacy();
}

// There is no store on the desktop to open the link in.
void HomeScene::OpenAds() { engine::logMessage(std::string("open ") + kStoreLink + AdManager::AdsBundleId); }

void HomeScene::SetQuality() {}

void HomeScene::ShowRate() {}

}  // namespace game
