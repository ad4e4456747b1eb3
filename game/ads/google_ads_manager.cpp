/*
 * Builds the shared ad wrapper and raises its reward and video-loaded events again as this
 * component's own, so listeners need not know the wrapper. Until Init has run, googleAds is null
 * and the show and hide calls do nothing.
 */
#include "game/ads/google_ads_manager.hpp"

#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"

namespace game {

void GoogleAdsManager::Init() {
    googleAds = std::make_shared<GoogleAds>(AndroidBannerId, AndroidIntersttitialId, AndroidVideoRewardId);
    // The wrapper may outlive this component (it is shared); its handlers must not.
    const engine::Ref<GoogleAdsManager> self(this);
    googleAds->VideoRewarded.subscribe([self](const std::string& type, float amount) {
        if (self) self->VideoRewarded.raise(type, amount);
    });
    googleAds->OnVideoLoaded.subscribe([self] {
        if (!self) return;
        self->VideoReady.raise();
        engine::logMessage("Googleads_OnVideoLoaded");
    });
    googleAds->VideoFailedToLoad.subscribe([] { engine::logMessage("Googleads_VideoFailedToLoad"); });
}

void GoogleAdsManager::ShowBanner() {
    if (googleAds) googleAds->isShowOnLoaded = true;
}

void GoogleAdsManager::HideBanner() {
    if (googleAds) googleAds->isShowOnLoaded = false;
}

void GoogleAdsManager::ShowVideoReward() {
    // The wrapper raises the reward inside this call, so VideoRewarded's listeners have run by the
    // time it returns.
    if (googleAds) googleAds->ShowVideo();
}

}  // namespace game
