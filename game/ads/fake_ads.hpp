#pragma once
// The desktop's developer stand-in for the ad networks (`--fake-ads`, and "fake_ads" in a
// driver scenario), so that every ad flow can be seen and tested without a phone: a labelled
// banner strip, an interstitial card the player closes, and a rewarded card that counts down and
// then pays. Closing the rewarded card before the count ends pays nothing. It reports to the
// agent by the same names, and at the same point of the frame, as the phone's bridge.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ad_bridge.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/renderables.hpp"

namespace game {

// The cards, on an object that lives for the whole run. The scene builder sets the fields.
class FakeAdScreen : public engine::ComponentOf<FakeAdScreen> {
public:
    static constexpr float VIDEO_SECONDS = 3;

    engine::ObjectRef Banner;
    engine::ObjectRef Interstitial;
    engine::ObjectRef Rewarded;
    engine::Ref<engine::TextLabel> Countdown;

    void update() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void CloseInterstitial();
    void ShowVideo();
    // The rewarded card's close button: a video closed before its end fails.
    void CloseVideo();

    std::vector<std::string> reports;

private:
    void showCountdown();
    bool playing_ = false;
    float left_ = 0;
};

class FakeAdBridge final : public engine::AdBridge {
public:
    explicit FakeAdBridge(FakeAdScreen& screen) : screen_(&screen) {}

    // The stand-in always has a video ready.
    void init() override;
    void showBanner() override;
    void hideBanner() override;
    void showInterstitial() override;
    void showRewardedVideo() override;
    void showUser() override {}
    void showPrivacy() override {}
    std::string getParamExFun(const std::string&) override { return {}; }
    std::vector<std::string> takeReports() override;

private:
    engine::Ref<FakeAdScreen> screen_;
};

}  // namespace game
