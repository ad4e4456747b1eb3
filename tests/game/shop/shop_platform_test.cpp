#include <gtest/gtest.h>

#include <string>

#include "tests/game/shop/shop_scene.hpp"

namespace shop_test {
namespace {

using ShopAndroidAgent = ShopWorld;

TEST_F(ShopAndroidAgent, DesktopHasNoVideoToShow) {
    AndroidAgent& agent = *AndroidAgent::instance;
    int paid = 0, failed = 0;
    agent.showRewardedVideo([&] { ++paid; }, [&] { ++failed; });
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);
    // The failure cleared the callbacks: a late success report pays nothing.
    agent.onCallRewardedVideo();
    EXPECT_EQ(paid, 0);
    EXPECT_NE(log.find("AndroidAgent showRewardedVideo\nAndroidAgent onFailRewardedVideo\n"), std::string::npos);
}

TEST_F(ShopAndroidAgent, StandInVideoPaysAtOnceAndEachReportRunsOnce) {
    AdManager::isVideoReady = true;
    AndroidAgent& agent = *AndroidAgent::instance;
    int paid = 0, failed = 0;
    agent.showRewardedVideo([&] { ++paid; }, [&] { ++failed; });
    EXPECT_EQ(paid, 1);
    agent.onCallRewardedVideo();
    agent.onFailRewardedVideo();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);

    // A failure report runs the failure callback once and drops the reward.
    agent.successCallback = [&] { ++paid; };
    agent.failureCallback = [&] { ++failed; };
    agent.onFailRewardedVideo();
    agent.onCallRewardedVideo();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(agent.getParamExFun("anything"), "");
    EXPECT_NE(log.find("AndroidAgent showRewardedVideo\nAndroidAgent onCallRewardedVideo\n"), std::string::npos);

    // The agent lives on across scene loads.
    open("GameScene");
    EXPECT_EQ(AndroidAgent::instance.get(), &agent);
}

}  // namespace
}  // namespace shop_test
