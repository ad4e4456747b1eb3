// The game scene as shipped, run in-process: what its HUD shows as play goes on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/content.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "game/levels/map_data.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/ui/game_scene_controller.hpp"

using namespace game;

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Runs GameScene in a world of its own, with its store in a fresh temporary directory. A fatal
// failure in SetUp skips the test body but still runs TearDown, so the cleanup has to cope with a
// half-built fixture.
struct ShippedGameScene : ::testing::Test {
    fs::path dir;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::KeyValueStore> store;
    GameplayController* gc = nullptr;
    // Read while the fixture is constructed, before SetUp overwrites these statics. They outlive
    // the world, so TearDown puts them back for the tests that follow.
    GlobalData::GameMode savedMode = GlobalData::gameMode;
    int savedLevel = GlobalData::currentLevel;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexdrop-hudtest-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, which is why the pattern is a
        // writable string and dir is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        content::RegisterShippedResources();
        world = std::make_unique<engine::World>(1);
        store = engine::KeyValueStore::open(dir.string());
        world->setPrefs(store.get());
        content::RegisterScenes(*world);
        content::RegisterSounds(*world, {.synthesizeSounds = false});
        ASSERT_TRUE(MapData::ReadLevelTables());
        GlobalData::gameMode = GlobalData::GameMode::CLEARTOP_MODE;
        GlobalData::currentLevel = 1;
        world->scenes().loadScene("GameScene");
        // The controller does not exist at first, so the loop checks the instance before its flag.
        // It gives up after 600 steps, ten seconds at the 60 steps per second that seconds()
        // counts.
        for (int i = 0; i < 600 && !(GameplayController::Instance && GameplayController::Instance->_canPower); ++i) world->step();
        gc = GameplayController::Instance.get();
        ASSERT_TRUE(gc && gc->_canPower) << "play did not start";
    }
    void TearDown() override {
        // The world was given a bare pointer to the store, so it has to go first; the directory is
        // removed once the store is closed.
        world.reset();
        store.reset();
        fs::remove_all(dir);
        GlobalData::gameMode = savedMode;
        GlobalData::currentLevel = savedLevel;
    }

    void seconds(float s) {
        // A fraction of a step is dropped: 0.51 s is 30.6 steps and runs 30.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) world->step();
    }
    GameObject* find(const char* name) const {
        // A missing object is recorded as a failure and still returned as null, so the test
        // carries on.
        GameObject* o = world->find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // Usable only after the scene has loaded, since the instance is dereferenced unchecked.
    GameManager& gm() const { return *GameManager::currentInstance; }
};

}  // namespace

TEST_F(ShippedGameScene, TheScoreMeterFillsToItsEndAtTheTargetAndLightsItsStarsAsTheyArePassed) {
    const GameObject* frame = find("StarFrame");
    const auto* fill = find("StarFill")->getComponent<engine::Image>();
    ASSERT_TRUE(frame && fill);
    // The fill grows from its left edge: at the target it covers the track, centred in the frame.
    const float left = fill->gameObject()->localPosition().x;
    const float right = left + fill->size().x;
    const float frameHalf = frame->getComponent<engine::SpriteRenderer>()->size().x / 2;
    EXPECT_NEAR((left + right) / 2, frame->localPosition().x, 1e-4f);
    EXPECT_LT(right, frame->localPosition().x + frameHalf);

    // One star at a fifth and two at half of the target, matching the mark positions checked at
    // the end of the test.
    gm().ScoreTarget = 1000;
    gm().GetOneStar = 200;
    gm().GetTwoStar = 500;
    GameObject* marks[3] = {find("StarMark1"), find("StarMark2"), find("StarMark3")};
    ASSERT_TRUE(marks[0] && marks[1] && marks[2]);
    // Each threshold is tried at its exact value and one point above, because a star lights only
    // when the score exceeds it: 200 leaves the first dark and 201 lights it. The third star goes
    // by ScoreTarget itself.
    const struct {
        int score;
        bool lit[3];
    } steps[] = {
        {200, {false, false, false}},  {201, {true, false, false}}, {500, {true, false, false}},
        {501, {true, true, false}},    {1000, {true, true, false}}, {1001, {true, true, true}},
    };
    // The state after the previous score, so the clip is checked only on the step where a star
    // turns on.
    bool wasLit[3] = {false, false, false};
    for (const auto& s : steps) {
        gm().CurrentScore = s.score;
        world->step();
        // Compares the filled width in scene units, not the fraction: a score of 200 has to fill a
        // fifth of the bar.
        EXPECT_NEAR(fill->fillAmount * fill->size().x, static_cast<float>(s.score) / 1000 * fill->size().x, 1e-4f);
        for (int i = 0; i < 3; ++i) {
            // The lit star is the first child of its mark and is shown by being made active.
            GameObject* lit = marks[i]->child(0);
            ASSERT_NE(lit, nullptr);
            EXPECT_EQ(lit->activeSelf(), s.lit[i]) << "star " << i + 1 << " at " << s.score;
            // A star plays its clip as it lights, not again at every frame after.
            if (s.lit[i] && !wasLit[i]) {
                EXPECT_TRUE(lit->getComponent<engine::ClipPlayer>()->isPlaying("StarLit")) << "star " << i + 1;
            }
            wasLit[i] = s.lit[i];
        }
    }
    // Where the star rule earns them: a fifth, half the target, the target at the bar's end.
    EXPECT_NEAR(marks[0]->localPosition().x, left + 0.2f * fill->size().x, 1e-4f);
    EXPECT_NEAR(marks[1]->localPosition().x, left + 0.5f * fill->size().x, 1e-4f);
    EXPECT_NEAR(marks[2]->localPosition().x, right, 1e-4f);
}

TEST_F(ShippedGameScene, TheFewShotsWarningBlinksThenHidesItself) {
    GameSceneController* scene = GameSceneController::instance.get();
    ASSERT_TRUE(scene && scene->WarningAlert);
    for (const char* stretch : {"first", "after a play-on"}) {
        gm().RemainBubbleShoot = 3;  // with the loaded and the waiting bubble: 5
        world->step();
        ASSERT_EQ(gc->realMain, 5) << stretch;
        EXPECT_TRUE(scene->WarningAlert->activeSelf()) << stretch;
        seconds(1);
        EXPECT_TRUE(scene->WarningAlert->activeSelf()) << stretch;
        // Two left plus the two bubbles already held makes 4 shots. The alert was still up after
        // one second and has to be gone by the end of these two.
        gm().RemainBubbleShoot = 2;
        seconds(2);
        EXPECT_FALSE(scene->WarningAlert->activeSelf()) << stretch << ": still up at 4 shots";
        // Stands in for the play-on: with the flag cleared, the second pass expects the alert to
        // come up again at 5 shots.
        gc->showed = false;
    }
}
