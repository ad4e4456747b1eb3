#include "game/ads/android_agent.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/ads/ad_manager.hpp"

void AndroidAgent::awake() {
    instance = this;
    getBridge();
    world().dontDestroyOnLoad(gameObject());
}

void AndroidAgent::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Only the Android build has a bridge class to look up; here it stays absent.
AndroidBridgeObject* AndroidAgent::getBridge() { return _androidBridge; }

void AndroidAgent::init() { engine::logMessage("AndroidAgent init"); }

void AndroidAgent::showBanner() { engine::logMessage("AndroidAgent showBanner"); }

void AndroidAgent::hideBanner() { engine::logMessage("AndroidAgent hideBanner"); }

void AndroidAgent::showInterstitial() { engine::logMessage("AndroidAgent showInterstitial"); }

void AndroidAgent::showUser() { engine::logMessage("AndroidAgent showUser"); }

void AndroidAgent::showPrivacy() { engine::logMessage("AndroidAgent showPrivacy"); }

void AndroidAgent::showRewardedVideo(std::function<void()> _successCallback, std::function<void()> _failureCallback) {
    successCallback = std::move(_successCallback);
    failureCallback = std::move(_failureCallback);
    engine::logMessage("AndroidAgent showRewardedVideo");
    // No video to watch on the desktop: the stand-in reports it watched, as the platform side
    // would; without it there is none to show.
    if (AdManager::isVideoReady) {
        onCallRewardedVideo();
    } else {
        onFailRewardedVideo();
    }
}

std::string AndroidAgent::getParamExFun(const std::string&) { return {}; }

void AndroidAgent::onCallRewardedVideo() {
    engine::logMessage("AndroidAgent onCallRewardedVideo");
    if (!successCallback) return;
    // Cleared before the reward runs, so a repeated report cannot pay twice.
    std::function<void()> reward = std::move(successCallback);
    successCallback = nullptr;
    failureCallback = nullptr;
    reward();
}

void AndroidAgent::onFailRewardedVideo() {
    engine::logMessage("AndroidAgent onFailRewardedVideo");
    if (!failureCallback) return;
    std::function<void()> fail = std::move(failureCallback);
    successCallback = nullptr;
    failureCallback = nullptr;
    fail();
}

void AndroidAgent::onCloseRewardedVideo() { engine::logMessage("AndroidAgent onCloseRewardedVideo"); }
