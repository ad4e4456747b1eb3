#pragma once
// The scene's holder of the ad network wrapper: the six unit ids (set in the scene), and the
// two events a screen listens to, a video ready and a video's reward. Its set-up makes the
// wrapper with the Android ids.

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "game/ads/google_ads.hpp"

namespace game {

class GoogleAdsManager : public engine::ComponentOf<GoogleAdsManager> {
public:
    std::string AndroidBannerId;
    std::string AndroidIntersttitialId;
    std::string AndroidVideoRewardId;
    std::string IOSBannerId;
    std::string IOSIntersttitialId;
    std::string IOSVideoRewardId;

    AdEvent<> VideoReady;
    AdEvent<const std::string&, float> VideoRewarded;

    // The wrapper once set up; null before.
    std::shared_ptr<GoogleAds> googleAds;

    void start() override { Init(); }
    void Init();
    void ShowBanner();
    void HideBanner();
    void ShowVideoReward();
};

}  // namespace game
