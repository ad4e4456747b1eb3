#pragma once
// A self-contained wrapper for one ad network's three units (banner, interstitial, rewarded
// video), kept beside the bridge for builds that talk to a network from the game itself. No
// network is linked in: a video "plays" by paying its reward at once. No game flow uses it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A list of handlers raised in the order they subscribed.
template <class... Args>
class AdEvent {
public:
    void subscribe(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void raise(Args... args) const {
        for (const auto& h : handlers_) h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

class GoogleAds {
public:
    static constexpr float VIDEO_REWARD = 100;

    GoogleAds(std::string bannerId, std::string interstitialId, std::string videoRewardId)
        : bannerId(std::move(bannerId)), interstitialId(std::move(interstitialId)), videoRewardId(std::move(videoRewardId)) {}

    std::string bannerId;
    std::string interstitialId;
    std::string videoRewardId;

    bool isbannerLoaded = false;
    bool isbannerOnShow = false;
    bool isShowOnLoaded = false;
    bool isInterstitialLoaded = false;
    bool isVideoLoaded = false;
    bool isvideorequesting = false;
    bool isAddActionVideo = false;

    AdEvent<> OnAdFailedToLoad;
    AdEvent<> OnInterstitialAdFailedToLoad;
    AdEvent<> OnInterstitialClosed;
    AdEvent<> OnInterstitialOpening;
    AdEvent<> VideoFailedToLoad;
    AdEvent<const std::string&, float> VideoRewarded;
    AdEvent<> VideoStarted;
    AdEvent<> VideoOpened;
    AdEvent<> OnVideoLoaded;

    // Pays at once: reward type empty, amount VIDEO_REWARD.
    void ShowVideo() { VideoRewarded.raise(std::string(), VIDEO_REWARD); }
};

}  // namespace game
