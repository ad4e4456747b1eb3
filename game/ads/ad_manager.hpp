#pragma once
// The game's side of advertising, which every other part calls: banners during play,
// interstitials at breaks, and the store id and promotion button of the home screen. The ads
// themselves come through `AndroidAgent` and its bridge.
//
// One lives for the whole run. A later scene may bring another copy (each scene that can come
// first carries one); that copy removes itself and the first stays in charge.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

class AdManager : public engine::ComponentOf<AdManager> {
public:
    static inline engine::Ref<AdManager> ads;
    // A rewarded video can be shown now. Only a bridge with videos to show sets it (the
    // desktop's developer stand-in does); the game offers videos only while it holds.
    static inline bool isVideoReady = false;
    static inline std::string AdsBundleId = "1";

    // What was asked for last, for checks and the analytics hook.
    static inline std::string lastScreen;
    static inline bool bannerShown = false;
    static inline int interstitialRequests = 0;

    void awake() override;
    void onDestroy() override;

    static void LogScreen(const std::string& s);
    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial();

    // The home screen's overlays, reached through its camera object "Main Camera".
    static void ShowHomePromote();
    static void HideHomePromote();
    static void HideHomeMoreAPp();

    // The more-apps list and the promotion are drawn by the catalogue, not here.
    static void ShowMoreApp();
    static void HideMoreApp();
    static void Showpromote();
    static void HidePromote();
    // The promotion's button: opens the promoted product's store link.
    static void PromoteClick();

    // The promotion button of the screen that shows one (the home screen).
    engine::ObjectRef PromoteButton;
};

}  // namespace game
