#include <gtest/gtest.h>

#include <memory>

#include "content/content.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/map_data.hpp"

using namespace game;

namespace {

// The level map as the game builds it, opened on level 6.
struct LevelMap : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
    engine::World world{1};

    void SetUp() override {
        world.makeCurrent();
        world.setPrefs(store.get());
        store->setInt("LastLevel", 5);
        content::RegisterShippedResources();
        ASSERT_TRUE(MapData::ReadLevelTables());
        content::RegisterScenes(world);
        content::RegisterSounds(world, {.synthesizeSounds = false});
        world.scenes().loadScene("SelectLevel");
        world.step();
    }
};

}  // namespace

TEST_F(LevelMap, TheBarAndPopupsStayPutOnTheScreenWhileTheMapScrolls) {
    const engine::GameObject* bar = world.find("CoinBar");
    ASSERT_TRUE(bar);
    auto& camera = world.service<engine::Camera>();
    const float onScreen = bar->position().y - camera.position.y;
    ASSERT_GT(camera.position.y, 1.0f);  // opened on level 6, above the bottom of the map

    // A drag down and a fling: every frame, drawn after the camera moved, shows the bar in place.
    auto& input = world.service<engine::Input>();
    input.queueMouseButton(true, {240, 300});
    world.step();
    for (int i = 1; i <= 10; ++i) {
        input.queueMouseMove({240, 300.0f - 12.0f * static_cast<float>(i)});
        world.step();
        EXPECT_NEAR(bar->position().y - camera.position.y, onScreen, 1e-4) << i;
    }
    input.queueMouseButton(false, {240, 180});
    for (int i = 0; i < 30; ++i) {
        world.step();
        EXPECT_NEAR(bar->position().y - camera.position.y, onScreen, 1e-4) << i;
    }
    EXPECT_TRUE(CameraMove::isMoving);
}
