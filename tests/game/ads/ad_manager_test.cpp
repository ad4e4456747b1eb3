/*
 * Runs the game's ad classes in a real World with fake ads in place of a network, and reads the
 * outcome from shown objects, flags and captured log lines. AdManager's static calls are followed
 * to the Android agent and its bridge, or to the home screen's overlays. GoogleAdsManager is
 * tested apart, by raising the events of the wrapper it holds and listening to what it passes on.
 * Some state is static and outlives a test's world, so the tests put back what they change there.
 */
#include "game/ads/ad_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/fake_ads.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/ads/fake_ads.hpp"
#include "game/ads/google_ads_manager.hpp"
#include "game/ui/home_scene.hpp"

using namespace game;

namespace {

using engine::World;

struct AdsWorld : ::testing::Test {
    std::vector<std::string> log;
    // Members are built in order, so the sink is in place before the world and also hears lines
    // logged while that is set up. It captures `this`, which is why the destructor must restore
    // the previous one.
    engine::LogSink previous = engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    World world;

    ~AdsWorld() override { engine::setLogSink(previous); }

    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};

TEST_F(AdsWorld, ASecondManagerGoesAndTheFirstStaysThroughSceneLoads) {
    auto& scenes = world.scenes();
    // Each scene brings a manager, as the game's scenes do.
    const auto withManager = [](World& w) { w.createObject("AdManager")->addComponent<AdManager>(); };
    scenes.registerScene("First", withManager);
    scenes.registerScene("Second", withManager);
    ASSERT_TRUE(scenes.loadScene("First"));
    world.step();
    AdManager* first = AdManager::ads.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(scenes.loadScene("Second"));
    world.step();
    world.step();
    EXPECT_EQ(AdManager::ads.get(), first);
    int managers = 0;
    // Counts every object carrying a manager, so a duplicate would show even while `ads` still
    // points at the first.
    world.forEachObject([&](engine::GameObject& o) { managers += o.getComponent<AdManager>() != nullptr; });
    EXPECT_EQ(managers, 1);
}

TEST_F(AdsWorld, BannerAndInterstitialGoThroughTheAgentToItsBridge) {
    // The factory must be set before the agent is added. It can be cleared straight after, as the
    // agent has its bridge by then, and clearing keeps it from reaching other tests.
    AndroidAgent::bridgeFactory = content::MakeFakeAdBridge;
    world.createObject("AndroidAgent")->addComponent<AndroidAgent>();
    AndroidAgent::bridgeFactory = nullptr;
    const FakeAdScreen& cards = *world.find("FakeAds")->getComponent<FakeAdScreen>();
    AdManager::ShowBanner();
    AdManager::ShowInterstitial();
    EXPECT_TRUE(cards.Banner->activeSelf());
    EXPECT_TRUE(cards.Interstitial->activeSelf());
    AdManager::HideBanner();
    EXPECT_FALSE(cards.Banner->activeSelf());
    EXPECT_EQ(count("AndroidAgent showBanner"), 1);
    EXPECT_EQ(count("AndroidAgent hideBanner"), 1);
    EXPECT_EQ(count("AndroidAgent showInterstitial"), 1);
    // This flag is static, so a value left by the calls above would carry over into later tests.
    AdManager::isVideoReady = false;
}

TEST_F(AdsWorld, HomeOverlaysAreReachedThroughTheHomeCamera) {
    // Without a home screen the calls find nothing and do nothing.
    AdManager::ShowHomePromote();
    auto* home = world.createObject("Main Camera")->addComponent<HomeScene>();
    home->PromoteBoard = world.createObject("PromoteBoard");
    home->PromoteBoard->setActive(false);
    AdManager::ShowHomePromote();
    EXPECT_TRUE(home->ispromote);
    AdManager::HideHomePromote();
    EXPECT_FALSE(home->ispromote);
    // Set by hand, so that the hide call has something to clear.
    home->ismoreapp = true;
    AdManager::HideHomeMoreAPp();
    EXPECT_FALSE(home->ismoreapp);
}

TEST_F(AdsWorld, TheNetworkWrapperPaysAtOnceAndPassesItsEventsOn) {
    auto* manager = world.createObject("GoogleAds")->addComponent<GoogleAdsManager>();
    // The ids are filled in before the first step, after which the wrapper exists and holds the
    // Android pair.
    manager->AndroidBannerId = "banner-a";
    manager->AndroidVideoRewardId = "video-a";
    manager->IOSBannerId = "banner-i";
    world.step();
    ASSERT_NE(manager->googleAds, nullptr);
    EXPECT_EQ(manager->googleAds->bannerId, "banner-a");
    EXPECT_EQ(manager->googleAds->videoRewardId, "video-a");

    std::vector<std::string> heard;
    manager->VideoRewarded.subscribe([&](const std::string& type, float amount) { heard.push_back("reward '" + type + "' " + std::to_string(static_cast<int>(amount))); });
    manager->VideoReady.subscribe([&] { heard.push_back("ready"); });
    manager->ShowVideoReward();
    manager->googleAds->OnVideoLoaded.raise();
    // The failure is logged but reaches neither subscriber, so `heard` keeps its two entries.
    manager->googleAds->VideoFailedToLoad.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"reward '' 100", "ready"}));
    EXPECT_EQ(count("Googleads_OnVideoLoaded"), 1);
    EXPECT_EQ(count("Googleads_VideoFailedToLoad"), 1);

    manager->ShowBanner();
    EXPECT_TRUE(manager->googleAds->isShowOnLoaded);
    manager->HideBanner();
    EXPECT_FALSE(manager->googleAds->isShowOnLoaded);

    // The wrapper may be kept past its manager: its events then reach no one.
    const std::shared_ptr<GoogleAds> kept = manager->googleAds;
    // The shared pointer keeps the wrapper alive after its manager is destroyed. Had the manager's
    // handlers stayed attached, the calls below would run them on a removed component. `heard`
    // staying at 2 shows that nothing arrives.
    world.destroy(manager->gameObject());
    world.step();
    kept->ShowVideo();
    kept->OnVideoLoaded.raise();
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
