/*
 * Runs a HomeScene in a small world with an in-memory store and checks how the back key and the
 * two overlay requests treat what is already open. The fixture builds the scene and runs one
 * frame, and back() then plays a whole key press over two more.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/store/kv_store.hpp"
#include "game/ui/home_scene.hpp"

using namespace game;

namespace {

// A home screen without a shop (a build whose home has none): the back key closes its
// more-apps popup before it quits.
struct HomeWithoutShop : ::testing::Test {
    engine::World world;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
    HomeScene* home = nullptr;

    void SetUp() override {
        world.setPrefs(store.get());
        home = world.createObject("Main Camera")->addComponent<HomeScene>();
        home->MoreAppPop = world.createObject("MoreAppPop");
        world.step();
    }

    void back() {
        auto& input = world.service<engine::Input>();
        // Press and release get a frame each, so a second back() counts as a fresh press: the
        // first hides the popup, the second asks to quit.
        input.queueKey(engine::Key::Back, true);
        world.step();
        input.queueKey(engine::Key::Back, false);
        world.step();
    }
};

}  // namespace

TEST_F(HomeWithoutShop, BackClosesTheMoreAppsPopupThenQuits) {
    back();
    EXPECT_FALSE(home->MoreAppPop->activeSelf());
    EXPECT_FALSE(world.quitRequested());
    back();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(HomeWithoutShop, OneOverlayAtATime) {
    home->ShowMoreApp();
    home->ShowPromte();
    EXPECT_TRUE(home->ismoreapp);
    EXPECT_FALSE(home->ispromote) << "the promotion waits while the more-apps list is up";
    home->HideMoreApp();
    home->ShowPromte();
    EXPECT_TRUE(home->ispromote);
}
