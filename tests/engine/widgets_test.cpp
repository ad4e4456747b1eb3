/*
 * Sends mouse presses and releases through a live World's Input service and counts listener calls,
 * to settle when a Button counts as clicked. The fixture queues the press, steps, queues the
 * release and steps again, so the two reach the widgets in separate frames. Later tests cover
 * overlapping widgets, switched-off ones, a button destroyed by its own listener, and a Toggle's
 * change handlers.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/widgets.hpp"

using namespace engine;

namespace {

struct UiFixture : ::testing::Test {
    World world;
    Input& input = world.service<Input>();
    Camera& camera = world.service<Camera>();

    // The listener keeps the raw `clicks` pointer, so the counter must outlive every press sent to
    // the button.
    Button* button(const char* name, Vec3 at, int* clicks, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->setPosition(at);
        auto* b = o->addComponent<Button>();
        b->size = {1, 1};
        b->addListener([clicks] { ++*clicks; });
        return b;
    }

    void pressAndRelease(Vec2 down, Vec2 up) {
        input.queueMouseButton(true, camera.worldToScreen(down));
        world.step();
        input.queueMouseButton(false, camera.worldToScreen(up));
        world.step();
    }
};

}  // namespace

TEST_F(UiFixture, AClickIsAPressAndAReleaseOnTheSameButton) {
    int clicks = 0;
    button("btn_Resume", {0, 0, 0}, &clicks);
    pressAndRelease({0.2f, 0.2f}, {0.1f, -0.3f});
    EXPECT_EQ(clicks, 1);
    pressAndRelease({0.2f, 0.2f}, {2, 2});  // dragged off before letting go
    pressAndRelease({2, 2}, {0, 0});        // pressed elsewhere
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, TheTopmostWidgetTakesThePressAndBlockersSwallowIt) {
    int back = 0, front = 0;
    button("back", {0, 0, 0}, &back);
    Button* f = button("front", {0, 0, -1}, &front);
    pressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    // The smaller z wins: -1 beat 0 above. With `front` hidden, the overlay at -2 is still nearer
    // than `back`, so it takes the press although it has no listener.
    f->gameObject()->setActive(false);
    GameObject* overlay = world.createObject("Overlay");
    overlay->setPosition({0, 0, -2});
    overlay->addComponent<InputBlocker>()->size = {6, 10};
    pressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(back, 0);
    overlay->setActive(false);
    pressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(back, 1);
}

TEST_F(UiFixture, SwitchedOffButtonsAndBlockedGroupsTakeNoClicks) {
    int clicks = 0;
    GameObject* panel = world.createObject("Panel");
    auto* group = panel->addComponent<CanvasGroup>();
    Button* b = button("btn_Pause", {0, 0, 0}, &clicks, panel);
    b->interactable = false;
    pressAndRelease({0, 0}, {0, 0});
    b->interactable = true;
    // The two obstacles are tried one at a time, first the button's own flag, then the group's, so
    // neither can hide a failure of the other.
    group->blocksInput = false;
    pressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 0);
    group->blocksInput = true;
    pressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, AHandlerMayDestroyItsOwnButton) {
    int clicks = 0;
    Button* b = button("btn_Close", {0, 0, 0}, &clicks);
    GameObject* o = b->gameObject();
    b->addListener([this, o] { world.destroy(o); });
    pressAndRelease({0, 0}, {0, 0});
    world.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.find("btn_Close"), nullptr);
    pressAndRelease({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(Toggle, HandlersRunOnlyOnAChange) {
    World world;
    auto* t = world.createObject("MusicToggle")->addComponent<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.push_back([&](bool on) { seen.push_back(on); });
    // This first call changes nothing, as the toggle starts on. The next reports false, the third
    // turns it on silently, and the click turns it off and reports false again.
    t->setIsOn(true);
    t->setIsOn(false);
    t->setIsOn(true, false);
    t->click();
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));  // the silent set is not heard
    EXPECT_FALSE(t->isOn());
}
