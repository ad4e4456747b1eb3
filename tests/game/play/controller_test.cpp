/*
 * Checks the controller that runs a round: its start and opening drop-in, the timer, the score and
 * shot displays, the lists of bubbles to pop or drop, and the back key. Tests of the start use
 * steps() to stop early in the opening, while most others call startPlay() to reach normal play
 * first. After that they change the controller's or the game manager's fields and either step the
 * world or call the one method under test. The game mode is a global setting and has to be chosen
 * before the first step, because the scene is set up from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/shop/cart_controller.hpp"
#include "tests/game/play/play_scene.hpp"

using namespace game;

using play_test::PlayScene;
using engine::Vec3;
using Mode = GlobalData::GameMode;

namespace {

// These fixtures add nothing to PlayScene; separate types give the tests their group names.
struct ControllerStart : PlayScene {};
struct ControllerTimer : PlayScene {};
struct ControllerHud : PlayScene {};
struct ControllerLists : PlayScene {};
struct ControllerBackKey : PlayScene {};

}  // namespace

TEST_F(ControllerStart, LogsTheScreenNameWithTheLevelInAtLeastTwoDigits) {
    struct Case {
        Mode mode;
        int level;
        const char* name;
    };
    // Padding only fills up to two digits, so 7 becomes 07 while 12 and 100 stay as they are.
    const Case cases[] = {
        {Mode::TIMER, 7, "TIMER-Level 07"},
        {Mode::RESCUEDRAGON_MODE, 7, "RESCUEDRAGON_MODE-Level 07"},
        {Mode::CLEARTOP_MODE, 12, "CLEARTOP_MODE-Level 12"},
        {Mode::ENDLESS_MODE, 100, "ENDLESS_MODE-Level 100"},
    };
    for (const Case& c : cases) {
        GlobalData::gameMode = c.mode;
        GlobalData::currentLevel = c.level;
        // Called directly without a world step, so one scene can serve all four modes.
        gc->StartGame();
        EXPECT_EQ(AdManager::lastScreen, c.name);
    }
}

TEST_F(ControllerStart, SetsUpTheModeAndHoldsPlayUntilTheOpeningEnds) {
    GlobalData::gameMode = Mode::TIMER;
    steps(2);  // the scene controller hands over one frame after its first
    // Stops the test here if there is no board, as the checks below are about a scene that has
    // been set up.
    ASSERT_TRUE(board());
    EXPECT_EQ(gm().RemainBubbleShoot, 10);
    EXPECT_FALSE(gc->txtBubble->gameObject()->activeSelf());
    EXPECT_FALSE(gc->House->activeSelf());
    EXPECT_TRUE(gc->WallClassic->activeSelf());
    EXPECT_EQ(gc->imgCondition->sprite, "goal-timer");
    EXPECT_TRUE(AdManager::bannerShown);
    // The pause button is off during the opening and comes on together with GameStarted.
    EXPECT_FALSE(bar->btn_Pause->interactable);
    EXPECT_FALSE(gc->GameStarted);
    EXPECT_FALSE(gc->_canPower);

    startPlay();
    EXPECT_TRUE(gc->GameStarted);
    EXPECT_TRUE(bar->btn_Pause->interactable);
    EXPECT_TRUE(aimArea->enabled && swapArea->enabled && hammerArea->enabled);
    EXPECT_TRUE(gc->_loadedBubble && gc->_waitingBubble);
}

TEST_F(ControllerStart, EndlessModeStartsWithTenShotsAndItsOwnWalls) {
    GlobalData::gameMode = Mode::ENDLESS_MODE;
    steps(2);
    EXPECT_EQ(gm().RemainBubbleShoot, 10);
    EXPECT_TRUE(gc->AlertLine->activeSelf());
    EXPECT_TRUE(gc->WallEndless->activeSelf());
    EXPECT_FALSE(gc->WallClassic->activeSelf());
    EXPECT_FALSE(gc->StarPosition->activeSelf());
    EXPECT_FALSE(gc->txtCondition->gameObject()->activeSelf());
    // The shot counter's picture, the stars and the goal text are all hidden in this mode.
    EXPECT_FALSE(scene->Spr_Bubble->activeSelf());
}

TEST_F(ControllerStart, TheDropInBringsTheLowestRowToTheBottomLimit) {
    // Holding the board in its loading state lets the test add bubbles before the resting height
    // is worked out from them.
    boardTemplate->getComponent<play_test::FakeBoard>()->done = false;
    steps(2);
    addBoardBubble(1, 0);
    addBoardBubble(2, -5);
    addBoardBubble(3, -3);
    // However many frames pass, the opening waits for the board to report that it is done.
    steps(5);
    EXPECT_FALSE(gc->allLoadingDone);

    board()->done = true;
    world.step();
    EXPECT_TRUE(gc->allLoadingDone);
    // Rows count downwards as negative numbers, and a row is BUBBLE_RADIUS - 0.075 high. The
    // lowest row here is -5, so the board rests five row heights above botLimit; rows 0 and -3 do
    // not matter.
    const float expected = GameplayController::botLimit + 5 * (Bubble::BUBBLE_RADIUS - 0.075f);
    seconds(0.1f);
    EXPECT_FLOAT_EQ(gc->botDest, expected);
    // This early the board is still one unit below its resting height, which it reaches by the end
    // of the opening.
    EXPECT_FLOAT_EQ(board()->gameObject()->position().y, expected - 1);

    startPlay();
    EXPECT_FLOAT_EQ(board()->gameObject()->position().y, expected);
}

TEST_F(ControllerStart, SkipDuringTheDropInPlacesTheBoardAtOnce) {
    steps(2);
    addBoardBubble(1, -4);
    seconds(0.5f);  // the board is on its way down
    const float expected = GameplayController::botLimit + 4 * (Bubble::BUBBLE_RADIUS - 0.075f);
    // Makes sure the board is still moving; if it had arrived already, the skip below would prove
    // nothing.
    ASSERT_LT(board()->gameObject()->position().y, expected - 0.05f);

    gc->runNextPhase = true;
    world.step();
    EXPECT_TRUE(gc->startGamePhase1Ended);
    EXPECT_FLOAT_EQ(board()->gameObject()->position().y, expected);

    startPlay();
    // Extra time in which a first phase that was still running would fill the launcher again.
    seconds(1);
    // Phase 1 was stopped, so the launcher was filled only once.
    EXPECT_EQ(world.findAllWithTag("flyingbubble").size(), 2u);
}

TEST_F(ControllerTimer, CountsDownAndTruncatesTheLabel) {
    GlobalData::gameMode = Mode::TIMER;
    steps(2);
    struct Case {
        float left, frame;
        float after;
        const char* label;
        int boardAsked;
    };
    // The label drops the fraction instead of rounding, so 0.7 shows 0 although time is left. The
    // board is asked to update only when the countdown stands at 0, and the last case shows that
    // it is asked even if the time had run out before.
    const Case cases[] = {
        {0.3f, 0.5f, 0, "0", 1},     // runs out inside the frame: exactly 0
        {10.49f, 0.5f, 9.99f, "9", 0},  // 9.99 s left shows 9, not 10
        {1.2f, 0.5f, 0.7f, "0", 0},  // under a second but not out
        {0, 1.0f / 60, 0, "0", 1},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that boardAsked counts the requests of this one call.
        board()->updateRequests = 0;
        gm().timeCountdown = c.left;
        gc->UpdateTimer(c.frame);
        EXPECT_NEAR(gm().timeCountdown, c.after, 1e-5f) << c.left;
        EXPECT_EQ(gc->txtCondition->text, c.label) << c.left;
        EXPECT_EQ(board()->updateRequests, c.boardAsked) << c.left;
    }
}

TEST_F(ControllerTimer, OnlyTheTimerModeCountsDown) {
    steps(2);
    gm().timeCountdown = 5;
    // The mode is left at the scene's default here, and the countdown must stay untouched.
    gc->UpdateTimer(0.5f);
    EXPECT_EQ(gm().timeCountdown, 5);
}

TEST_F(ControllerTimer, PausedPlayDoesNotCount) {
    GlobalData::gameMode = Mode::TIMER;
    startPlay();
    gm().timeCountdown = 30;
    gc->GamePaused = true;
    seconds(1);
    EXPECT_EQ(gm().timeCountdown, 30);
    gc->GamePaused = false;
    seconds(1);
    // The tolerance of 0.02 s leaves room for about one frame at 60 frames a second.
    EXPECT_NEAR(gm().timeCountdown, 29, 0.02f);
}

TEST_F(ControllerHud, ShotCounterAndTheWarningOncePerStretch) {
    startPlay();
    gm().RemainBubbleShoot = 4;
    world.step();
    // The label adds the two bubbles in the launcher to the remaining shots, so 4 shows as 6.
    EXPECT_EQ(gc->txtBubble->text, "6");
    EXPECT_FALSE(scene->WarningAlert->activeSelf());

    gc->ShootBubble({0, 2, 0});
    steps(3);  // the waiting bubble moves up and the next one is made
    EXPECT_EQ(gc->txtBubble->text, "5");
    // The warning comes up when the label reaches 5, and the showed flag then keeps it from coming
    // up again.
    EXPECT_TRUE(scene->WarningAlert->activeSelf());

    // Back at 5 later in the same stretch: no second warning.
    scene->WarningAlert->setActive(false);
    gm().RemainBubbleShoot = 3;
    world.step();
    EXPECT_EQ(gc->txtBubble->text, "5");
    EXPECT_FALSE(scene->WarningAlert->activeSelf());

    // A play-on starts a new stretch.
    gc->showed = false;
    // With the flag cleared, a frame with the label still at 5 is enough to bring the warning
    // back.
    world.step();
    EXPECT_TRUE(scene->WarningAlert->activeSelf());
}

TEST_F(ControllerHud, ScoreHasGroupSeparators) {
    startPlay();
    const std::pair<int, const char*> cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}};
    for (const auto& [score, text] : cases) {
        gm().CurrentScore = score;
        gc->UpdateHUD();
        EXPECT_EQ(gc->txtCurScore->text, text);
    }
}

TEST_F(ControllerHud, StarBarFollowsTheScoreWhilePausedToo) {
    startPlay();
    gm().ScoreTarget = 1000;
    gm().CurrentScore = 250;
    gc->GamePaused = true;
    world.step();
    // 250 of 1000 points fill a quarter of the bar. The pause was set before the step, so this
    // update does not depend on running play.
    EXPECT_FLOAT_EQ(gc->StarFill->fillAmount, 0.25f);
}

TEST_F(ControllerLists, ABubbleIsListedOnceInTheFirstListItReached) {
    Bubble* a = makeBubble(1);
    Bubble* b = makeBubble(2);
    // The same bubble is added twice to one list and then to the other; the later calls must
    // change nothing. For b the order of the lists is reversed.
    gc->AddBubbleToKillList(a);
    gc->AddBubbleToKillList(a);
    gc->AddBubbleToDropList(a);
    gc->AddBubbleToDropList(b);
    gc->AddBubbleToKillList(b);
    ASSERT_EQ(gc->KillList.size(), 1u);
    ASSERT_EQ(gc->DropList.size(), 1u);
    EXPECT_EQ(gc->KillList[0].get(), a);
    EXPECT_EQ(gc->DropList[0].get(), b);
}

TEST_F(ControllerLists, APopRevealsHiddenNeighboursAndTheFrameRunsBothLists) {
    startPlay();
    Bubble* popped = makeBubble(2);
    Bubble* alsoPopped = makeBubble(8);
    Bubble* falling = makeBubble(3);
    struct Neighbour {
        int id, after;
    };
    // IDs 10, 7 and 61 turn into a plain colour when a neighbour pops, while 3, 55 and 49 keep
    // their ID.
    const Neighbour cases[] = {{10, 0}, {7, 2}, {61, 5}, {3, 3}, {55, 55}, {49, 49}};
    std::vector<Bubble*> neighbours;
    for (const Neighbour& c : cases) {
        neighbours.push_back(makeBubble(c.id));
        popped->linkedBubble.push_back(neighbours.back());
    }
    // Linked like the other neighbours but also in the kill list, so it shows that popping takes
    // priority over revealing.
    popped->linkedBubble.push_back(alsoPopped);

    gc->AddBubbleToKillList(popped);
    gc->AddBubbleToKillList(alsoPopped);
    gc->AddBubbleToDropList(falling);
    // One frame handles both lists: it kills the popped bubbles, marks the falling one and leaves
    // the lists empty.
    world.step();

    for (std::size_t i = 0; i < neighbours.size(); ++i) EXPECT_EQ(neighbours[i]->ID, cases[i].after) << cases[i].id;
    EXPECT_EQ(alsoPopped->ID, 8);  // popping itself, so not revealed
    EXPECT_TRUE(popped->isKilled);
    EXPECT_TRUE(alsoPopped->isKilled);
    EXPECT_TRUE(falling->markedToKill);
    EXPECT_FALSE(falling->isKilled);
    EXPECT_EQ(gc->PartCloud->particles().size(), 24u);  // 8 for each of the three revealed
    EXPECT_TRUE(gc->KillList.empty());
    EXPECT_TRUE(gc->DropList.empty());
}

TEST_F(ControllerBackKey, PausesAndResumesDuringPlayButNotInTheTutorial) {
    startPlay();
    // While the tutorial is showing, the key must neither pause nor open the popup.
    help->isHelping = true;
    backKey();
    EXPECT_FALSE(gc->GamePaused);
    EXPECT_FALSE(scene->PausePopup->activeSelf());

    help->isHelping = false;
    backKey();
    EXPECT_TRUE(gc->GamePaused);
    EXPECT_TRUE(scene->PausePopup->activeSelf());
    // Pausing with the back key also asks for one interstitial ad.
    EXPECT_EQ(AdManager::interstitialRequests, 1);

    backKey();
    EXPECT_FALSE(gc->GamePaused);
    EXPECT_FALSE(scene->PausePopup->activeSelf());
}

TEST_F(ControllerBackKey, DoesNothingBeforeTheGameStarts) {
    // The scene exists after two steps, but the opening is still running and GameStarted is false.
    steps(2);
    backKey();
    EXPECT_FALSE(gc->GamePaused);
    EXPECT_FALSE(scene->PausePopup->activeSelf());
}

TEST_F(ControllerBackKey, ClosesThePlayOnOfferIntoTheLosePopup) {
    startPlay();
    gc->PlayOn();
    EXPECT_TRUE(gc->GameEnded);
    // Opened by hand, so the test starts from a visible offer without waiting for it to appear.
    scene->PlayOnPopup->setActive(true);

    backKey();
    seconds(0.45f);
    // Closing is delayed: the offer is still there after 0.45 s and has given way to the lose
    // popup by 0.65 s.
    EXPECT_TRUE(scene->PlayOnPopup->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(scene->PlayOnPopup->activeSelf());
    EXPECT_TRUE(scene->LosePopup->activeSelf());
    EXPECT_FALSE(gc->GamePaused);
}

TEST_F(ControllerBackKey, WhileShoppingItClosesTheShopInsteadOfPausing) {
    startPlay();
    auto* shop = world.createObject("Shop")->addComponent<CartController>();
    shop->ShopPanel = world.createObject("ShopPanel");
    shop->ShopShop = world.createObject("ShopShop", shop->ShopPanel.get());
    // The shop is opened by setting its state directly: both flags are set, as they are when an
    // empty stock opens it.
    gc->isShoping = true;
    gc->GamePaused = true;

    backKey();
    // Time for the shop to close, after which the panel is hidden and no pause popup has taken its
    // place.
    seconds(0.6f);
    EXPECT_FALSE(shop->ShopPanel->activeSelf());
    EXPECT_FALSE(scene->PausePopup->activeSelf());
}
