/*
 * Checks the booster bar's three jobs: loading stock and balance, showing each count as a label or
 * a plus badge, and handing a chosen booster to the play. BoosterBar wires a lone bar by hand and
 * refreshes it through GameplayController::NumberOfPower, while BoosterBarInPlay uses the full
 * play scene. Both put an in-memory store under the world, which the tests fill and read back
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/kv_store.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/store_manager.hpp"
#include "tests/game/play/play_scene.hpp"

using namespace game;

namespace {

using engine::GameObject;

// Listed as the first base of both fixtures, so the store is built before the world and destroyed
// after it. The world is given only a raw pointer.
struct OwnPrefs {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
};

// The bar on its own, beside a controller that only refreshes its labels.
struct BoosterBar : OwnPrefs, ::testing::Test {
    engine::World world;

    BoosterBar() { world.setPrefs(store.get()); }

    // The bar reads its stock while addComponent runs, before the labels and badges below are
    // assigned. A test that wants saved counts must write them to the store before calling this.
    SupportBubbleController* makeBar() {
        auto* bar = world.createObject("SupportBubbleController")->addComponent<SupportBubbleController>();
        auto label = [this](const char* name) { return world.createObject(name)->addComponent<engine::TextLabel>(); };
        bar->text1 = label("text1");
        bar->text2 = label("text2");
        bar->textRow = label("textRow");
        bar->text3 = label("text3");
        bar->text4 = label("text4");
        bar->plus1 = world.createObject("plus1");
        bar->plus2 = world.createObject("plus2");
        bar->plusRow = world.createObject("plusRow");
        bar->plus3 = world.createObject("plus3");
        bar->plus4 = world.createObject("plus4");
        return bar;
    }
};

// The bar in a playing game scene.
struct BoosterBarInPlay : OwnPrefs, play_test::PlayScene {
    // The play scene base is already constructed when this body runs, so the store serves what is
    // read and written from here on.
    BoosterBarInPlay() { world.setPrefs(store.get()); }
};

}  // namespace

TEST_F(BoosterBar, ReadsTheStockAndTheBalanceWhenMade) {
    world.createObject("Store")->addComponent<StoreManager>();
    store->setInt("gold", 130);
    store->setInt("NumberRainbow", 3);
    store->setInt("NumberColumn", 1);
    store->setInt("NumberRow", 7);
    store->setInt("NumberHammer", 2);

    SupportBubbleController* bar = makeBar();
    EXPECT_EQ(SupportBubbleController::supportButton.get(), bar);
    EXPECT_EQ(bar->CurrentMoney, 130);
    EXPECT_EQ(bar->NumberRainbow, 3);
    EXPECT_EQ(bar->NumberColumn, 1);
    EXPECT_EQ(bar->NumberRow, 7);
    EXPECT_EQ(bar->NumberHammer, 2);
    // Nothing was stored for fire, and a missing count reads as 0.
    EXPECT_EQ(bar->NumberFire, 0);
    EXPECT_EQ(bar->indexItem, 0);

    world.destroy(bar->gameObject());
    world.step();
    EXPECT_FALSE(SupportBubbleController::supportButton);
}

TEST_F(BoosterBar, EachLabelShowsItsCountOrThePlusBadge) {
    SupportBubbleController* bar = makeBar();
    auto* gc = world.createObject("GameplayController")->addComponent<GameplayController>();
    // Pointers to members let one loop set and check five boosters that live in separately named
    // fields.
    struct Slot {
        const char* booster;
        int SupportBubbleController::*count;
        engine::Ref<engine::TextLabel> SupportBubbleController::*label;
        engine::ObjectRef SupportBubbleController::*plus;
        int value;
        const char* shown;  // null: label hidden, badge shown
    };
    // Zero and the negative count must show the badge, and 1, 12 and 1234 their plain digits. The
    // values all differ, so a label wired to the wrong count would fail.
    const Slot slots[] = {
        {"rainbow", &SupportBubbleController::NumberRainbow, &SupportBubbleController::text1,
         &SupportBubbleController::plus1, 0, nullptr},
        {"column", &SupportBubbleController::NumberColumn, &SupportBubbleController::text2,
         &SupportBubbleController::plus2, -2, nullptr},
        {"row", &SupportBubbleController::NumberRow, &SupportBubbleController::textRow,
         &SupportBubbleController::plusRow, 1, "1"},
        {"hammer", &SupportBubbleController::NumberHammer, &SupportBubbleController::text3,
         &SupportBubbleController::plus3, 12, "12"},
        {"fire", &SupportBubbleController::NumberFire, &SupportBubbleController::text4,
         &SupportBubbleController::plus4, 1234, "1234"},
    };
    for (const Slot& s : slots) bar->*s.count = s.value;
    gc->NumberOfPower();
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.booster);
        const engine::TextLabel& label = *(bar->*s.label);
        EXPECT_EQ(label.gameObject()->activeSelf(), s.shown != nullptr);
        EXPECT_EQ((bar->*s.plus)->activeSelf(), s.shown == nullptr);
        if (s.shown) {
            EXPECT_EQ(label.text, s.shown);
        }
    }

    // One rainbow bought: the label comes back and the badge goes.
    bar->NumberRainbow = 1;
    gc->NumberOfPower();
    EXPECT_TRUE(bar->text1->gameObject()->activeSelf());
    EXPECT_EQ(bar->text1->text, "1");
    EXPECT_FALSE(bar->plus1->activeSelf());
}

TEST_F(BoosterBarInPlay, ChoosePowerHandsTheChoiceToThePlay) {
    startPlay();
    bar->NumberRow = 1;
    gc->_loadedBubble->SetBubbleColor(2, false);
    // This 2 is a booster number, unlike the colour 2 set above. Only the row booster was given
    // stock, so the loaded bubble keeps its colour and no sound is played.
    bar->ChoosePower(2);
    EXPECT_EQ(gc->_loadedBubble->ID, 2);
    EXPECT_EQ(soundCount("UseItem"), 0);

    // Booster 4 is the row: the loaded bubble becomes ID 64 and the count goes from 1 to 0, in the
    // bar and in the store. The fallback of -1 tells a saved 0 from a missing key.
    bar->ChoosePower(4);
    EXPECT_EQ(gc->_loadedBubble->ID, 64);
    EXPECT_EQ(bar->NumberRow, 0);
    EXPECT_EQ(store->getInt("NumberRow", -1), 0);
}

TEST_F(BoosterBarInPlay, RunFastSkipsTheOpeningOnlyOnceTheBoardHasLoaded) {
    // Set on the template, because the board in play only appears during the steps that follow.
    boardTemplate->getComponent<play_test::FakeBoard>()->done = false;
    steps(3);
    ASSERT_TRUE(board());
    bar->RunFast();
    EXPECT_FALSE(gc->runNextPhase);

    board()->done = true;
    bar->RunFast();
    EXPECT_TRUE(gc->runNextPhase);
}
