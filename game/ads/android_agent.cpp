/*
 * Passes the game's ad requests to a platform bridge and turns the reports coming back into the
 * callbacks of the pending rewarded video. The bridge, its factory and the looked-up flag are
 * static and so shared between agents, while the two callbacks belong to one agent. Only
 * getBridge, run from awake, looks the bridge up; the requests use what it found and skip the call
 * when that is null.
 */
#include "game/ads/android_agent.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game {

void AndroidAgent::awake() {
    instance = this;
    getBridge();
    world().dontDestroyOnLoad(gameObject());
}

void AndroidAgent::update() {
    engine::AdBridge* bridge = _androidBridge.get();
    if (!bridge) return;
    // The reports are taken as one batch before the loop, so one that a callback gives rise to
    // waits for a later frame.
    for (const std::string& method : bridge->takeReports()) SendMessage(method);
}

void AndroidAgent::onDestroy() {
    // An agent that is no longer the current one must leave the static state alone, or it would
    // drop the bridge the current agent is using.
    if (instance.get() != this) return;
    instance = nullptr;
    // The bridge's reports go to this agent; a later agent (a new run in the same process)
    // looks the bridge up afresh.
    _androidBridge.reset();
    bridgeLookedUp_ = false;
}

engine::AdBridge* AndroidAgent::getBridge() {
    if (!bridgeLookedUp_) {
        // Set before the factory is checked, so a missing factory or a null result also counts as
        // the lookup. A factory set later is not asked until onDestroy clears the flag.
        bridgeLookedUp_ = true;
        if (bridgeFactory) {
            engine::logMessage("AndroidAgent getBridge");
            _androidBridge = bridgeFactory(world(), AndroidBridge);
            if (_androidBridge) init();
        }
    }
    return _androidBridge.get();
}

void AndroidAgent::init() {
    engine::logMessage("AndroidAgent init");
    if (engine::AdBridge* b = _androidBridge.get()) {
        b->init();
        engine::logMessage("AndroidAgent init ok");
    }
}

void AndroidAgent::showBanner() {
    engine::logMessage("AndroidAgent showBanner");
    if (engine::AdBridge* b = _androidBridge.get()) b->showBanner();
}

void AndroidAgent::hideBanner() {
    engine::logMessage("AndroidAgent hideBanner");
    if (engine::AdBridge* b = _androidBridge.get()) b->hideBanner();
}

void AndroidAgent::showInterstitial() {
    engine::logMessage("AndroidAgent showInterstitial");
    if (engine::AdBridge* b = _androidBridge.get()) b->showInterstitial();
}

void AndroidAgent::showUser() {
    engine::logMessage("AndroidAgent showUser");
    if (engine::AdBridge* b = _androidBridge.get()) b->showUser();
}

void AndroidAgent::showPrivacy() {
    engine::logMessage("AndroidAgent showPrivacy");
    if (engine::AdBridge* b = _androidBridge.get()) b->showPrivacy();
}

void AndroidAgent::showRewardedVideo(std::function<void()> _successCallback, std::function<void()> _failureCallback) {
    // Stored before the bridge is asked, because the no-bridge branch below takes its callback
    // from these fields.
    successCallback = std::move(_successCallback);
    failureCallback = std::move(_failureCallback);
    engine::logMessage("AndroidAgent showRewardedVideo");
    if (engine::AdBridge* b = _androidBridge.get()) {
        b->showRewardedVideo();
    } else {
        // With no bridge no report can arrive, so the failure takes the same path as a reported
        // one and runs before this call returns.
        onFailRewardedVideo();
    }
}

std::string AndroidAgent::getParamExFun(const std::string& param) {
    engine::AdBridge* b = _androidBridge.get();
    return b ? b->getParamExFun(param) : std::string();
}

void AndroidAgent::SendMessage(const std::string& method) {
    if (method == "onCallRewardedVideo") {
        onCallRewardedVideo();
    } else if (method == "onFailRewardedVideo") {
        onFailRewardedVideo();
    } else if (method == "onCloseRewardedVideo") {
        onCloseRewardedVideo();
    } else {
        engine::logMessage("AndroidAgent: no method " + engine::quoteShort(method));
    }
}

void AndroidAgent::onCallRewardedVideo() {
    engine::logMessage("AndroidAgent onCallRewardedVideo");
    if (!successCallback) return;
    // Cleared before the reward runs, so a repeated report cannot pay twice.
    std::function<void()> reward = std::move(successCallback);
    // Both fields are emptied before the local copy runs, so a reward that requests another video
    // can store new callbacks without having them wiped here. Dropping the failure callback also
    // makes a late failure report for this video harmless.
    successCallback = nullptr;
    failureCallback = nullptr;
    reward();
}

void AndroidAgent::onFailRewardedVideo() {
    engine::logMessage("AndroidAgent onFailRewardedVideo");
    if (!failureCallback) {
        // The video is over either way: a later success report must not pay for it.
        successCallback = nullptr;
        return;
    }
    // Moved to a local for the same reason as the reward: the callback may ask for another video
    // and fill both fields again.
    std::function<void()> fail = std::move(failureCallback);
    successCallback = nullptr;
    failureCallback = nullptr;
    fail();
}

// Closing settles nothing, since the success and failure reports decide the outcome; the callbacks
// are left as they are.
void AndroidAgent::onCloseRewardedVideo() { engine::logMessage("AndroidAgent onCloseRewardedVideo"); }

}  // namespace game
