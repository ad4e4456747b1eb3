// The game scene's popups and navigation: the first frame, the lose popup with the best score
// of each mode, closing the play-on offer, the rate popup, pause with its switches, the
// buttons that leave the scene and the back key's routes into them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/clip.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/widgets.hpp"
#include "game/levels/create_button.hpp"
#include "game/levels/shop_links.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/saved_keys.hpp"
#include "tests/game/play/play_scene.hpp"

using namespace game;

namespace {

using engine::GameObject;
using Mode = GlobalData::GameMode;
using play_test::PlayScene;

// The "Level 12" texts expected below come from this number.
constexpr int kLevel = 12;

// Adds to the play scene what the popups and navigation touch: animated panels, the two switches,
// a background, the plus button and a shop. The scene controller, the gameplay controller and the
// four main popups come from PlayScene.
struct SceneControllerScene : PlayScene {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
    CartController* shop = nullptr;
    engine::Toggle* music = nullptr;
    engine::Toggle* sound = nullptr;
    GameObject* plus = nullptr;

    SceneControllerScene() {
        world.setPrefs(store.get());
        // These statics outlive a test, so each test starts them afresh. The marker's 5 differs
        // from -1 and from the levels the navigation cases use, which shows whether an operation
        // left it alone.
        GlobalData::currentLevel = kLevel;
        GlobalData::LoseCount = 0;
        CreateButton::StartPointIndex = 5;
        // The scenes build nothing, so a load shows only in the active scene's name and in the
        // statics carried over.
        for (const char* name : {"HomeScene", "SelectLevel", "GameScene"}) world.scenes().registerScene(name, [](engine::World&) {});

        world.beginBatch();
        // These four popups already exist and only lack a panel. The rate popup is made just below
        // and gets its own.
        for (engine::ObjectRef* popup : {&scene->PausePopup, &scene->PlayOnPopup, &scene->LosePopup, &scene->WinPopup}) panel(*popup);
        scene->RatePopup = hidden("RatePopup");
        panel(scene->RatePopup);
        scene->txt_LoseScore = world.createObject("txt_LoseScore")->addComponent<engine::TextLabel>();
        scene->txt_LoseBScore = world.createObject("txt_LoseBScore")->addComponent<engine::TextLabel>();
        gc->txt_levelPopLose = world.createObject("txt_levelPopLose")->addComponent<engine::TextLabel>();

        scene->MusicToggle = world.createObject("MusicToggle");
        music = scene->MusicToggle->addComponent<engine::Toggle>();
        // The new value is ignored here, so the scene's method has to work out the state by
        // itself.
        music->onValueChanged.push_back([this](bool) { scene->ToggleMusic(); });
        scene->SoundToggle = world.createObject("SoundToggle");
        sound = scene->SoundToggle->addComponent<engine::Toggle>();
        sound->onValueChanged.push_back([this](bool) { scene->ToggleSound(); });

        scene->bg = world.createObject("Background")->addComponent<engine::SpriteRenderer>();
        scene->bgArr = {"bg-a", "bg-b", "bg-c"};
        plus = world.createObject("PlusButton");
        scene->plusbutton = plus;

        shop = world.createObject("Shop")->addComponent<CartController>();
        // Left active on purpose, so that the first frame has something to hide.
        shop->ShopPanel = world.createObject("ShopPanel");
        shop->IAPPop = hidden("IAPPop");
        world.endBatch();
    }
    // The store is a member here and goes before the base class with its world, so the world must
    // let go of the store first.
    ~SceneControllerScene() override { world.setPrefs(nullptr); }

    // Popups open and close on their first child.
    void panel(const engine::ObjectRef& root) {
        auto* clips = world.createObject("Panel", root.get())->addComponent<engine::ClipPlayer>();
        clips->addClip(engine::ClipBuilder("PopupIn", 0.3f).build());
        clips->addClip(engine::ClipBuilder("PopupOut", 0.25f).build());
    }
    // Names the clip current on the panel, which tells an opening popup from a closing one while
    // both are still active.
    static std::string clipOn(const engine::ObjectRef& popup) {
        return std::string(popup->child(0)->getComponent<engine::ClipPlayer>()->currentClip());
    }
    // No test saves -1, so it stands for a key that was never written.
    static int pref(const std::string& key) { return engine::Prefs::getInt(key, -1); }
    std::string activeScene() { return world.scenes().activeSceneName(); }
};

// Gives the plain tests a suite name of their own, apart from the parameterised suites on the same
// fixture.
struct GameSceneFlow : SceneControllerScene {};

TEST_F(GameSceneFlow, FirstFrameHidesTheShopAndStartsTheGameOnTheNext) {
    world.step();
    EXPECT_EQ(GameSceneController::instance.get(), scene);
    EXPECT_FALSE(shop->ShopPanel->activeSelf());
    const std::string& picture = scene->bg->sprite;
    // Any of the three pictures may be chosen, so the test accepts each of them.
    EXPECT_TRUE(picture == "bg-a" || picture == "bg-b" || picture == "bg-c") << picture;
    EXPECT_EQ(ShopLinks::plusButton.get(), plus);
    EXPECT_EQ(AdManager::lastScreen, "") << "the game starts a frame later";
    world.step();
    // The screen name joins the mode's name and the level, and its appearance marks the start of
    // the game.
    EXPECT_EQ(AdManager::lastScreen, "CLEARTOP_MODE-Level 12");
}

// The best score is one value per mode, raised by a better loss and shown with the score.
TEST_F(GameSceneFlow, LosePopupShowsTheScoreAndTheBestOfTheMode) {
    startPlay();
    // A best for a mode no case plays, higher than every score below. It must still be there at
    // the end.
    engine::Prefs::setInt("RESCUEDRAGON_MODE", 5000);
    // A score of 900 leaves the stored 1200 alone, while 1500 replaces it. A stored value of -1
    // means no best was written, so the first score, 300 or 250, becomes the best.
    struct Case {
        Mode mode;
        int stored, score;
        const char* best;
    } cases[] = {
        {Mode::CLEARTOP_MODE, 1200, 900, "1200"},
        {Mode::CLEARTOP_MODE, 1200, 1500, "1500"},
        {Mode::DESTROYDRAGON_MODE, -1, 300, "300"},
        {Mode::TIMER, -1, 250, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " " + std::to_string(c.score));
        GlobalData::gameMode = c.mode;
        const std::string key(GameModeName(c.mode));
        if (c.stored >= 0) engine::Prefs::setInt(key, c.stored);
        gm().CurrentScore = c.score;
        // Closed before each case, so an open popup can only come from this call of Lose.
        scene->LosePopup->setActive(false);
        scene->Lose();
        EXPECT_TRUE(scene->LosePopup->activeSelf());
        EXPECT_EQ(clipOn(scene->LosePopup), "PopupIn");
        EXPECT_EQ(gc->txt_levelPopLose->text, "Level 12");
        EXPECT_EQ(scene->txt_LoseScore->text, std::to_string(c.score));
        EXPECT_EQ(scene->txt_LoseBScore->text, c.best);
        // The text on screen and the saved value must agree, which shows that the new best was
        // stored and not just displayed.
        EXPECT_EQ(std::to_string(pref(key)), c.best);
    }
    EXPECT_EQ(pref("RESCUEDRAGON_MODE"), 5000) << "no mode shares another's best";
}

// The close button and the back key end the same way: the lose popup 0.6 s later.
struct GameSceneClosingTheOffer : SceneControllerScene, ::testing::WithParamInterface<bool> {};

// The offer hides about 0.5 s after closing and the lose popup opens 0.1 s after that. The checks
// fall at 0.45, 0.55 and 0.65 s, halfway between those moments.
TEST_P(GameSceneClosingTheOffer, ShowsTheLosePopupSixTenthsOfASecondLater) {
    const bool backKey = GetParam();
    startPlay();
    // The best lies above the score of 2500, so the popup must show two different numbers.
    engine::Prefs::setInt("CLEARTOP_MODE", 4000);
    gm().CurrentScore = 2500;
    gc->GameEnded = true;
    scene->PlayOnPopup->setActive(true);
    shop->ShopPanel->setActive(true);
    // Press and release take a frame each, so this route reaches the checks up to two frames late.
    // That is about 0.03 s and fits the 0.05 s margin: 0.45 + 0.03 is still below 0.5.
    if (backKey) {
        input().queueKey(engine::Key::Back, true);
        world.step();
        input().queueKey(engine::Key::Back, false);
        world.step();
    } else {
        scene->ClosePlayOn();
    }
    // Exactly one click, so neither route may play the sound twice.
    EXPECT_EQ(soundCount("Click"), 1);
    EXPECT_EQ(clipOn(scene->PlayOnPopup), "PopupOut");
    seconds(0.45f);
    EXPECT_TRUE(scene->PlayOnPopup->activeSelf()) << "the offer leaves after its clip";
    seconds(0.1f);
    EXPECT_FALSE(scene->PlayOnPopup->activeSelf());
    // The loss is counted by the time the offer has gone, before the lose popup opens.
    EXPECT_EQ(GlobalData::LoseCount, 1);
    EXPECT_FALSE(scene->LosePopup->activeSelf()) << "0.1 s between the two popups";
    seconds(0.1f);
    EXPECT_TRUE(scene->LosePopup->activeSelf());
    EXPECT_FALSE(shop->ShopPanel->activeSelf());
    EXPECT_EQ(scene->txt_LoseScore->text, "2500");
    EXPECT_EQ(scene->txt_LoseBScore->text, "4000");
}

// The suffixes become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(GameScene, GameSceneClosingTheOffer, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "backKey" : "closeButton"); });

// The back key's routes that end in this scene's operations (the offer's is above).
enum class Situation { LosePopup, WinPopup, EndlessLosePopup, Playing, Paused, Tutorial };
struct BackCase {
    // Used as the test's name suffix, so it must be unique in the list and free of spaces.
    const char* what;
    Situation situation;
    const char* scene;  // the scene loaded, or "" for none
    // Compared only when no scene is loaded. In the rows that load one, the value has no effect.
    bool paused;
};

struct GameSceneBackKey : SceneControllerScene, ::testing::WithParamInterface<BackCase> {};

TEST_P(GameSceneBackKey, RoutesToTheSceneOperations) {
    const BackCase& c = GetParam();
    // Set before startPlay, so that the play begins in the endless mode.
    if (c.situation == Situation::EndlessLosePopup) GlobalData::gameMode = Mode::ENDLESS_MODE;
    startPlay();
    // Most situations are put together by hand instead of being played out. Pause goes through the
    // scene's own method, so the flag and the popup agree.
    switch (c.situation) {
        case Situation::LosePopup:
        case Situation::EndlessLosePopup:
            gc->GameEnded = true;
            scene->LosePopup->setActive(true);
            break;
        case Situation::WinPopup:
            gc->GameEnded = true;
            scene->WinPopup->setActive(true);
            break;
        case Situation::Paused: scene->Pause(); break;
        case Situation::Tutorial: help->isHelping = true; break;
        case Situation::Playing: break;
    }
    // Wrapped in a string to compare the text, since comparing the two pointers would say nothing
    // about it.
    const bool loads = std::string(c.scene) != "";
    GameObject* pause = loads ? nullptr : scene->PausePopup.get();
    // Taken before the key is pressed. The reference can be tested afterwards, so gc is used only
    // once the controller is known to be alive.
    const engine::Ref<GameplayController> controller(gc);

    backKey();

    if (loads) {
        EXPECT_EQ(activeScene(), c.scene);
        // The routes to the map set the marker to -1. The endless route goes home and leaves it at
        // 5.
        EXPECT_EQ(CreateButton::StartPointIndex, c.situation == Situation::EndlessLosePopup ? 5 : -1);
        // After a load the old scene's objects must not be touched, so the checks on gc and the
        // pause popup are skipped.
        return;
    }
    EXPECT_EQ(activeScene(), "");
    ASSERT_TRUE(controller);
    EXPECT_EQ(gc->GamePaused, c.paused);
    EXPECT_EQ(pause->activeSelf(), c.paused);
}

INSTANTIATE_TEST_SUITE_P(GameScene, GameSceneBackKey,
                         ::testing::Values(BackCase{"losePopupGoesToTheMap", Situation::LosePopup, "SelectLevel", false},
                                           BackCase{"winPopupGoesToTheMap", Situation::WinPopup, "SelectLevel", false},
                                           BackCase{"endlessGoesHome", Situation::EndlessLosePopup, "HomeScene", false},
                                           BackCase{"playingPauses", Situation::Playing, "", true},
                                           BackCase{"pausedResumes", Situation::Paused, "", false},
                                           BackCase{"tutorialIgnoresIt", Situation::Tutorial, "", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The buttons that leave the scene, and the level and marker they hand to the next one.
struct NavCase {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the list capture nothing and take
    // the controller as their argument.
    void (*op)(GameSceneController&);
    Mode mode;
    int level;
    const char* scene;
    int levelAfter, markerAfter;  // the marker index starts at 5
};

struct GameSceneNavigation : SceneControllerScene, ::testing::WithParamInterface<NavCase> {};

TEST_P(GameSceneNavigation, LoadsTheNextSceneWithItsLevelAndMarker) {
    const NavCase& c = GetParam();
    GlobalData::gameMode = c.mode;
    GlobalData::currentLevel = c.level;
    // A single frame brings the scene up. Leaving it needs no running play.
    world.step();
    c.op(*scene);
    // From here on only the scene name, the statics and the sound count are read, as the load may
    // have removed the controller.
    EXPECT_EQ(activeScene(), c.scene);
    EXPECT_EQ(GlobalData::currentLevel, c.levelAfter);
    EXPECT_EQ(CreateButton::StartPointIndex, c.markerAfter);
    EXPECT_EQ(soundCount("Click"), 1);
}

// Restart keeps level 7, while RestartWin goes from 8 back to 7, because currentLevel is already
// one past the level won. Both restarts set the endless mode to level 1. Only two cases change the
// marker: Home to the map sets -1, and HomeBonus sets it to the current level, 8.
INSTANTIATE_TEST_SUITE_P(
    GameScene, GameSceneNavigation,
    ::testing::Values(NavCase{"restartReplaysTheLevel", [](GameSceneController& s) { s.Restart(); }, Mode::CLEARTOP_MODE, 7, "GameScene", 7, 5},
                      NavCase{"restartEndless", [](GameSceneController& s) { s.Restart(); }, Mode::ENDLESS_MODE, 7, "GameScene", 1, 5},
                      NavCase{"restartWinReplaysTheLevelWon", [](GameSceneController& s) { s.RestartWin(); }, Mode::TIMER, 8, "GameScene", 7, 5},
                      NavCase{"restartWinEndless", [](GameSceneController& s) { s.RestartWin(); }, Mode::ENDLESS_MODE, 8, "GameScene", 1, 5},
                      NavCase{"homeToTheMapWithoutAWalk", [](GameSceneController& s) { s.Home(); }, Mode::RESCUEDRAGON_MODE, 8, "SelectLevel", 8, -1},
                      NavCase{"homeEndless", [](GameSceneController& s) { s.Home(); }, Mode::ENDLESS_MODE, 1, "HomeScene", 1, 5},
                      NavCase{"home1", [](GameSceneController& s) { s.Home1(); }, Mode::CLEARTOP_MODE, 8, "HomeScene", 8, 5},
                      NavCase{"homeBonusWalksFromTheLevel", [](GameSceneController& s) { s.HomeBonus(); }, Mode::CLEARTOP_MODE, 8, "SelectLevel", 8, 8},
                      NavCase{"nextLevelKeepsTheWinsMarker", [](GameSceneController& s) { s.NextLevel(); }, Mode::CLEARTOP_MODE, 8, "SelectLevel", 8, 5}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameSceneFlow, PauseStopsPlayAndResumeRestartsIt) {
    GlobalData::gameMode = Mode::TIMER;
    startPlay();
    gm().timeCountdown = 30;
    // The request counter is static and may already hold earlier requests, so only the difference
    // is checked.
    const int ads = AdManager::interstitialRequests;
    scene->Pause();
    EXPECT_TRUE(gc->GamePaused);
    EXPECT_FALSE(gc->txtBubble->gameObject()->activeSelf());
    EXPECT_TRUE(scene->PausePopup->activeSelf());
    EXPECT_EQ(clipOn(scene->PausePopup), "PopupIn");
    EXPECT_EQ(AdManager::interstitialRequests - ads, 1);
    // A full second passes while paused, and the countdown must still read exactly 30.
    seconds(1);
    EXPECT_FLOAT_EQ(gm().timeCountdown, 30);

    scene->Resume();
    EXPECT_FALSE(gc->GamePaused);
    // No frame runs after Resume, so the popup has to be hidden at once, without waiting for a
    // closing clip.
    EXPECT_FALSE(scene->PausePopup->activeSelf());
    EXPECT_TRUE(gc->txtBubble->gameObject()->activeSelf());
    seconds(1);
    // One second of play takes 30 down to 29. The tolerance of 0.02 allows for about one frame.
    EXPECT_NEAR(gm().timeCountdown, 29, 0.02f);
}

TEST_F(GameSceneFlow, ResumeKeepsTheShotsLabelHiddenInTheEndlessMode) {
    GlobalData::gameMode = Mode::ENDLESS_MODE;
    startPlay();
    scene->Pause();
    scene->Resume();
    // Pause hides this label in every mode, but Resume must not bring it back in this one.
    EXPECT_FALSE(gc->txtBubble->gameObject()->activeSelf());
}

// Pause sets the switches from what is saved and applies the music setting; each switch then
// applies and saves its own setting.
TEST_F(GameSceneFlow, PauseSetsTheSwitchesFromSavedSettings) {
    // The rows cover both settings saved as off, neither ever saved, which counts as on, and one
    // of each. The mixed row would reveal the two switches reading each other's key.
    struct Case {
        int music, sound;  // -1: never saved
        bool musicOn, soundOn;
    } cases[] = {{0, 0, false, false}, {-1, -1, true, true}, {1, 0, true, false}};
    startPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + "/" + std::to_string(c.sound));
        for (auto [key, value] : {std::pair{SavedKeys::Music, c.music}, std::pair{SavedKeys::Sound, c.sound}}) {
            // Deletes the key rather than skipping the write, because the row before has already
            // saved a value.
            if (value < 0) {
                engine::Prefs::deleteKey(key);
            } else {
                engine::Prefs::setInt(key, value);
            }
        }
        // Both switches start opposite to the expected state, so a Pause that left them alone
        // would fail.
        music->setIsOn(!c.musicOn, false);
        sound->setIsOn(!c.soundOn, false);
        scene->Pause();
        EXPECT_EQ(music->isOn(), c.musicOn);
        EXPECT_EQ(sound->isOn(), c.soundOn);
        EXPECT_EQ(AudioController::IsBGMMuted(), !c.musicOn);
        // Pause also writes the music setting: in the row where it was never saved, the key holds
        // 1 afterwards.
        EXPECT_EQ(pref(SavedKeys::Music), c.musicOn ? 1 : 0);
        // Ends the pause, so that the next row pauses a running game again.
        scene->Resume();
    }

    // The last row left music on and sound off, so one click on each must save 0 for music and 1
    // for sound. Clicks are counted from here, to leave out any made while pausing.
    const int clicks = soundCount("Click");
    music->click();
    EXPECT_EQ(pref(SavedKeys::Music), 0);
    EXPECT_TRUE(AudioController::IsBGMMuted());
    sound->click();
    EXPECT_EQ(pref(SavedKeys::Sound), 1);
    EXPECT_FALSE(AudioController::IsSFXMuted());
    EXPECT_EQ(soundCount("Click") - clicks, 2);
}

struct GameSceneRatePopup : SceneControllerScene, ::testing::WithParamInterface<Mode> {};

// Both modes close the rate popup with the same clip. The endless mode then shows the lose popup,
// hides the shop and raises its best from 100 to 700. The other mode leaves the shop open and the
// saved 100 untouched.
TEST_P(GameSceneRatePopup, NotNowClosesItAndTheEndlessModeGoesOnToTheLosePopup) {
    const Mode mode = GetParam();
    GlobalData::gameMode = mode;
    startPlay();
    engine::Prefs::setInt("ENDLESS_MODE", 100);
    gm().CurrentScore = 700;
    scene->RatePopup->setActive(true);
    shop->ShopPanel->setActive(true);
    scene->NotNow();
    EXPECT_EQ(clipOn(scene->RatePopup), "PopupOut");
    // The popup is still there at 0.45 s and gone at 0.55 s, so it hides well after its 0.25 s
    // clip has ended.
    seconds(0.45f);
    EXPECT_TRUE(scene->RatePopup->activeSelf());
    seconds(0.1f);
    EXPECT_FALSE(scene->RatePopup->activeSelf());
    const bool endless = mode == Mode::ENDLESS_MODE;
    // The lose popup is already open at 0.55 s, so there is no 0.1 s gap as there is after the
    // play-on offer.
    EXPECT_EQ(scene->LosePopup->activeSelf(), endless);
    EXPECT_EQ(shop->ShopPanel->activeSelf(), !endless);
    EXPECT_EQ(pref("ENDLESS_MODE"), endless ? 700 : 100);
    // An empty level label shows that the lose step never ran in the other mode.
    EXPECT_EQ(gc->txt_levelPopLose->text, endless ? "Level 12" : "");
}

INSTANTIATE_TEST_SUITE_P(GameScene, GameSceneRatePopup, ::testing::Values(Mode::CLEARTOP_MODE, Mode::ENDLESS_MODE),
                         [](const auto& info) { return std::string(GameModeName(info.param)); });

}  // namespace
