/*
 * Checks the boosters of the play scene: those that change the loaded bubble, the aim extension,
 * the hammer dragged onto the board, and the meter that fills with pops and grants a power shot.
 * BoosterScene adds to the shared play scene what these need, namely stock counters with labels, a
 * shop panel, a hammer template, a board that can find bubbles by position, and a store to check
 * what was saved. Most tests finish the opening with startPlay(), set a stock, then use gc->Power,
 * the hammer gesture or runFillAmount. Stock, saved value, sounds and bubble state are read
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/clip.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/store/kv_store.hpp"
#include "engine/store/prefs.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/shop/cart_controller.hpp"
#include "tests/game/play/play_scene.hpp"

using namespace game;

namespace {

using engine::GameObject;
using engine::Vec3;

// Like the real board: finds the bubble under a point and notes it as the one under the
// hammer; it also keeps what the hammer asks of it.
class HammerBoard : public engine::ComponentOf<HammerBoard, play_test::FakeBoard> {
public:
    // Set when a bubble is handed over to be set off, which is how the tests tell that from a pop
    // or a drop.
    engine::Ref<Bubble> lastFlying;
    int dropRequests = 0;

    // Counts only the calls that ask for a check, so a call with false leaves the number alone.
    void isNeedUpdateDrop(bool checkNeed) override {
        if (checkNeed) ++dropRequests;
    }
    void RemoveBubble(engine::Ref<Bubble> b) override { std::erase(bubbles, b); }
    void GetLastFlyingBubble(engine::Ref<Bubble> b) override { lastFlying = b; }
    // A hit is reported in two ways: the return value, and pencilBubble on the controller. The
    // first listed bubble strictly within 0.38 across and 0.3 up or down wins, and empty
    // references are skipped. A miss leaves pencilBubble as it was.
    bool MeetAnyBubble(Vec3 pos, bool, engine::Ref<Bubble>) override {
        for (const engine::Ref<Bubble>& b : bubbles) {
            if (!b) continue;
            const Vec3 at = b->gameObject()->position();
            if (std::fabs(at.x - pos.x) < 0.38f && std::fabs(at.y - pos.y) < 0.3f) {
                GameplayController::Instance->pencilBubble = b;
                return true;
            }
        }
        return false;
    }
};

// Saved progress of its own, made before the scene and gone after it.
struct OwnPrefs {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
};

// OwnPrefs has to stay the first base. Bases are built in order and destroyed in reverse, so the
// store that the world is given in the constructor exists before the scene and outlives it.
struct BoosterScene : OwnPrefs, play_test::PlayScene {
    static constexpr Vec3 kHammerButton{1.5f, -3.7f, 0};
    static constexpr Vec3 kTarget{0.5f, 2, 0};

    CartController* cart = nullptr;
    BubblePrefabManager* prefabs = nullptr;

    // Runs before any world step, so the board template, the stocks and the shop are in place when
    // the scene starts up. Every stock begins at 0, and a test sets the ones it needs.
    BoosterScene() {
        world.setPrefs(store.get());
        bar->NumberRainbow = bar->NumberColumn = bar->NumberRow = bar->NumberHammer = bar->NumberFire = 0;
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

        cart = world.createObject("Shop")->addComponent<CartController>();
        cart->ShopPanel = world.createObject("ShopPanel");
        world.createObject("ShopWindow", cart->ShopPanel.get());
        // Closed at the start, so that an active panel later proves that the shop was opened.
        cart->ShopPanel->setActive(false);

        GameObject* hammer = world.createTemplate("Hammer");
        hammer->addComponent<engine::SpriteRenderer>()->sprite = "hammer";
        // A missed hammer plays this clip by name while it flies back, so the name has to match
        // the one the hammer tests ask for.
        hammer->addComponent<engine::ClipPlayer>()->addClip(engine::ClipBuilder("PencilOpacity", 0.5f).build());
        prefabs = world.createObject("Prefabs")->addComponent<BubblePrefabManager>();
        prefabs->HammerBubblePrefabs = hammer;
        prefabs->iceBreak = "ice-cracked";

        GameObject* board = world.createTemplate("HammerBoard");
        board->addComponent<HammerBoard>();
        board->addComponent<MovingQueue>();
        // This child has to be the first one, since the hammer is expected to hang under the
        // board's child 0.
        world.createObject("Bubbles", board);
        // Replaces the scene's usual board template. It must happen before the board is made, or
        // hammerBoard() would return null.
        gc->ModeClassicPrefabs = board;

        help->HelpPencil = hidden("HelpPencil");
        gc->imaSkillOn = world.createObject("PowerMeter")->addComponent<engine::Image>();
        gc->imaSkillOn->fillAmount = 0;
        // The time between a hammer blow and the new look at the shooter colours; the ice test
        // reads the loaded bubble on both sides of it.
        gc->delayPencil = 0.5f;
    }

    engine::Ref<engine::TextLabel> label(const char* name) {
        return world.createObject(name)->addComponent<engine::TextLabel>();
    }
    HammerBoard* hammerBoard() const { return dynamic_cast<HammerBoard*>(gc->_board.get()); }
    // Gives -1 for a key that was never written, which keeps it apart from a saved stock of 0.
    int saved(const char* key) const { return store->getInt(key, -1); }
    // Dereferences without a check, so a bubble must be loaded; call it after startPlay().
    Bubble& loaded() const { return *gc->_loadedBubble; }
    // Compares by identity, so a bubble of the same colour in the same place does not count.
    bool onBoard(const Bubble* b) const {
        for (const engine::Ref<Bubble>& r : board()->bubbles) {
            if (r.get() == b) return true;
        }
        return false;
    }
    // Grid cell and world position are set independently. By default bubbles share the cell of
    // column 3, row -2 wherever they are placed, and the test of two bubbles in one cell relies on
    // that.
    Bubble* boardBubbleAt(int id, Vec3 at, int column = 3, int row = -2) {
        Bubble* b = addBoardBubble(id, row);
        b->_positionX = column;
        b->gameObject()->setPosition(at);
        return b;
    }
    // Links both ways, so that a test can see from the neighbour's side whether removing a bubble
    // cleared the link.
    static void linkBubbles(Bubble* a, Bubble* b) {
        a->linkedBubble.emplace_back(b);
        b->linkedBubble.emplace_back(a);
    }
    // The whole gesture: take the hammer from its button, move it to the point and let go there.
    void hammerOnto(Vec3 at) {
        press(kHammerButton);
        drag(at);
        release(at);
    }
};

struct Boosters : BoosterScene {};
struct Hammer : BoosterScene {};
struct PowerMeter : BoosterScene {};

}  // namespace

TEST_F(Boosters, EachBubbleBoosterTurnsTheLoadedBubbleAndSpendsOne) {
    struct Case {
        int power;
        // A pointer to member, so one loop can set and read a different counter of the bar for
        // each booster.
        int SupportBubbleController::*stock;
        const char* key;
        int becomes;
        int dotPicture;
        bool afterAMoment;  // rainbow and fire change after 0.1 s, with aiming off meanwhile
    };
    const Case cases[] = {
        {0, &SupportBubbleController::NumberRainbow, "NumberRainbow", 53, 8, true},
        {3, &SupportBubbleController::NumberFire, "NumberFire", 62, 7, true},
        {4, &SupportBubbleController::NumberRow, "NumberRow", 64, 6, false},
        {6, &SupportBubbleController::NumberColumn, "NumberColumn", 65, 5, false},
    };
    startPlay();
    int sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        // Back to a plain bubble for each case, because the special one left by the case before
        // would make the next booster be refused.
        loaded().SetBubbleColor(2, false);
        bar->*c.stock = 1;
        gc->Power(c.power);
        // The sound count runs on through the cases, so it is compared with a running total.
        EXPECT_EQ(soundCount("UseItem"), ++sounds);
        EXPECT_EQ(bar->*c.stock, 0);
        EXPECT_EQ(saved(c.key), 0);
        if (c.afterAMoment) {
            // The stock is already spent here while the bubble still has its old colour; the
            // change follows within the 0.15 s below.
            EXPECT_EQ(loaded().ID, 2);
            EXPECT_FALSE(gc->_canPower);
            EXPECT_FALSE(aimArea->gameObject()->activeSelf());
            seconds(0.15f);
            EXPECT_TRUE(gc->_canPower);
            EXPECT_TRUE(aimArea->gameObject()->activeSelf());
        }
        EXPECT_EQ(loaded().ID, c.becomes);
        // The guide's picture number is a separate numbering from the bubble ID: ID 53 goes with
        // picture 8, for example.
        EXPECT_EQ(arrow->nid, c.dotPicture);
        EXPECT_FALSE(gc->isShoping);
    }
    // The bar shows the spent stock.
    EXPECT_FALSE(bar->text1->gameObject()->activeSelf());
    EXPECT_TRUE(bar->plus1->activeSelf());
}

TEST_F(Boosters, AnEmptyStockOpensTheShopAndPauses) {
    startPlay();
    // Choices 1 and 6 draw on the same stock, NumberColumn, so five choices cover four counters.
    for (int power : {0, 1, 3, 4, 6}) {
        SCOPED_TRACE(power);
        // The first case leaves the game paused with the shop open, so the flags and the panel are
        // reset before each choice.
        gc->isShoping = gc->GamePaused = false;
        cart->ShopPanel->setActive(false);
        loaded().SetBubbleColor(2, false);
        gc->Power(power);
        EXPECT_TRUE(gc->isShoping);
        EXPECT_TRUE(gc->GamePaused);
        EXPECT_TRUE(cart->ShopPanel->activeSelf());
        EXPECT_EQ(loaded().ID, 2);
        EXPECT_FALSE(gc->_arrowUpgrade);
    }
    EXPECT_EQ(bar->NumberFire, 0);
    // Nothing was spent, so nothing may have been written either. Reading a value would not show
    // that as clearly as the missing key does.
    EXPECT_FALSE(store->hasKey("NumberFire"));
}

TEST_F(Boosters, TheBoosterAlreadyLoadedIsRefusedAndSpendsNothing) {
    startPlay();
    bar->NumberRow = 2;
    loaded().SetBubbleColor(2, false);
    gc->Power(4);
    ASSERT_EQ(loaded().ID, 64);
    gc->Power(4);
    // One of the two was spent by the first call, and the refused second call took nothing.
    EXPECT_EQ(bar->NumberRow, 1);
    EXPECT_EQ(soundCount("UseItem"), 1);  // a special bubble in the launcher stops every booster at once

    // While the play-on decision is open the loaded special bubble does not stop a booster;
    // only its own kind does.
    gc->GameEnded = true;
    gc->Power(4);
    // The sound now plays because the call gets past the check on special bubbles; it is refused
    // later for loading the same kind again, so the stock stays at 1.
    EXPECT_EQ(soundCount("UseItem"), 2);
    EXPECT_EQ(bar->NumberRow, 1);
    EXPECT_EQ(loaded().ID, 64);
    EXPECT_FALSE(gc->isShoping);
}

TEST_F(Boosters, TheAimExtensionLastsTheGameAndIsTakenOnce) {
    startPlay();
    bar->NumberColumn = 2;
    gc->Power(1);
    EXPECT_TRUE(gc->_arrowUpgrade);
    // The aim extension has no counter of its own and is paid from NumberColumn, the stock that
    // choice 6 also uses.
    EXPECT_EQ(bar->NumberColumn, 1);
    EXPECT_EQ(saved("NumberColumn"), 1);
    EXPECT_EQ(bar->text2->text, "1");

    gc->Power(1);
    EXPECT_EQ(bar->NumberColumn, 1);
    EXPECT_FALSE(gc->isShoping);
    // Long enough for a delayed change such as that of rainbow or fire to have ended, which shows
    // that the extension is not on a short timer.
    seconds(0.6f);
    EXPECT_TRUE(gc->_arrowUpgrade);
}

TEST_F(Boosters, WithNoBubbleLoadedOnlyTheAimExtensionTakesEffect) {
    startPlay();
    bar->NumberRainbow = bar->NumberColumn = bar->NumberRow = bar->NumberFire = 1;
    gc->_loadedBubble = nullptr;
    for (int power : {0, 3, 4, 6}) gc->Power(power);
    // The calls are accepted far enough to play the sound, but without a bubble to change they
    // must neither spend stock nor switch aiming off.
    EXPECT_EQ(soundCount("UseItem"), 4);
    EXPECT_EQ(bar->NumberRainbow + bar->NumberColumn + bar->NumberRow + bar->NumberFire, 4);
    EXPECT_TRUE(gc->_canPower);
    EXPECT_FALSE(gc->isShoping);

    gc->Power(1);
    EXPECT_TRUE(gc->_arrowUpgrade);
    EXPECT_EQ(bar->NumberColumn, 0);
}

TEST_F(Boosters, NothingIsTakenBeforeTheOpeningEndsOrWithASpecialBubbleLoaded) {
    bar->NumberRow = 1;
    bar->NumberFire = 0;
    // Steps until the launcher has its bubble but the opening is still running. The limit of 600
    // frames keeps a scene that never loads one from looping forever.
    for (int i = 0; i < 600 && !gc->_loadedBubble; ++i) world.step();
    ASSERT_TRUE(gc->_loadedBubble);
    ASSERT_FALSE(gc->_canPower);
    gc->Power(4);
    // The fire stock is 0, so this call would open the shop if boosters were already allowed.
    gc->Power(3);  // not even the shop
    EXPECT_EQ(soundCount("UseItem"), 0);
    EXPECT_EQ(bar->NumberRow, 1);
    EXPECT_FALSE(gc->isShoping);

    startPlay();
    loaded().SetBubbleColor(53, false);
    gc->Power(4);
    gc->Power(3);
    EXPECT_EQ(soundCount("UseItem"), 0);
    EXPECT_EQ(loaded().ID, 53);
    EXPECT_FALSE(gc->isShoping);

    // Choice 2 is no booster.
    loaded().SetBubbleColor(2, false);
    // Refused without a sound, unlike a booster that is accepted and then finds nothing to do.
    gc->Power(2);
    EXPECT_EQ(soundCount("UseItem"), 0);
    EXPECT_EQ(loaded().ID, 2);
}

TEST_F(Hammer, IceCracksOnTheFirstBlowAndBreaksOnTheSecond) {
    startPlay();
    bar->NumberHammer = 2;
    Bubble* ice = boardBubbleAt(52, kTarget);
    // The look is a child object, and it must be the bubble's child 0, where the cracked picture
    // is expected after the blow.
    world.createObject("Look", ice->gameObject())->addComponent<engine::SpriteRenderer>()->sprite = "ice";
    // A colour missing from the board makes the later recolouring of the shooter visible.
    loaded().SetBubbleColor(4, false);  // no such colour on the board

    press(kHammerButton);
    ASSERT_TRUE(gc->_usingPencil);
    ASSERT_TRUE(gc->pencil);
    EXPECT_EQ(gc->pencil->parent(), board()->gameObject()->child(0));
    EXPECT_TRUE(help->HelpPencil->activeSelf());
    drag(kTarget);
    // The hammer follows the pointer in x and y but is held at depth -8.
    EXPECT_EQ(gc->pencil->position(), (Vec3{kTarget.x, kTarget.y, -8}));
    EXPECT_TRUE(gc->isMeet);
    release(kTarget);

    EXPECT_EQ(soundCount("Break"), 1);
    EXPECT_EQ(ice->gameObject()->child(0)->getComponent<engine::SpriteRenderer>()->sprite, "ice-cracked");
    EXPECT_TRUE(ice->isIceBreak);
    EXPECT_TRUE(onBoard(ice));
    EXPECT_FALSE(ice->isKilled);
    EXPECT_TRUE(ice->isNotScore);
    // The first blow costs a hammer although the ice is still on the board.
    EXPECT_EQ(bar->NumberHammer, 1);
    EXPECT_EQ(saved("NumberHammer"), 1);
    EXPECT_EQ(gm().ComboCount, 1);
    EXPECT_EQ(hammerBoard()->dropRequests, 1);
    EXPECT_FALSE(gc->_usingPencil);
    EXPECT_FALSE(gc->isMeet);
    EXPECT_FALSE(gc->pencilBubble);
    EXPECT_FALSE(help->HelpPencil->activeSelf());
    EXPECT_FALSE(gc->pencil);

    // The shooter colours are looked at again once the blow has settled.
    seconds(0.5f);
    // Still unchanged after 0.5 s; the colour is taken from the board somewhere in the next 0.2 s.
    EXPECT_EQ(loaded().ID, 4);
    seconds(0.2f);
    EXPECT_EQ(loaded().ID, board()->color);

    // The same bubble is hit again. Since isIceBreak is now set, this blow removes it.
    hammerOnto(kTarget);
    EXPECT_TRUE(ice->isKilled);
    EXPECT_FALSE(onBoard(ice));
    EXPECT_EQ(bar->NumberHammer, 0);
    EXPECT_EQ(saved("NumberHammer"), 0);
    EXPECT_FALSE(bar->text3->gameObject()->activeSelf());
    EXPECT_TRUE(bar->plus3->activeSelf());
}

TEST_F(Hammer, TheBlowDependsOnWhatItHits) {
    // SetOff hands the bubble to the board as the last flying one and leaves it listed, Dropped
    // marks it and takes it off the board, and Popped kills it at once.
    enum class Outcome { SetOff, Dropped, Popped };
    struct Case {
        int id;
        Outcome outcome;
    };
    const Case cases[] = {
        {62, Outcome::SetOff}, {64, Outcome::SetOff}, {66, Outcome::SetOff},
        {50, Outcome::Dropped}, {3, Outcome::Popped}, {58, Outcome::Popped},
    };
    startPlay();
    bar->NumberHammer = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptying the list keeps bubbles from earlier cases out of reach, since the board finds
        // only listed ones.
        board()->bubbles.clear();
        hammerBoard()->lastFlying = nullptr;
        Bubble* hit = boardBubbleAt(c.id, kTarget);
        // The neighbour is 1.0 to the right of the target, beyond the 0.38 reach, so the hammer
        // cannot hit it by mistake.
        linkBubbles(hit, boardBubbleAt(1, {1.5f, 2, 0}, 4, -2));
        hammerOnto(kTarget);

        EXPECT_TRUE(hit->isNotScore);
        EXPECT_EQ(hit->dieDelayCount, 1);
        switch (c.outcome) {
            case Outcome::SetOff:
                EXPECT_EQ(hammerBoard()->lastFlying.get(), hit);
                EXPECT_TRUE(onBoard(hit));
                EXPECT_FALSE(hit->markedToKill);
                break;
            case Outcome::Dropped:
                EXPECT_TRUE(hit->markedToKill);
                EXPECT_FALSE(hit->isKilled);
                EXPECT_FALSE(onBoard(hit));
                // With the hit bubble removed, entry 0 is the neighbour, and its link back must be
                // gone too.
                EXPECT_TRUE(board()->bubbles[0]->linkedBubble.empty());
                break;
            case Outcome::Popped:
                EXPECT_TRUE(hit->isKilled);
                EXPECT_FALSE(onBoard(hit));
                EXPECT_TRUE(board()->bubbles[0]->linkedBubble.empty());
                break;
        }
    }
    // Six cases, one hammer each: 10 - 6 = 4.
    EXPECT_EQ(bar->NumberHammer, 4);
}

TEST_F(Hammer, TheLastBubbleOfTheCellIsTheOneBroken) {
    startPlay();
    bar->NumberHammer = 1;
    Bubble* under = boardBubbleAt(2, kTarget);
    // At 0.4 across and 0.5 up it is out of the hammer's reach, so only the lower bubble is
    // touched. That the other one breaks shows that the choice is made by cell and list order.
    Bubble* onTop = boardBubbleAt(2, {0.9f, 2.5f, 0});  // same cell, listed later
    hammerOnto(kTarget);
    EXPECT_TRUE(onTop->isKilled);
    EXPECT_FALSE(under->isKilled);
    EXPECT_TRUE(onBoard(under));
}

TEST_F(Hammer, AMissFliesBackAndSpendsNothing) {
    struct Case {
        const char* what;
        int id;  // 0: no bubble under the hammer
        bool popping;
    };
    const Case cases[] = {
        {"nothing", 0, false},
        {"captive", 55, false},
        {"right part", 56, false},
        {"bottom part", 57, false},
        {"bubble already popping", 2, true},
    };
    startPlay();
    bar->NumberHammer = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board()->bubbles.clear();
        Bubble* b = c.id ? boardBubbleAt(c.id, kTarget) : nullptr;
        // A bubble that is already dying must not be hit a second time, so this case counts as a
        // miss although the hammer touches it.
        if (b) b->isKilled = c.popping;

        hammerOnto(kTarget);
        EXPECT_EQ(soundCount("Break"), 0);
        EXPECT_EQ(bar->NumberHammer, 3);
        EXPECT_FALSE(gc->_usingPencil);
        EXPECT_FALSE(gc->isMeet);
        EXPECT_FALSE(gc->pencilBubble);
        EXPECT_FALSE(help->HelpPencil->activeSelf());
        EXPECT_TRUE(!b || onBoard(b));

        ASSERT_TRUE(gc->pencil);
        // After a miss the hammer lives on for its flight back, whereas a blow that lands removes
        // it on release.
        EXPECT_TRUE(gc->pencil->getComponent<engine::ClipPlayer>()->isPlaying("PencilOpacity"));
        // Enough time for the whole flight, so the position read next is the place where it ends.
        seconds(1.7f);
        const Vec3 at = gc->pencil->position();
        EXPECT_NEAR(at.x, kHammerButton.x, 1e-4f);
        EXPECT_NEAR(at.y, kHammerButton.y, 1e-4f);
    }
    // Covers all the cases together: not one of the misses wrote the stock.
    EXPECT_FALSE(store->hasKey("NumberHammer"));
}

TEST_F(Hammer, WithoutAHammerTheShopOpens) {
    startPlay();
    // The stock is 0 from the constructor, so pressing the button alone must open the shop and
    // create no hammer.
    press(kHammerButton);
    EXPECT_FALSE(gc->_usingPencil);
    EXPECT_FALSE(gc->pencil);
    EXPECT_TRUE(gc->isShoping);
    EXPECT_TRUE(gc->GamePaused);
    EXPECT_TRUE(cart->ShopPanel->activeSelf());
}

TEST_F(PowerMeter, AFullMeterMakesOnePowerShotAndTheSurplusIsLost) {
    startPlay();
    loaded().SetBubbleColor(2, false);
    // A full meter is 55 pops, and the 70 calls arrive before any frame has run, so the whole
    // surplus is waiting when the fill begins.
    for (int i = 0; i < 70; ++i) gc->runFillAmount();  // 15 pops more than a full meter
    EXPECT_TRUE(gc->checkRunDrop);
    seconds(3);
    EXPECT_EQ(soundCount("PowerFull"), 1);
    EXPECT_EQ(loaded().ID, 66);
    EXPECT_EQ(arrow->nid, 9);
    EXPECT_EQ(gc->imaSkillOn->fillAmount, 0);
    // The 15 pops beyond the full meter are dropped, not carried over into the next fill.
    EXPECT_EQ(gc->bubbleDrop, 0);
    EXPECT_FALSE(gc->checkRunDrop);

    // The meter starts again from empty.
    gc->runFillAmount();
    seconds(0.2f);
    // One pop is 1/55 = 0.0182 of the meter. The fill moves in steps of 0.008 until it gets there,
    // so it takes three steps and ends at 0.024.
    EXPECT_NEAR(gc->imaSkillOn->fillAmount, 3 * 0.008f, 1e-5f);
}

TEST_F(PowerMeter, PopsDuringTheFillAddToIt) {
    startPlay();
    loaded().SetBubbleColor(2, false);
    for (int i = 0; i < 5; ++i) gc->runFillAmount();
    // A few frames let the first fill start, so the next five pops arrive while it is running.
    steps(3);
    for (int i = 0; i < 5; ++i) gc->runFillAmount();
    seconds(1);
    // Ten pops are 10/55 of the meter, filled in whole steps.
    EXPECT_NEAR(gc->imaSkillOn->fillAmount, 23 * 0.008f, 1e-4f);
    EXPECT_EQ(soundCount("PowerFull"), 0);
    EXPECT_EQ(loaded().ID, 2);
    EXPECT_FALSE(gc->checkRunDrop);
}
