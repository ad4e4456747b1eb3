#pragma once
// The game's side of advertising. The ad networks live in the app's platform side, which is
// not wired up yet: the calls are accepted and only remembered, so play can ask for ads at the
// right moments and checks can see that it did.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class AdManager : public engine::ComponentOf<AdManager> {
public:
    static inline engine::Ref<AdManager> ads;
    // A rewarded video can be shown now. Only a platform side with an ad network (or the
    // desktop's developer stand-in, which pays at once) sets it; the game offers videos only
    // while it holds.
    static inline bool isVideoReady = false;
    static inline std::string AdsBundleId = "1";

    // What was asked for last.
    static inline std::string lastScreen;
    static inline bool bannerShown = false;
    static inline int interstitialRequests = 0;

    static void LogScreen(const std::string& s);
    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial();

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
