#include <gtest/gtest.h>

#include <string>

#include "engine/ui/widgets.hpp"
#include "tests/game/shop/shop_scene.hpp"

using namespace game;

namespace shop_test {
namespace {

using ShopAndroidAgent = ShopWorld;

TEST_F(ShopAndroidAgent, DesktopHasNoVideoToShow) {
    AndroidAgent& agent = *AndroidAgent::instance;
    int paid = 0, failed = 0;
    // No frame runs between this call and the checks, so the failure has to arrive before
    // showRewardedVideo returns.
    agent.showRewardedVideo([&] { ++paid; }, [&] { ++failed; });
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);
    // The failure cleared the callbacks: a late success report pays nothing.
    agent.onCallRewardedVideo();
    EXPECT_EQ(paid, 0);
    EXPECT_NE(log.find("AndroidAgent showRewardedVideo\nAndroidAgent onFailRewardedVideo\n"), std::string::npos);
}

TEST_F(ShopAndroidAgent, StandInVideoPaysWhenItsCountdownEndsAndEachReportRunsOnce) {
    useStandIn();
    EXPECT_TRUE(AdManager::isVideoReady) << "the stand-in always has one";
    AndroidAgent& agent = *AndroidAgent::instance;
    FakeAdScreen& screen = *world.find("FakeAds")->getComponent<FakeAdScreen>();
    int paid = 0, failed = 0;
    agent.showRewardedVideo([&] { ++paid; }, [&] { ++failed; });
    EXPECT_TRUE(screen.Rewarded->activeSelf());
    EXPECT_EQ(screen.Countdown->text, "Reward in 3");
    // Stops about a tenth of a second before the end of the video, where nothing may be paid yet.
    run(FakeAdScreen::VIDEO_SECONDS - 0.1f);
    EXPECT_EQ(paid, 0);
    ASSERT_TRUE(runUntil([&] { return paid == 1; }, 0.2f));
    EXPECT_EQ(screen.Countdown->text, "Reward earned");
    // Both reports come after the payment. The first one used up the callbacks, so the counters
    // must stay at 1 and 0 although the agent logs each report.
    agent.SendMessage("onCallRewardedVideo");
    agent.SendMessage("onFailRewardedVideo");
    screen.CloseVideo();
    world.step();
    EXPECT_FALSE(screen.Rewarded->activeSelf());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_NE(log.find("AndroidAgent onCallRewardedVideo\nAndroidAgent onCallRewardedVideo\nAndroidAgent "
                       "onFailRewardedVideo\nAndroidAgent onCloseRewardedVideo\n"),
              std::string::npos)
        << log;

    // Closed before its end, a video fails and never pays, not even when the count would have run out.
    agent.showRewardedVideo([&] { ++paid; }, [&] { ++failed; });
    run(1);
    screen.CloseVideo();
    // Waits a whole video length again, so a countdown still running after the close would have
    // reached its end.
    run(FakeAdScreen::VIDEO_SECONDS);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(agent.getParamExFun("anything"), "");
    agent.SendMessage("onSomethingElse");
    EXPECT_NE(log.find("AndroidAgent: no method onSomethingElse"), std::string::npos);

    // The agent, its bridge and the cards live on across scene loads.
    open("GameScene");
    EXPECT_EQ(AndroidAgent::instance.get(), &agent);
    EXPECT_NE(AndroidAgent::_androidBridge, nullptr);
    EXPECT_NE(world.find("FakeAds"), nullptr);
}

TEST_F(ShopAndroidAgent, StandInBannerAndInterstitialShowUntilHiddenOrClosed) {
    useStandIn();
    FakeAdScreen& screen = *world.find("FakeAds")->getComponent<FakeAdScreen>();
    AdManager::ShowBanner();
    AdManager::ShowInterstitial();
    open("GameScene");
    EXPECT_TRUE(screen.Banner->activeSelf()) << "a banner stays up across scenes until hidden";
    EXPECT_TRUE(screen.Interstitial->activeSelf());
    // Goes through the button rather than the screen's method, which accounts for the single Click
    // counted below.
    screen.Interstitial->findChild("btn_CloseInterstitial")->getComponent<engine::Button>()->click();
    AdManager::HideBanner();
    EXPECT_FALSE(screen.Interstitial->activeSelf());
    EXPECT_FALSE(screen.Banner->activeSelf());
    EXPECT_EQ(played("Click"), 1);
}

}  // namespace
}  // namespace shop_test
