/*
 * Feeds handwritten Linux routing tables, one text for IPv4 and one for IPv6, to the route check
 * and compares its answer with the expected one. A second test follows the answer through a
 * callback that is installed outside the game and asked by it. That callback is shared state, so
 * the test ends with none installed.
 */
#include "platform/sdl/network_check.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/connectivity.hpp"
#include "game/ads/network.hpp"

using namespace game;

namespace {

using platform::HasDefaultRoute;

struct RouteCase {
    const char* name;
    const char* ipv4;
    const char* ipv6;
    bool online;
};

constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(NetworkCheck, OnlineOnlyWithAUsableDefaultRoute) {
    const std::string v4Default = std::string(kHeader) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v4LocalOnly = std::string(kHeader) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    // Flags are hex bits, 1 for up and 2 for gateway: 0003 is a usable gateway route, while 0002
    // names the same gateway on a route that is not up.
    const std::string v4Down = std::string(kHeader) + "wlan0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    // Destination and prefix length are zero, as in a default route, but the flags 00200200 hold
    // the reject bit 0x200, so it leads nowhere.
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

// The game asks the platform's check, and without one gets the same answer on every machine.
TEST(NetworkCheck, TheGameAsksThePlatformsCheck) {
    EXPECT_TRUE(IsInternetConnection());
    engine::setOnlineCheck([] { return false; });
    EXPECT_FALSE(IsInternetConnection());
    engine::setOnlineCheck(nullptr);
    EXPECT_TRUE(IsInternetConnection());
}

}  // namespace
