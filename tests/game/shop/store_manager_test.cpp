#include <gtest/gtest.h>

#include "tests/game/shop/shop_scene.hpp"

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

}  // namespace
}  // namespace shop_test
