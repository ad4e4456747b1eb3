#pragma once
// The one agent through which the game reaches the app's platform side (banners,
// interstitials, rewarded videos, the user and privacy screens). This build runs on the
// desktop, where there is no bridge: every request is logged and returns. A rewarded video
// there fails at once, unless the developer stand-in is on (`AdManager::isVideoReady`), which
// counts it as watched, paid through the same success report the platform side would send.

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

// The platform side's bridge object; there is none on the desktop.
struct AndroidBridgeObject;

class AndroidAgent : public engine::ComponentOf<AndroidAgent> {
public:
    static inline engine::Ref<AndroidAgent> instance;
    static inline const std::string AndroidBridge = "com.game.AndroidBridge";
    static inline AndroidBridgeObject* _androidBridge = nullptr;

    std::function<void()> successCallback;
    std::function<void()> failureCallback;

    void awake() override;
    void onDestroy() override;

    AndroidBridgeObject* getBridge();
    void init();
    void showBanner();
    void hideBanner();
    void showInterstitial();
    void showUser();
    void showPrivacy();
    void showRewardedVideo(std::function<void()> _successCallback, std::function<void()> _failureCallback);
    std::string getParamExFun(const std::string& param);

    // Reports of the platform side, by the names it calls them.
    void onCallRewardedVideo();
    void onFailRewardedVideo();
    void onCloseRewardedVideo();
};
