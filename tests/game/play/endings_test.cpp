// The end of a game: the win sequence with its bonus shots, stars, records and coins; the
// play-on offer and its purchase; the endless loss.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/store/kv_store.hpp"
#include "engine/store/prefs.hpp"
#include "engine/core/connectivity.hpp"
#include "game/levels/create_button.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/state/saved_keys.hpp"
#include "tests/game/play/play_scene.hpp"

using namespace game;

namespace {

using engine::GameObject;
using engine::Vec3;
using Mode = GlobalData::GameMode;
using play_test::PlayScene;

// The fixture constructor puts this into GlobalData::currentLevel. A win moves that global on to
// 13, so the tests build their preference keys from this constant and not from the global.
constexpr int kLevel = 12;

// A popup as the scene builds it: a root whose first child plays the entrance and the exit.
GameObject* popupPanel(engine::World& world, const engine::ObjectRef& root) {
    GameObject* panel = world.createObject("Panel", root.get());
    auto* clips = panel->addComponent<engine::ClipPlayer>();
    // The tests read these names back through currentClip() to tell whether a popup is entering or
    // leaving. They reach the player as child(0) of the root, so the panel must stay the root's
    // first child.
    clips->addClip(engine::ClipBuilder("PopupIn", 0.3f).build());
    clips->addClip(engine::ClipBuilder("PopupOut", 0.25f).build());
    return panel;
}

// Extends the play scene with what the endings touch: popups, labels, a scoring slot, the shop and
// a preference store of its own. The base constructor has already built the world, so this one
// only adds objects and overrides a few globals. Tests then call startPlay(), set up score and
// shots, and trigger Win() or PlayOn().
struct EndingsScene : PlayScene {
    // The world gets a raw pointer to this store while the fixture keeps ownership. Being created
    // anew for each test, it carries no stars, records or coins from one test to the next.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
    CartController* shop = nullptr;
    GameObject* winButtons = nullptr;  // the first child of the win popup's panel

    EndingsScene() {
        world.setPrefs(store.get());
        GlobalData::currentLevel = kLevel;
        // The base destructor puts back just the mode and the level. These other globals would
        // leak from one test into the next, so they are set to known values here.
        GlobalData::RateCount = 0;
        GlobalData::LoseCount = 0;
        CreateButton::StartPointIndex = -1;
        engine::Prefs::setInt(SavedKeys::Rate, 1);  // no rate prompt unless a test asks for it

        world.beginBatch();
        auto label = [this](const char* name) { return world.createObject(name)->addComponent<engine::TextLabel>(); };
        scene->txt_WScore = label("txt_WScore");
        scene->txt_WHiScore = label("txt_WHiScore");
        scene->txt_Money = label("txt_Money");
        scene->txt_MoneyPlayOn = label("txt_MoneyPlayOn");
        scene->txt_LoseScore = label("txt_LoseScore");
        scene->txt_LoseBScore = label("txt_LoseBScore");
        gc->txt_levelPopWin = label("txt_levelPopWin");
        gc->txt_levelPopLose = label("txt_levelPopLose");
        scene->ima_Star1 = hidden("ima_Star1");
        scene->ima_Star2 = hidden("ima_Star2");
        scene->ima_Star3 = hidden("ima_Star3");
        scene->RatePopup = hidden("RatePopup");
        // The picture starts as the out-of-shots one. A level-mode offer is expected to leave it
        // so, and a timer-mode offer to swap in img_OutOfTime.
        scene->Outof = world.createObject("Outof")->addComponent<engine::Image>();
        scene->Outof->sprite = "out-of-shots";
        scene->img_OutOfTime = "out-of-time";
        GameObject* panel = popupPanel(world, scene->WinPopup);
        winButtons = world.createObject("Buttons", panel);
        // Starts inactive, so that finding it active after a win proves that the sequence switched
        // it on.
        winButtons->setActive(false);
        popupPanel(world, scene->PlayOnPopup);
        popupPanel(world, scene->LosePopup);

        // Every bonus shot comes down into this slot.
        GameObject* slot = world.createObject("Slot500");
        // The tests expect 500 points for each shot that comes down here.
        slot->tag = "500";
        slot->localPosition = {0, -6, 0};
        auto* box = slot->addComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        // Centred on x = 0, the slot reaches from -30 to 30, far wider than the 10 unit view, so
        // the angle of a shot does not matter. Its top edge is at -5.5, well below the launcher at
        // -3.5.
        box->size = {60, 1};

        shop = world.createObject("Shop")->addComponent<CartController>();
        shop->ShopPanel = hidden("ShopPanel");
        shop->IAPPop = hidden("IAPPop");
        world.endBatch();
    }
    // The store is a member of this class and is destroyed before the world in the base class.
    // Detaching it first keeps the world from holding a dangling pointer while it is torn down.
    ~EndingsScene() override { world.setPrefs(nullptr); }

    // The fallback of -1 keeps a key that was never written apart from one that holds 0.
    static int pref(const std::string& key) { return engine::Prefs::getInt(key, -1); }
    static void setGold(int coins) { engine::Prefs::setInt(SavedKeys::Gold, coins); }

    // Play has run out of shots: nothing in the launcher or in the air. The endless mode
    // never spends its shots.
    void emptyLauncher() {
        for (engine::Ref<Bubble>* b : {&gc->_loadedBubble, &gc->_waitingBubble}) {
            // A slot may already be empty, for example while a new bubble has not been loaded yet,
            // so the ref is tested before its object is used.
            if (*b) world.destroy((*b)->gameObject());
            *b = nullptr;
        }
        if (GlobalData::gameMode != Mode::ENDLESS_MODE) gm().RemainBubbleShoot = 0;
        // Destruction is requested above and is not relied on until a frame has run. The step also
        // lets the controller meet the empty launcher before the test goes on.
        world.step();
    }

    // Runs frames until the win sequence has counted its coins in.
    void runWinToTheEnd() {
        // Waits at most 1800 frames, which is 30 seconds. The label may equal the stored gold
        // before any coin is paid, so money > 0 is needed as well; a win without coins would use
        // up the whole wait. Running out of time is not reported here, and the caller's
        // expectations have to catch it.
        for (int i = 0; i < 60 * 30 && !(gc->money > 0 && scene->txt_Money->text == std::to_string(engine::Prefs::getInt(SavedKeys::Gold)));
             ++i)
            world.step();
        // A few frames beyond the match give a surplus coin or sound the chance to show up in the
        // caller's counts.
        steps(5);
    }

    // Counts by the name of the bubble template, so bubbles from makeBubble(), which are named
    // "Bubble", are left out. Objects already marked for destruction do not count even though the
    // world still visits them.
    int launcherBubbles() const {
        int n = 0;
        world.forEachObject([&n](GameObject& o) { n += o.name == "BubbleHolder" && !o.destroyRequested() ? 1 : 0; });
        return n;
    }

    // An entry whose bubble has been destroyed tests false, so the result can be zero while the
    // list itself still has entries.
    int liveShootUps() const {
        int n = 0;
        for (const engine::Ref<Bubble>& b : gc->listShootUp) n += b ? 1 : 0;
        return n;
    }
};

// ---------------------------------------------------------------------------------------------
// Stars, records and coins.

struct WinCase {
    const char* what;
    // A stored value of -1 means that the key is left unwritten, as on a first win of the level.
    int score, target, storedStars, storedHigh;
    int stars;              // shown in the popup
    // What the preferences must hold afterwards. These differ from the shown stars when a replay
    // does worse than the stored result.
    int savedStars, savedHigh;
    const char* shownHigh;  // the popup's best score
};

struct EndingsRecords : EndingsScene, ::testing::WithParamInterface<WinCase> {};

// Follows one win from the score to the popup, the unlocked level and the coins. With a score of
// 501 and a target of 1000, the two-star limit is 500, so two stars show, ten coins are paid and
// the gold goes from 100 to 110.
TEST_P(EndingsRecords, StarsRecordsAndCoinsOfAWin) {
    const WinCase& c = GetParam();
    startPlay();
    setGold(100);
    if (c.storedStars >= 0) engine::Prefs::setInt(SavedKeys::Star(kLevel), c.storedStars);
    if (c.storedHigh >= 0) engine::Prefs::setInt(SavedKeys::HighScore(kLevel), c.storedHigh);
    // This also sets the remaining shots to zero. With bonus shots the score would rise by 500
    // apiece and no longer sit exactly on the limit under test.
    emptyLauncher();  // no bonus shots to add to the score
    gm().ScoreTarget = c.target;
    gm().GetTwoStar = c.target / 2;
    gm().CurrentScore = c.score;
    gc->Win();
    runWinToTheEnd();

    // Coins follow the stars of this win, not the stored best. The replay with two stars pays 10
    // although three stars are on record.
    const int coins = 5 * c.stars;
    EXPECT_EQ(scene->ima_Star1->activeSelf(), c.stars >= 1);
    EXPECT_EQ(scene->ima_Star2->activeSelf(), c.stars >= 2);
    EXPECT_EQ(scene->ima_Star3->activeSelf(), c.stars >= 3);
    EXPECT_EQ(pref(SavedKeys::Star(kLevel)), c.savedStars);
    EXPECT_EQ(pref(SavedKeys::HighScore(kLevel)), c.savedHigh);
    EXPECT_EQ(scene->txt_WHiScore->text, c.shownHigh);
    // Comparing with the label used during play checks that both show the same text, without
    // repeating the number format here.
    EXPECT_EQ(scene->txt_WScore->text, gc->txtCurScore->text);
    EXPECT_EQ(pref(SavedKeys::LastLevel), kLevel);
    // Winning level 12 marks 13 as open and makes it current, while StartPointIndex keeps the
    // level just won.
    EXPECT_EQ(pref(SavedKeys::Level(kLevel + 1)), 1);
    EXPECT_EQ(GlobalData::currentLevel, kLevel + 1);
    EXPECT_EQ(CreateButton::StartPointIndex, kLevel);
    EXPECT_EQ(gc->txt_levelPopWin->text, "Level 12");
    EXPECT_TRUE(scene->WinPopup->activeSelf());
    EXPECT_TRUE(winButtons->activeSelf());
    EXPECT_EQ(gc->money, coins);
    EXPECT_EQ(pref(SavedKeys::Gold), 100 + coins);
    EXPECT_EQ(scene->txt_Money->text, std::to_string(100 + coins));
    EXPECT_EQ(soundCount("CoinSound"), coins);
}

// Both limits are strict: 1001 against 1000 gives three stars but 1000 gives two, and 501 against
// 500 gives two but 500 gives one. The replay rows show that stars and high score are replaced
// only by better values.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingsRecords,
    ::testing::Values(WinCase{"aboveTarget", 1001, 1000, -1, -1, 3, 3, 1001, "1,001"},
                      WinCase{"equalToTarget", 1000, 1000, -1, -1, 2, 2, 1000, "1,000"},
                      WinCase{"justAboveTwoStar", 501, 1000, -1, -1, 2, 2, 501, "501"},
                      WinCase{"equalToTwoStar", 500, 1000, -1, -1, 1, 1, 500, "500"},
                      WinCase{"replayWithFewerStarsAndALowerScore", 600, 1000, 3, 12345, 2, 3, 12345, "12,345"},
                      WinCase{"replayWithABetterScore", 2000, 1000, 1, 700, 3, 3, 2000, "2,000"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------------------------
// The win's start and its bonus shots.

struct EndingsWin : EndingsScene {};

// No frame runs between Win() and the checks, so all of this must happen inside the call itself
// and not in a later update.
TEST_F(EndingsWin, StopsPlayAtOnce) {
    startPlay();
    Bubble* flying = makeBubble(2);
    gc->_flyingBubble.emplace_back(flying);
    // Switched on by hand, since the check below would prove nothing if the alert were already
    // off.
    scene->WarningAlert->setActive(true);
    gc->Win();

    EXPECT_TRUE(gc->GameEnded);
    EXPECT_FALSE(gc->_canPower);
    EXPECT_TRUE(gc->showed);
    EXPECT_TRUE(gc->needUpdateHUD);
    EXPECT_FALSE(flying->gameObject()->activeSelf());
    EXPECT_FALSE(scene->WarningAlert->activeSelf());
    EXPECT_FALSE(bar->btn_Pause->interactable);
    EXPECT_FALSE(bar->btn_Row->interactable);
    EXPECT_EQ(GlobalData::RateCount, 1);
}

// Every shot left (and one still in the air) flies up from the launcher, a quarter second
// apart, and scores in the slot before the stars come.
struct BonusCase {
    const char* what;
    Mode mode;
    int remain;
    // When set, the test puts a bubble into the flying list by hand before the win.
    bool inFlight;
    bool launcherEmpty;
    // Expected number of bonus shots, counting those from the launcher and any still in the air.
    int shots;
};

struct EndingsBonusShots : EndingsScene, ::testing::WithParamInterface<BonusCase> {};

TEST_P(EndingsBonusShots, FlyUpAQuarterSecondApartAndScoreBeforeTheStars) {
    const BonusCase& c = GetParam();
    GlobalData::gameMode = c.mode;
    startPlay();
    ASSERT_TRUE(gc->_loadedBubble && gc->_waitingBubble);
    // Must come before the next line, because emptying the launcher resets the remaining shots to
    // zero.
    if (c.launcherEmpty) emptyLauncher();
    gm().RemainBubbleShoot = c.remain;
    gm().timeCountdown = 37;
    if (c.inFlight) gc->_flyingBubble.emplace_back(makeBubble(3));
    gc->Win();

    std::vector<std::uint64_t> frames;
    std::vector<float> angles;
    // Stays at -1 until the first star shows. If no star ever comes, the score check at the end
    // fails on this value.
    int scoreAtStars = -1;
    std::size_t listed = 0;
    for (int i = 0; i < 60 * 20 && scoreAtStars < 0; ++i) {
        world.step();
        // A longer list means that a shot was launched in this frame. One entry is noted per
        // frame, so two shots leaving together would make the total fall short.
        if (gc->listShootUp.size() > listed) {
            frames.push_back(world.frameCount());
            angles.push_back(arrow->gameObject()->rotationZ());
        }
        listed = gc->listShootUp.size();
        if (scene->ima_Star1->activeSelf()) scoreAtStars = gm().CurrentScore;
    }
    // Fatal on a mismatch, because spacing and angles say little when the number of shots is
    // wrong.
    ASSERT_EQ(static_cast<int>(frames.size()), c.shots);
    // At 60 frames a second, 15 frames are the quarter second between shots.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 15u) << "shot " << i;
    for (float a : angles) {
        EXPECT_GE(a, 40.0f);
        EXPECT_LE(a, 130.0f);
    }
    // The score starts at zero here, so five shots must read exactly 2500 when the first star
    // appears. A lower number would mean that the stars did not wait for the last shot.
    EXPECT_EQ(scoreAtStars, 500 * c.shots) << "every bonus shot lands before the stars";
    EXPECT_EQ(liveShootUps(), 0);
    EXPECT_FALSE(gc->_loadedBubble);
    EXPECT_FALSE(gc->_waitingBubble);
    EXPECT_FALSE(gc->txtBubble->gameObject()->activeSelf());
    EXPECT_EQ(gm().RemainBubbleShoot, 0);
}

// The launcher's two bubbles add to the counter: 3 + 2 gives 5, and one more in the air gives 6.
// With an empty launcher and no shots left, only the flying one remains. The timer case has a
// counter of 0 and still gives 2 + 10 = 12.
INSTANTIATE_TEST_SUITE_P(Endings, EndingsBonusShots,
                         ::testing::Values(BonusCase{"counterAtFive", Mode::CLEARTOP_MODE, 3, false, false, 5},
                                           BonusCase{"oneStillInTheAir", Mode::RESCUEDRAGON_MODE, 3, true, false, 6},
                                           BonusCase{"lastShotStillInTheAir", Mode::DESTROYDRAGON_MODE, 0, true, true, 1},
                                           BonusCase{"timerFliesTheLoadedPairAndTenMore", Mode::TIMER, 0, false, false, 12}),
                         [](const auto& info) { return std::string(info.param.what); });

// A bonus shot that comes down on something other than a slot still leaves through the
// nearest slot, and the win goes on to its popup.
TEST_F(EndingsWin, BonusShotsThatComeToRestDoNotHoldUpTheWin) {
    startPlay();
    // One shot on the counter and two in the launcher make the three shots expected below.
    gm().RemainBubbleShoot = 1;
    world.beginBatch();
    GameObject* ledge = world.createObject("Ledge");
    ledge->localPosition = {0, -4, 0};
    // Spans -4.25 to -3.75 in y, between the launcher and the slot, and is as wide as the slot, so
    // falling shots meet it first.
    ledge->addComponent<engine::BoxCollider2D>()->size = {60, 0.5f};
    world.endBatch();
    gc->Win();
    runWinToTheEnd();

    EXPECT_TRUE(scene->WinPopup->activeSelf());
    EXPECT_EQ(liveShootUps(), 0);
    EXPECT_EQ(gm().CurrentScore, 3 * 500) << "each scores as in the slot";
    EXPECT_EQ(soundCount("Drop"), 3);
}

// Here 0 stands for not seen yet, which is safe because frames have already run by the time a star
// shows. The loop ends with the third star or after 20 seconds.
TEST_F(EndingsWin, ThreeStarsComeWithOneSoundEachTheThirdSixTenthsOfASecondAfterTheFirst) {
    startPlay();
    emptyLauncher();
    gm().ScoreTarget = 1000;
    gm().GetTwoStar = 500;
    gm().CurrentScore = 1001;
    gc->Win();
    std::uint64_t first = 0, third = 0;
    for (int i = 0; i < 60 * 20 && third == 0; ++i) {
        world.step();
        if (first == 0 && scene->ima_Star1->activeSelf()) first = world.frameCount();
        if (scene->ima_Star3->activeSelf()) third = world.frameCount();
    }
    ASSERT_GT(first, 0u);
    // 36 frames at 60 a second are 0.6 seconds.
    EXPECT_EQ(third - first, 36u);
    std::vector<std::string> stars;
    for (const auto& p : world.service<engine::AudioManager>().played()) {
        // rfind with a start of 0 can match only at the beginning, so this is a prefix test.
        if (p.group.rfind("StarGive", 0) == 0) stars.push_back(p.group);
    }
    // Comparing the whole list checks the order and also that no star sounds twice.
    EXPECT_EQ(stars, (std::vector<std::string>{"StarGive1", "StarGive2", "StarGive3"}));
}

// The checks stand just before and after each delay, counted from Win(): at 2.1 s the field still
// waits, at 4.6 s the drop is not over, and at 4.9 s, past 2.2 + 2.5 = 4.7, shots must be flying.
// The counter is 0, so they come from the two launcher bubbles.
TEST_F(EndingsWin, AFieldStillHoldingBubblesIsDroppedBeforeTheBonusShots) {
    startPlay();
    addBoardBubble(1);
    gm().RemainBubbleShoot = 0;
    gc->Win();
    seconds(2.1f);
    EXPECT_TRUE(gc->DropList.empty() && gc->listShootUp.empty()) << "the field waits 2.2 s";
    // The fake board has no drop of its own; the real one empties itself into the drop list.
    board()->bubbles.clear();
    seconds(2.5f);
    EXPECT_TRUE(gc->listShootUp.empty()) << "and the drop gets 2.5 s";
    seconds(0.3f);
    EXPECT_FALSE(gc->listShootUp.empty());
}

// The rate prompt replaces the advert on every 4th win while online and not yet rated.
TEST_F(EndingsWin, RatedPlayersGetTheAdvertAndTheCountKeepsRunning) {
    startPlay();
    // Three wins already counted make the coming one the fourth. The fixture has set the rated
    // flag, so the prompt is skipped and the count goes on to 4 instead of returning to 0.
    GlobalData::RateCount = 3;
    gm().RemainBubbleShoot = 0;
    // Taken just before the win, so requests made during the opening do not enter the difference.
    const int ads = AdManager::interstitialRequests;
    gc->Win();
    runWinToTheEnd();
    EXPECT_EQ(AdManager::interstitialRequests - ads, 1);
    EXPECT_EQ(GlobalData::RateCount, 4);
}

TEST_F(EndingsWin, TheFourthWinOfflineGetsTheAdvert) {
    engine::setOnlineCheck([] { return false; });
    // With the player marked as unrated, being offline is the one condition left that holds back
    // the prompt.
    engine::Prefs::setInt(SavedKeys::Rate, 0);
    startPlay();
    GlobalData::RateCount = 3;
    gm().RemainBubbleShoot = 0;
    const int ads = AdManager::interstitialRequests;
    gc->Win();
    runWinToTheEnd();
    // The check is not part of the fixture, so it has to be put back here or later tests would run
    // offline too.
    engine::setOnlineCheck(nullptr);
    EXPECT_EQ(AdManager::interstitialRequests - ads, 1);
    EXPECT_EQ(GlobalData::RateCount, 4);
}

TEST_F(EndingsWin, TheFourthWinOnlineWaitsForTheRatePopup) {
    engine::Prefs::setInt(SavedKeys::Rate, 0);
    startPlay();
    GlobalData::RateCount = 3;
    gm().RemainBubbleShoot = 0;
    const int ads = AdManager::interstitialRequests;
    scene->RatePopup->setActive(true);  // a build that shows the prompt
    gc->Win();
    // Long enough for the two launcher shots and the stars to finish, so a popup still missing is
    // held back and not merely late.
    seconds(15);
    EXPECT_EQ(GlobalData::RateCount, 0);
    EXPECT_EQ(AdManager::interstitialRequests, ads);
    EXPECT_FALSE(scene->WinPopup->activeSelf()) << "held while the rate popup shows";
    scene->RatePopup->setActive(false);
    seconds(0.65f);
    EXPECT_TRUE(scene->WinPopup->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Playing on.

struct EndingsPlayOn : EndingsScene {};

struct PayCase {
    const char* what;
    Mode mode;
    const char* picture;
};

struct EndingsPayment : EndingsScene, ::testing::WithParamInterface<PayCase> {};

// Runs the offer from the end of play to the resumed game. Exactly 50 coins are held, so the price
// must be met by an equal balance and leave 0.
TEST_P(EndingsPayment, FiftyCoinsPayForTenShotsOrTwentySeconds) {
    const PayCase& c = GetParam();
    GlobalData::gameMode = c.mode;
    startPlay();
    // The timer mode ends on time with its launcher still full; the others run out of shots.
    if (c.mode == Mode::TIMER) {
        gm().timeCountdown = 0;
    } else {
        emptyLauncher();
    }
    setGold(50);
    const int ads = AdManager::interstitialRequests;
    gc->PlayOn();
    EXPECT_TRUE(gc->GameEnded);
    EXPECT_EQ(AdManager::interstitialRequests - ads, 1);
    // The popup does not open inside the call. The seven frames that follow are enough for it to
    // appear.
    EXPECT_FALSE(scene->PlayOnPopup->activeSelf());
    seconds(0.12f);
    ASSERT_TRUE(scene->PlayOnPopup->activeSelf());
    EXPECT_EQ(scene->PlayOnPopup->child(0)->getComponent<engine::ClipPlayer>()->currentClip(), "PopupIn");
    EXPECT_EQ(scene->Outof->sprite, c.picture);
    EXPECT_EQ(scene->txt_MoneyPlayOn->text, "50");
    EXPECT_FALSE(gc->txtBubble->gameObject()->activeSelf());
    EXPECT_FALSE(bar->btn_Pause->interactable);
    EXPECT_EQ(soundCount("Lose"), 1);

    bar->ChoosePower(5);  // the offer's pay button
    EXPECT_EQ(pref(SavedKeys::Gold), 0);
    EXPECT_FALSE(gc->GameEnded);
    EXPECT_FALSE(gc->showed);
    EXPECT_FALSE(scene->PlayOnPopup->activeSelf());
    EXPECT_TRUE(bar->btn_Pause->interactable);
    EXPECT_TRUE(gc->txtBubble->gameObject()->activeSelf());
    seconds(0.5f);
    EXPECT_TRUE(gc->_loadedBubble) << "play goes on at once";
    // The timer mode reaches this point with a full launcher, so a refill that ignored the bubbles
    // already there would show up as extra ones.
    EXPECT_EQ(launcherBubbles(), 2) << "a loaded and a waiting bubble, no stray third";
    if (c.mode == Mode::TIMER) {
        // Half a second has run since the purchase: 20 - 0.5 = 19.5. The tolerance covers about
        // one frame, which is 0.0167 s.
        EXPECT_NEAR(gm().timeCountdown, 19.5f, 0.02f);
    } else {
        EXPECT_EQ(gc->realMain, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingsPayment,
                         ::testing::Values(PayCase{"levelMode", Mode::CLEARTOP_MODE, "out-of-shots"},
                                           PayCase{"timerMode", Mode::TIMER, "out-of-time"}),
                         [](const auto& info) { return std::string(info.param.what); });

// One coin short of the price. Nothing may be taken or handed out, and the offer must give way to
// the shop.
TEST_F(EndingsPlayOn, FortyNineCoinsLeadToTheCoinPopupAndPayNothing) {
    startPlay();
    emptyLauncher();
    setGold(49);
    gc->PlayOn();
    seconds(0.12f);
    ASSERT_TRUE(scene->PlayOnPopup->activeSelf());
    bar->ChoosePower(5);  // the offer's pay button

    EXPECT_EQ(pref(SavedKeys::Gold), 49);
    EXPECT_TRUE(gc->GameEnded);
    EXPECT_EQ(bar->indexItem, 4);
    EXPECT_EQ(gm().RemainBubbleShoot, 0);
    EXPECT_FALSE(gc->_waitingBubble);
    EXPECT_EQ(scene->PlayOnPopup->child(0)->getComponent<engine::ClipPlayer>()->currentClip(), "PopupOut");
    // The popup is still up 0.45 s after the press and gone at 0.55 s, so it outlasts its 0.25 s
    // exit clip before the shop shows.
    seconds(0.45f);
    EXPECT_TRUE(scene->PlayOnPopup->activeSelf());
    seconds(0.1f);
    EXPECT_FALSE(scene->PlayOnPopup->activeSelf());
    EXPECT_TRUE(shop->ShopPanel->activeSelf());
    EXPECT_TRUE(shop->IAPPop->activeSelf());
}

struct EndlessCase {
    const char* what;
    // stored is the best before the loss and score the result of this game.
    int stored, score;
    const char* best;
};

struct EndingsEndlessLoss : EndingsScene, ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndingsEndlessLoss, ShowsTheScoreAndTheBestOfTheMode) {
    const EndlessCase& c = GetParam();
    GlobalData::gameMode = Mode::ENDLESS_MODE;
    startPlay();
    engine::Prefs::setInt("ENDLESS_MODE", c.stored);
    gm().CurrentScore = c.score;
    // Opened by hand to show that the loss popup closes a shop left on screen.
    shop->ShopPanel->setActive(true);
    const int ads = AdManager::interstitialRequests;
    gc->PlayOn();
    EXPECT_TRUE(gc->GameEnded);
    EXPECT_EQ(AdManager::interstitialRequests - ads, 1);
    EXPECT_FALSE(scene->LosePopup->activeSelf());
    seconds(0.12f);
    EXPECT_TRUE(scene->LosePopup->activeSelf());
    EXPECT_FALSE(shop->ShopPanel->activeSelf());
    EXPECT_FALSE(gc->txt_levelPopLose->gameObject()->activeSelf());
    EXPECT_EQ(scene->txt_LoseScore->text, std::to_string(c.score));
    // Plain digits, unlike the win popup, which groups thousands: 1500 here and not 1,500.
    EXPECT_EQ(scene->txt_LoseBScore->text, c.best);
    EXPECT_EQ(std::to_string(pref("ENDLESS_MODE")), c.best);
    EXPECT_FALSE(scene->PlayOnPopup->activeSelf()) << "no offer in the endless mode";
}

// A score of 500 leaves the best at 900, while 1500 replaces it both on screen and in the
// preferences.
INSTANTIATE_TEST_SUITE_P(Endings, EndingsEndlessLoss,
                         ::testing::Values(EndlessCase{"belowTheBest", 900, 500, "900"},
                                           EndlessCase{"aboveTheBest", 900, 1500, "1500"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Paying refills the launcher at once, but the game stays ended while the board moves. The checks
// at 3.9 s and 4.1 s enclose the four-second pause, and 80 - 50 leaves 30 coins.
TEST_F(EndingsPlayOn, EndlessPlayOnLiftsTheBoardAndResumesAfterFourSeconds) {
    GlobalData::gameMode = Mode::ENDLESS_MODE;
    startPlay();
    emptyLauncher();
    setGold(80);
    gc->PlayOn();
    seconds(0.12f);
    // Read after the offer has opened and before paying, so that the lift of 3 units is measured
    // from where the board stood when play stopped.
    const float y = gc->_board->gameObject()->position().y;
    bar->ChoosePower(5);  // the offer's pay button
    EXPECT_EQ(pref(SavedKeys::Gold), 30);
    EXPECT_TRUE(gc->_waitingBubble);
    EXPECT_TRUE(gc->GameEnded);
    seconds(3.9f);
    EXPECT_TRUE(gc->GameEnded);
    seconds(0.2f);
    EXPECT_FALSE(gc->GameEnded);
    EXPECT_NEAR(gc->_board->gameObject()->position().y, y + 3, 1e-3f);
}

}  // namespace
