#include <gtest/gtest.h>

#include <string>

#include "game/ads/network.hpp"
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

struct RouteCase {
    const char* name;
    const char* ipv4;
    const char* ipv6;
    bool online;
};

constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(ShopNetwork, OnlineOnlyWithAUsableDefaultRoute) {
    const std::string v4Default = std::string(kHeader) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v4LocalOnly = std::string(kHeader) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string v4Down = std::string(kHeader) + "wlan0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string loRejectV6 =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "ffffffff 00000001 00000000 00200200       lo\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
        "00000400 00000002 00000000 00000003     eth0\n";
    const RouteCase cases[] = {
        {"no tables", "", "", false},
        {"IPv4 default route", v4Default.c_str(), "", true},
        {"only the local network", v4LocalOnly.c_str(), loRejectV6.c_str(), false},
        {"default route down", v4Down.c_str(), "", false},
        {"IPv6 default route", kHeader, v6Default.c_str(), true},
    };
    for (const RouteCase& c : cases) EXPECT_EQ(HasDefaultRoute(c.ipv4, c.ipv6), c.online) << c.name;
}

}  // namespace
}  // namespace shop_test
