/*
 * Checks that the level map's camera height and the scroll view's content position stay two views
 * of one value, that enough movement after a press counts as a drag, and that the screen's shape
 * scales and places an object. The fixture's open() builds a new world around one in-memory store,
 * saves the last level and steps once so that the map settles on it; the tests then move the
 * scroll view or queue input and read the camera. CameraMove::isMoving and
 * Resolution::screenPercentScale are static, so their values outlive a world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/store/kv_store.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/create_button.hpp"
#include "game/levels/map.hpp"
#include "game/levels/resolution.hpp"
#include "game/state/saved_keys.hpp"

using namespace game;

using engine::Vec3;

namespace {

// Three buttons at heights -2, 40 and 120, a camera that rises to at most 95 with the
// code's own scroll defaults, and a screen factor of 1.
struct MapCamera : ::testing::Test {
    std::unique_ptr<engine::World> made;
    engine::World* w = nullptr;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
    CameraMove* cam = nullptr;
    engine::ScrollView* scroll = nullptr;

    // A fresh map each time.
    void open(int lastLevel) {
        // Assigning here destroys the world of an earlier open(), so w, cam and scroll from that
        // call dangle until they are set again below.
        made = std::make_unique<engine::World>();
        engine::World& world = *made;
        w = made.get();
        world.makeCurrent();
        world.setPrefs(store.get());
        // Written before the step below, because the map takes its opening height from the saved
        // level. The store is shared by all calls, so the previous level is overwritten.
        engine::Prefs::setInt(SavedKeys::LastLevel, lastLevel);
        Resolution::screenPercentScale = 1;
        auto* map = world.createObject("CreateButton")->addComponent<CreateButton>();
        for (float y : {-2.0f, 40.0f, 120.0f}) {
            engine::GameObject* b = world.createObject("level");
            b->setPosition({0, y, 0});
            map->listMap.emplace_back(b->addComponent<Map>());
        }
        scroll = world.createObject("ScrollMap")->addComponent<engine::ScrollView>();
        scroll->content = {{0, 5520}, {600, 11040}};
        cam = world.createObject("Main Camera")->addComponent<CameraMove>();
        cam->container = scroll;
        world.step();
    }
};

}  // namespace

TEST_F(MapCamera, TheMapOpensOnTheLastLevelWithinTheCameraRange) {
    struct Case {
        int lastLevel;
        float height;
    };
    // Below the zero line, inside the range, above it, and an index past the buttons.
    for (const Case c : {Case{0, 0}, Case{1, 40}, Case{2, 95}, Case{7, 95}}) {
        SCOPED_TRACE(c.lastLevel);
        open(c.lastLevel);
        EXPECT_NEAR(cam->height(), c.height, 1e-3);
        EXPECT_NEAR(w->service<engine::Camera>().position.y, c.height, 1e-3);
        // Content moves down as the camera rises. With distance about 0.00924, height 40 is some
        // 4329 content units, so the position is 5520 - 4329 = 1191.
        EXPECT_NEAR(scroll->position(), 5520 - c.height / cam->distance, 1e-2);
        EXPECT_FALSE(CameraMove::isMoving);
    }
}

TEST_F(MapCamera, CameraHeightAndContentPositionMapBothWays) {
    open(0);
    EXPECT_FLOAT_EQ(cam->distance, 102.0f / 11040.0f);
    for (float h : {0.0f, 12.5f, 95.0f}) EXPECT_NEAR(cam->HeightFor(cam->ContentFor(h)), h, 1e-3);
    // The scroll view's rest range is the camera's range.
    EXPECT_NEAR(cam->HeightFor(scroll->restHigh()), 0, 1e-3);
    EXPECT_NEAR(cam->HeightFor(scroll->restLow()), 95, 1e-2);

    // No world step follows, so the camera has to take up the new position during setPosition
    // itself.
    scroll->setPosition(cam->ContentFor(30));
    EXPECT_NEAR(cam->height(), 30, 1e-3);
}

TEST_F(MapCamera, MovingMoreThanTwoTenthsSincePressIsADrag) {
    open(1);
    engine::World& world = *w;
    auto& input = world.service<engine::Input>();
    input.queueMouseButton(true, {10, 10});
    world.step();
    // Movement is measured from height 40, where the press happened. Exactly 0.2 is not yet a
    // drag, and the last entry shows that the flag holds: coming back to 0.1 does not clear it.
    for (const auto& [moved, dragging] : {std::pair{0.15f, false}, {0.2f, false}, {0.25f, true}, {0.1f, true}}) {
        scroll->setPosition(cam->ContentFor(40 + moved));
        EXPECT_EQ(CameraMove::isMoving, dragging) << moved;
    }
    // A new press starts over.
    input.queueMouseButton(false, {10, 10});
    // Release and press get a step of their own, so that the second press is seen as a new one.
    world.step();
    input.queueMouseButton(true, {10, 10});
    world.step();
    EXPECT_FALSE(CameraMove::isMoving);
}

// The factor is width / height over 480 / 854: 600 x 800 gives 0.75 / 0.56206 = 1.334375. The
// expected height follows the factor in a straight line, about 0.3 units for 0.1 of factor.
TEST(ResolutionTest, ScalesAndPlacesByTheScreensShareOfTheReferenceWidth) {
    struct Case {
        int w, h;
        float p, y;
    };
    // The reference 480 x 854, then 3 : 4 (600 x 800), 9 : 19.5 and the 3 : 5 reference screen.
    for (const Case c : {Case{480, 854, 1.0f, -0.25015f}, Case{600, 800, 1.334375f, 0.752774f},
                         Case{1080, 2340, 0.821154f, -0.786581f}, Case{480, 800, 1.0675f, -0.047690f}}) {
        SCOPED_TRACE(c.w);
        engine::World world;
        auto& screen = world.service<engine::Camera>();
        screen.screenWidth = c.w;
        screen.screenHeight = c.h;
        engine::GameObject* o = world.createObject("MapRoot");
        o->localScale = {2, 3, 4};
        o->setPosition({1, 1, 1});
        auto* r = o->addComponent<Resolution>();
        world.step();
        EXPECT_NEAR(r->percentScale, c.p, 1e-4);
        EXPECT_NEAR(Resolution::screenPercentScale, c.p, 1e-4);
        EXPECT_NEAR(o->localScale().x, 2 * c.p, 1e-4);
        EXPECT_NEAR(o->localScale().y, 3 * c.p, 1e-4);
        // The depth scale of 4 is replaced by 1, while x and y are multiplied by the factor.
        EXPECT_EQ(o->localScale().z, 1);
        EXPECT_NEAR(o->position().x, 0, 1e-6);
        EXPECT_NEAR(o->position().y, c.y, 1e-4);
        EXPECT_NEAR(o->position().z, 0, 1e-6);
    }
    Resolution::screenPercentScale = 1;
}
