// The shipped home screen without addresses: nothing is requested, the promotion's button
// stays hidden and the more-apps board opens empty. With a catalogue already in, the board
// shows its products.
#include <gtest/gtest.h>

#include <memory>

#include "content/content.hpp"
#include "engine/core/world.hpp"
#include "engine/net/web_requests.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "game/ads/ads_list_controller.hpp"
#include "game/ads/ads_loader.hpp"
#include "game/ads/promo_settings.hpp"
#include "game/ui/home_scene.hpp"

using namespace game;

namespace {

struct HomePromo : ::testing::Test {
    // Declared before the world and so destroyed after it, which matters because the world is
    // given a bare pointer to this store.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
    engine::World world{1};

    void SetUp() override {
        ASSERT_TRUE(PromoSettings::catalogueUrl.empty());
        ASSERT_TRUE(PromoSettings::moreAppsUrl.empty());
        world.makeCurrent();
        world.setPrefs(store.get());
        content::RegisterShippedResources();
        content::RegisterScenes(world);
        content::RegisterSounds(world, {.synthesizeSounds = false});
        world.scenes().loadScene(content::kLoadingScene);
        // The loading scene moves on to the home scene by itself, so the world is stepped until
        // HomeScene registers its instance, for at most 120 steps.
        for (int i = 0; i < 120 && !HomeScene::instance; ++i) world.step();
        ASSERT_TRUE(HomeScene::instance);
        world.step();
    }

    // Returns the first object of that name in the world's order, or null. The walk has to reach
    // inactive objects too, since the tests ask for a button that is hidden.
    engine::GameObject* named(const char* name) {
        engine::GameObject* found = nullptr;
        world.forEachObject([&](engine::GameObject& o) {
            if (!found && o.name == name) found = &o;
        });
        return found;
    }
};

TEST_F(HomePromo, WithoutAddressesNothingIsRequestedAndNothingPromoted) {
    HomeScene::instance->ShowMoreApp();
    for (int i = 0; i < 10; ++i) world.step();
    // The request service is missing altogether, which is stronger evidence than a service with
    // nothing queued.
    EXPECT_EQ(world.findService<engine::WebRequests>(), nullptr) << "no request was ever made";
    ASSERT_NE(named("btn_ShowPromte"), nullptr);
    EXPECT_FALSE(named("btn_ShowPromte")->activeSelf());
    EXPECT_TRUE(named("MoreAppBoard")->activeSelf());
    EXPECT_TRUE(AdsListController::controller->cachedContentItems.empty());
}

TEST_F(HomePromo, ACatalogueAlreadyInFillsTheBoard) {
    auto ads = std::make_shared<ZembraAds>();
    for (int id : {3, 4}) {
        AdsItem item;
        item.appId = id;
        ads->Products.push_back(item);
    }
    // One empty sprite entry for each of the two products, keeping both lists the same length.
    ads->ProductSprites.assign(2, "");
    AdsLoader::loader->ads = ads;
    HomeScene::instance->ShowMoreApp();
    world.step();
    std::vector<int> shown;
    for (const auto& row : AdsListController::controller->cachedContentItems) shown.push_back(row->content.appId);
    // Compares order as well as content: the rows have to follow the catalogue.
    EXPECT_EQ(shown, (std::vector<int>{3, 4}));
    HomeScene::instance->HideMoreApp();
    // No step is run in between, so hiding has to take effect at once.
    EXPECT_FALSE(named("MoreAppBoard")->activeSelf());
}

}  // namespace
