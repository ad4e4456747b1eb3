#include "game/ads/fake_ads.hpp"

#include <cmath>
#include <utility>

#include "engine/core/world.hpp"
#include "game/ads/ad_manager.hpp"

namespace game {

namespace {

void setActive(const engine::ObjectRef& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

void FakeAdScreen::update() {
    if (!playing_) return;
    left_ -= world().deltaTime();
    if (left_ > 0) {
        showCountdown();
        return;
    }
    // The card stays up after the reward; CloseVideo then finds playing_ false and reports the
    // close alone.
    playing_ = false;
    if (engine::TextLabel* l = Countdown.get()) l->text = "Reward earned";
    reports.emplace_back("onCallRewardedVideo");
}

void FakeAdScreen::ShowBanner() { setActive(Banner, true); }

void FakeAdScreen::HideBanner() { setActive(Banner, false); }

void FakeAdScreen::ShowInterstitial() { setActive(Interstitial, true); }

void FakeAdScreen::CloseInterstitial() { setActive(Interstitial, false); }

void FakeAdScreen::ShowVideo() {
    // One video at a time, as a network shows it; a second request while one plays is lost.
    if (playing_) return;
    playing_ = true;
    left_ = VIDEO_SECONDS;
    showCountdown();
    setActive(Rewarded, true);
}

void FakeAdScreen::CloseVideo() {
    // Without this test, closing a card that is already hidden would queue another close report.
    if (!Rewarded || !Rewarded->activeSelf()) return;
    setActive(Rewarded, false);
    if (playing_) {
        playing_ = false;
        // Queued ahead of the close report, so the agent handles the failure first.
        reports.emplace_back("onFailRewardedVideo");
    }
    reports.emplace_back("onCloseRewardedVideo");
}

void FakeAdScreen::showCountdown() {
    // Rounded up, so 2.4 seconds left reads 3 and 0.1 reads 1; zero is never shown while the video
    // plays.
    if (engine::TextLabel* l = Countdown.get()) l->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left_)));
}

void FakeAdBridge::init() { AdManager::isVideoReady = true; }

void FakeAdBridge::showBanner() {
    if (FakeAdScreen* s = screen_.get()) s->ShowBanner();
}

void FakeAdBridge::hideBanner() {
    if (FakeAdScreen* s = screen_.get()) s->HideBanner();
}

void FakeAdBridge::showInterstitial() {
    if (FakeAdScreen* s = screen_.get()) s->ShowInterstitial();
}

void FakeAdBridge::showRewardedVideo() {
    if (FakeAdScreen* s = screen_.get()) s->ShowVideo();
}

std::vector<std::string> FakeAdBridge::takeReports() {
    FakeAdScreen* s = screen_.get();
    // The exchange empties the queue as it is read, so each report is handed over once.
    return s ? std::exchange(s->reports, {}) : std::vector<std::string>{};
}

}  // namespace game
