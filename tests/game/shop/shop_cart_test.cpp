/*
 * Checks the shop: buying boosters, coin rewards, and where closing the shop or the coin popup
 * leads. The balance in the store changes at once, while a coin label catches up in small timed
 * steps, so tests read gold() for the truth and follow() for the labels shown on the way. Which
 * label counts and which screen comes back depend on the open scene and on flags of the play
 * controller and the booster bar, so a test sets these before it opens the shop. The three suite
 * names are aliases of one fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/shop/shop_scene.hpp"

using namespace game;

namespace shop_test {
namespace {

using ShopPurchase = ShopWorld;
using ShopClose = ShopWorld;
using ShopCoinPopup = ShopWorld;

// One purchase: the balance before it, the item's index and store key, and what must follow. A
// refused purchase lists just the unchanged label.
struct PurchaseCase {
    int balance;
    int item;
    const char* key;
    bool bought;
    std::vector<std::string> countDown;  // the shop's coin label after the purchase
    bool windowPlaysPopupOut;
};

TEST_F(ShopPurchase, PaysThePriceAddsOneAndCountsTheLabelDown) {
    const PurchaseCase cases[] = {
        {99, 0, "NumberRainbow", false, {"99"}, false},
        {100, 0, "NumberRainbow", true, Steps(100, 0, -5), false},
        {130, 4, "NumberRow", false, {"130"}, false},
        {130, 2, "NumberHammer", true, Steps(130, 80, -5), false},
        {119, 1, "NumberColumn", false, {"119"}, true},
        {120, 1, "NumberColumn", true, Steps(120, 0, -5), false},
        {1250, 3, "NumberFire", true,
         {"1,245", "1,240", "1,235", "1,230", "1,225", "1,220", "1,215", "1,210", "1,205", "1,200",
          "1,195", "1,190", "1,185", "1,180", "1,175", "1,170", "1,165", "1,160", "1,155", "1,150"},
         false},
    };
    // Indexed by item number, so the order has to match what BuyItem expects: rainbow, column,
    // hammer, fire, row.
    const int prices[] = {CartController::RAIN_COST, CartController::COLUMN_COST, CartController::HAMMER_COST,
                          CartController::BOOM_COST, CartController::ROW_COST};
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " coins, item " + std::to_string(c.item));
        store->setInt("gold", c.balance);
        // Starts at 2 so that a purchase shows as 3 and a refusal as 2, neither of which could be
        // mistaken for a missing key.
        store->setInt(c.key, 2);
        cart().Shop();
        // Shop() writes the whole balance at once, with a comma from 1,000 up.
        EXPECT_EQ(cart().money_txt->text, c.balance >= 1000 ? "1,250" : std::to_string(c.balance));
        // Reading the count also resets it, so this drops earlier sounds and the check below sees
        // only those of the purchase.
        played("CoinSound");

        cart().BuyItem(c.item);
        // Of the refused purchases here, only the column shot one makes the window play its
        // closing clip.
        EXPECT_EQ(clipOf(window()) == "PopupOut", c.windowPlaysPopupOut);
        const std::vector<std::string> labels = follow(cart().money_txt, 2.0f);

        // A balance equal to the price is enough: 100 coins buy the rainbow and leave 0.
        EXPECT_EQ(gold(), c.bought ? c.balance - prices[c.item] : c.balance);
        EXPECT_EQ(store->getInt(c.key, -1), c.bought ? 3 : 2);
        EXPECT_EQ(labels, c.countDown);
        // One sound for each step of the label, so a price of 100 in steps of 5 gives 20.
        EXPECT_EQ(played("CoinSound"), c.bought ? static_cast<int>(c.countDown.size()) : 0);
    }
}

TEST_F(ShopPurchase, CountLabelShowsTheNewCount) {
    store->setInt("gold", 500);
    store->setInt("NumberHammer", 4);
    cart().Shop();
    EXPECT_EQ(cart().num_hammer->text, "4");
    // Both the label and the cart's own copy of the count have to follow, without the shop being
    // opened again.
    cart().BuyItem(2);
    EXPECT_EQ(cart().num_hammer->text, "5");
    EXPECT_EQ(cart()._numHammer, 5);
}

TEST_F(ShopPurchase, SecondPurchaseStopsTheFirstCountDown) {
    store->setInt("gold", 300);
    cart().Shop();
    cart().BuyItem(0);
    // Stops partway through the first count, which needs about a second for its 20 steps.
    run(0.2f);
    cart().BuyItem(2);
    EXPECT_EQ(gold(), 150);
    // Only the second count runs now, from the balance the first purchase left.
    EXPECT_EQ(follow(cart().money_txt, 2.0f), Steps(200, 150, -5));
}

TEST_F(ShopPurchase, ClosingTheShopEndsItsCountAndReopeningShowsTheBalance) {
    store->setInt("gold", 300);
    cart().Shop();
    cart().BuyItem(0);  // counts 300 down to 200 in 20 steps of 0.05 s
    run(0.2f);
    cart().CloseShop();
    // Drops the sounds made before closing, so that the next reading covers only the closed shop.
    played("CoinSound");
    run(1.0f);
    EXPECT_EQ(played("CoinSound"), 0);  // no coin sounds from a closed shop
    cart().Shop();
    EXPECT_EQ(cart().money_txt->text, "200");
    // A second of waiting shows that the old count doesn't resume once the shop is open again.
    run(1.0f);
    EXPECT_EQ(cart().money_txt->text, "200");
}

TEST_F(ShopPurchase, GameSceneBoosterBarSeesThePurchaseAtOnce) {
    open("GameScene");
    store->setInt("gold", 100);
    cart().Shop();
    // The bar reads 0 before the purchase, so the 1 below can only come from BuyItem passing the
    // new count on.
    ASSERT_EQ(bar().NumberFire, 0);
    cart().BuyItem(3);
    EXPECT_EQ(bar().NumberFire, 1);
}

TEST_F(ShopPurchase, RewardedVideoPaysTwentyAndCountsUpOnTheGameLabel) {
    useStandIn();
    open("GameScene");
    store->setInt("gold", 7);
    gameScene().textcoin->text = "7";
    cart().WatchVideo();
    EXPECT_EQ(gold(), 7) << "paid once the video is over";
    // Stops as soon as the reward is paid, so follow() sees the label from its first step. The 20
    // coins are counted up by 2, giving ten values from 9 to 27.
    ASSERT_TRUE(runUntil([this] { return gold() == 27; }, FakeAdScreen::VIDEO_SECONDS + 0.1f));
    EXPECT_EQ(follow(gameScene().textcoin, 1.0f), (std::vector<std::string>{"9", "11", "13", "15", "17", "19", "21", "23", "25", "27"}));
    EXPECT_EQ(played("CoinSound"), 0);

    // A late second success report for the same video pays nothing.
    AndroidAgent::instance->onCallRewardedVideo();
    EXPECT_EQ(gold(), 27);
}

// Positions 2 and 3 are the map and the game scene; all others behave as the home scene.
struct SceneCase {
    const char* scene;
    bool blocksTheMap;     // opening shows the map's input blocker; closing hides it
    bool resumesPlay;      // closing clears the controller's shopping pause
    bool mapLabelCounts;   // a reward counts up on the map's coin label
    bool gameLabelCounts;  // ... or on the game scene's coin label
};

TEST_F(ShopClose, SceneIsToldByItsPositionInTheList) {
    const SceneCase cases[] = {
        {"Boot", false, false, false, false},
        {"HomeScene", false, false, false, false},
        {"SelectLevel", true, false, true, false},
        {"GameScene", false, true, false, true},
        {"Credits", false, false, false, false},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.scene);
        open(c.scene);
        store->setInt("gold", 40);
        // Both flags are set again for each scene; only closing the shop in the game scene clears
        // them.
        play().isShoping = true;
        play().GamePaused = true;

        cart().Shop();
        EXPECT_TRUE(cart().ShopPanel->activeSelf());
        EXPECT_TRUE(window()->activeSelf());
        EXPECT_EQ(ShopLinks::mapColPop->activeSelf(), c.blocksTheMap);

        cart().CloseShop();
        EXPECT_EQ(clipOf(window()), "PopupOut");
        // The panels are hidden between 0.45 and 0.55 seconds after closing, when the fading clip
        // has had its time.
        run(0.45f);
        EXPECT_TRUE(cart().ShopPanel->activeSelf());  // still fading out
        run(0.1f);
        EXPECT_FALSE(cart().ShopPanel->activeSelf());
        EXPECT_FALSE(window()->activeSelf());
        EXPECT_FALSE(ShopLinks::mapColPop->activeSelf());
        EXPECT_EQ(!play().isShoping, c.resumesPlay);
        EXPECT_EQ(!play().GamePaused, c.resumesPlay);

        // A marker that no count would write, so a label left alone can be told from one that was
        // updated.
        ShopLinks::mapMoneyLevel->text = "-";
        gameScene().textcoin->text = "-";
        cart().AddCoin();
        run(1.0f);
        // The reward of 20 is paid in every scene of the list, even where no label shows it.
        EXPECT_EQ(gold(), 60);
        EXPECT_EQ(ShopLinks::mapMoneyLevel->text, c.mapLabelCounts ? "60" : "-");
        EXPECT_EQ(gameScene().textcoin->text, c.gameLabelCounts ? "60" : "-");
    }
}

// Opens the shop, goes on to the coin popup and closes it again.
struct CoinPopupRun {
    ShopWorld& t;
    void openAndClose() {
        t.cart().Shop();
        t.cart().ShowBuyCoin();
        EXPECT_EQ(ShopWorld::clipOf(t.cart().ShopShop.get()), "PopupOut");
        t.run(0.55f);
        EXPECT_TRUE(t.cart().IAPPop->activeSelf());
        EXPECT_FALSE(t.window()->activeSelf());
        t.cart().ClosePopupIAP();
        EXPECT_EQ(ShopWorld::clipOf(t.cart().IAPPop.get()), "PopupOut");
        t.run(0.55f);
        EXPECT_FALSE(t.cart().IAPPop->activeSelf());
    }
};

TEST_F(ShopCoinPopup, FromThePlayOnOfferLeadsBackToIt) {
    open("GameScene");
    store->setInt("gold", 1234);
    // This value marks that the player came from the play-on offer. Closing the popup goes back
    // there and sets it to 0 again.
    bar().indexItem = 4;
    CoinPopupRun{*this}.openAndClose();
    // These labels get the plain number, without the comma that Shop() uses.
    EXPECT_EQ(cart().money_txt->text, "1234");
    EXPECT_FALSE(cart().ShopPanel->activeSelf());
    EXPECT_TRUE(gameScene().PlayOnPopup->activeSelf());
    EXPECT_EQ(gameScene().txt_MoneyPlayOn->text, "1234");
    EXPECT_EQ(bar().indexItem, 0);
}

TEST_F(ShopCoinPopup, AfterTheGameEndedLeadsToTheLosePopup) {
    open("GameScene");
    play().GameEnded = true;
    // Set together with GameEnded to show which one wins: the ended game leads to the lose popup,
    // not back to the booster window.
    play().isShoping = true;
    CoinPopupRun{*this}.openAndClose();
    // The lose popup comes slightly after the coin popup has gone, so it is still hidden here and
    // appears within the next 0.1 seconds.
    EXPECT_FALSE(gameScene().LosePopup->activeSelf());
    run(0.1f);
    EXPECT_TRUE(gameScene().LosePopup->activeSelf());
    EXPECT_FALSE(cart().ShopShop->activeSelf());
}

TEST_F(ShopCoinPopup, WhileShoppingInPlayShowsTheBoosterWindowAgain) {
    open("GameScene");
    // The same flag as in the test before, but with the game still running, so the booster window
    // returns.
    play().isShoping = true;
    CoinPopupRun{*this}.openAndClose();
    EXPECT_TRUE(cart().ShopShop->activeSelf());
    EXPECT_FALSE(gameScene().LosePopup->activeSelf());
}

TEST_F(ShopCoinPopup, OnTheMapReturnsToTheMapWithItsCoinLabelSet) {
    open("SelectLevel");
    store->setInt("gold", 77);
    CoinPopupRun{*this}.openAndClose();
    EXPECT_EQ(ShopLinks::mapMoneyLevel->text, "77");
    EXPECT_FALSE(cart().ShopPanel->activeSelf());
    // Going back to the map must also lift the input blocker that Shop() put up, or the map would
    // stay unusable.
    EXPECT_FALSE(ShopLinks::mapColPop->activeSelf());
}

TEST_F(ShopCoinPopup, AtHomeShowsTheShopWindowAgain) {
    open("HomeScene");
    CoinPopupRun{*this}.openAndClose();
    // At home there is no map or game to return to, so the shop itself stays open.
    EXPECT_TRUE(cart().ShopPanel->activeSelf());
    EXPECT_TRUE(window()->activeSelf());
}

TEST_F(ShopCoinPopup, PlusButtonFollowsSetPlusCoinAndLeavesWithTheScene) {
    GameObject* plus = world.createObject("plus");
    ShopLinks::plusButton = plus;
    cart().SetPlusCoin(false);
    EXPECT_FALSE(plus->activeSelf());
    cart().SetPlusCoin(true);
    EXPECT_TRUE(plus->activeSelf());
    open("HomeScene");
    // The button belongs to the scene that was left, so the link has to be empty before
    // SetPlusCoin() is called again.
    EXPECT_FALSE(ShopLinks::plusButton);
    cart().SetPlusCoin(true);  // no button in this scene: nothing to do
}

}  // namespace
}  // namespace shop_test
