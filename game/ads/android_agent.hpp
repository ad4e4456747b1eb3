#pragma once
// The one agent through which the game reaches the app's platform side (banners,
// interstitials, rewarded videos, the user and privacy screens). It lives for the whole run.
//
// The bridge comes from `bridgeFactory`, which the app sets: the JNI bridge on a phone, the
// developer stand-in of `--fake-ads` on the desktop. Without one (the plain desktop game)
// every request is logged and returns, and a rewarded video fails at once: there is nothing
// to watch, so nothing is paid.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ad_bridge.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

class AndroidAgent : public engine::ComponentOf<AndroidAgent> {
public:
    static inline engine::Ref<AndroidAgent> instance;
    static inline const std::string AndroidBridge = "com.game.AndroidBridge";
    static inline std::shared_ptr<engine::AdBridge> _androidBridge;
    static inline engine::AdBridgeFactory bridgeFactory;
    // Whether `bridgeFactory` was asked already (it is asked once per run of agents).
    static inline bool bridgeLookedUp_ = false;

    std::function<void()> successCallback;
    std::function<void()> failureCallback;

    void awake() override;
    void update() override;
    void onDestroy() override;

    engine::AdBridge* getBridge();
    void init();
    void showBanner();
    void hideBanner();
    void showInterstitial();
    void showUser();
    void showPrivacy();
    void showRewardedVideo(std::function<void()> _successCallback, std::function<void()> _failureCallback);
    std::string getParamExFun(const std::string& param);

    // A report of the platform side by the name it calls it; an unknown name is logged and
    // dropped. Reports the bridge holds are handed here once a frame.
    void SendMessage(const std::string& method);
    void onCallRewardedVideo();
    void onFailRewardedVideo();
    void onCloseRewardedVideo();
};

}  // namespace game
