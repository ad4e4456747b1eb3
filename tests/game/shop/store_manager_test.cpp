#include <gtest/gtest.h>

#include "tests/game/shop/shop_scene.hpp"

using namespace game;

namespace shop_test {
namespace {

using StoreManagerLife = ShopWorld;

TEST_F(StoreManagerLife, BalanceSurvivesSceneLoadsInTheOneStore) {
    const engine::Ref<StoreManager> first = StoreManager::_instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetCurrentBalance(), 0);  // nothing saved yet
    first->UpdateMonney(75);
    EXPECT_EQ(gold(), 75);

    // The home scene brings a store of its own: it removes itself and the first stays.
    open("HomeScene");
    EXPECT_EQ(world.find("StoreCopy"), nullptr);
    EXPECT_TRUE(first);
    EXPECT_EQ(StoreManager::_instance, first);
    open("GameScene");
    ASSERT_EQ(StoreManager::_instance, first);
    EXPECT_EQ(StoreManager::_instance->GetCurrentBalance(), 75);

    // No lower bound: the callers check.
    first->UpdateMonney(-5);
    EXPECT_EQ(gold(), -5);
}

TEST_F(StoreManagerLife, DestroysEveryItemViewOfTheContainer) {
    GameObject* goods = world.createObject("Goods");
    for (int i = 0; i < 3; ++i) world.createObject("item", goods);
    StoreManager::_instance->DestroyVirtualStoreItemViews(goods);
    world.step();
    EXPECT_EQ(goods->childCount(), 0u);
    StoreManager::_instance->DestroyVirtualStoreItemViews(nullptr);
}

// The coin popup's label hears each change; one made while the popup is hidden shows when it
// opens again; a removed label hears nothing more.
TEST_F(StoreManagerLife, BalanceLabelsHearEachChangeWhileShown) {
    GameObject* popup = world.createObject("Popup");
    auto* label = popup->addComponent<engine::TextLabel>();
    popup->addComponent<IAPController>()->money = label;
    StoreManager::SetBalance(40);
    world.step();
    EXPECT_EQ(label->text, "40");
    StoreManager::SetBalance(25);
    world.step();
    EXPECT_EQ(label->text, "25");

    popup->setActive(false);
    StoreManager::_instance->UpdateMonney(90);
    world.step();
    EXPECT_EQ(label->text, "25");
    popup->setActive(true);
    world.step();
    EXPECT_EQ(label->text, "90");

    world.destroy(popup);
    world.step();
    StoreManager::SetBalance(10);  // nobody listens any more
    EXPECT_EQ(gold(), 10);
}

}  // namespace
}  // namespace shop_test
