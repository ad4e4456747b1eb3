#pragma once
// What a platform offers the game's ad layer: banners, interstitials, rewarded videos and the
// user and privacy screens, reached through a bridge class named by the game. On a phone it is
// that class over JNI (platform/android); on the desktop only the game's developer stand-in
// exists. One agent of the game holds the one bridge of a run.
//
// Reports ("onCallRewardedVideo", "onFailRewardedVideo", "onCloseRewardedVideo") come back by
// name. A platform may send them from any thread; the bridge keeps them until the agent takes
// them on the main thread, once a frame, so no game code ever runs outside a frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class AdBridge {
public:
    virtual ~AdBridge() = default;

    virtual void init() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void showUser() = 0;
    virtual void showPrivacy() = 0;
    virtual std::string getParamExFun(const std::string& param) = 0;

    // Method names reported since the last call, oldest first.
    virtual std::vector<std::string> takeReports() = 0;
};

// How the app makes the bridge: given the world the agent lives in and the bridge class's
// name; null when this platform has none. Unset, the game runs without one.
using AdBridgeFactory = std::function<std::unique_ptr<AdBridge>(World&, const std::string& className)>;

}  // namespace engine
