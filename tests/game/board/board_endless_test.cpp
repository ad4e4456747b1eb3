// The endless board on the board tests' small scene: the rows it makes, how its field moves,
// shots against dragon keeps, the column shot feeding the power shot, and the keeps' flight.

#include <map>
#include <vector>

#include "game/board/bubble_board_endless.hpp"
#include "game/bubbles/dragon_keep.hpp"
#include "game/play/endless_play.hpp"
#include "tests/game/board/board_test_scene.hpp"

using namespace game;

namespace board_test {
namespace {

struct EndlessScene : BoardScene {
    BubbleBoardEndless* endless = nullptr;
    engine::GameObject* alert = nullptr;

    void SetUp() override {
        BoardScene::SetUp();
        GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
        world.beginBatch();
        gc->gameObject()->addComponent<EndlessPlay>()->controller = gc;
        alert = world.createObject("AlertLine");
        alert->setPosition({0, -1.9f, 0});
        gc->AlertLine = alert;
        engine::GameObject* keep = world.createTemplate("DragonKeep");
        auto* k = keep->addComponent<DragonKeep>();
        engine::GameObject* ball = world.createTemplate("Ball");
        ball->setParent(keep, false);
        k->ball = ball->addComponent<engine::SpriteRenderer>();
        for (int i = 0; i < 10; ++i) k->StaticBallArr.push_back("Static" + std::to_string(i));
        for (int i = 0; i < 7; ++i) k->SupportBubbleArr.push_back("Support" + std::to_string(i));
        engine::GameObject* boardObject = world.createObject("EndlessBoard");
        world.createObject("EndlessContainer", boardObject);
        endless = boardObject->addComponent<BubbleBoardEndless>();
        endless->enabled = false;
        endless->BubblePrefabs = bubbleTemplate;
        endless->DragonKeepPrefabs = keep;
        world.endBatch();
    }

    // Makes a row and takes it off the field again, keeping what it held.
    std::vector<int> row() {
        endless->CreateBubbleRow();
        std::vector<int> ids;
        for (const auto& ref : endless->_bubbleList) {
            ids.push_back(ref->ID);
            world.destroy(ref->gameObject());
        }
        endless->_bubbleList.clear();
        endless->_bubbleCache.clear();
        return ids;
    }
    std::vector<int> rows(int n) {
        std::vector<int> all;
        for (int i = 0; i < n; ++i) {
            const std::vector<int> r = row();
            all.insert(all.end(), r.begin(), r.end());
            if (i % 50 == 49) world.step();
        }
        return all;
    }

    // One row at the bottom of the field, its lowest bubble at world height y.
    void fieldAt(float y) {
        const float row = endless->RowPitch() * static_cast<float>(endless->_currentRowCount);
        endless->gameObject()->setPosition({0, y - row, 0});
        endless->CreateBubbleRow();
    }
    // One frame of the field's movement; returns how far it moved.
    float creep() {
        const float before = endless->gameObject()->position().y;
        endless->UpdateBoardedBubble();
        endless->UpdateMovingStory();
        return endless->gameObject()->position().y - before;
    }

    DragonKeep* keepAt(int kind, Vec3 at) {
        endless->CreateBubbleKeep(kind);
        DragonKeep* k = endless->_dragonKeepList.back().get();
        k->gameObject()->setPosition(at);
        return k;
    }
};

TEST_F(EndlessScene, RowsWhileLoadingArePlainAndRowsInPlayHoldAboutOneTransparentIn80) {
    for (int id : rows(15)) EXPECT_TRUE(id >= 1 && id <= 4) << id;

    endless->isDidFinishLoading = true;
    const std::vector<int> played = rows(800);
    std::map<int, int> count;
    for (int id : played) ++count[id];
    // 8,800 cells: about 110 transparent bubbles, well inside this.
    EXPECT_GT(count[idOf(BubbleKind::Transparent)], 60);
    EXPECT_LT(count[idOf(BubbleKind::Transparent)], 170);
    // Kinds behind a switch stay out while it is off, and so does the fifth colour.
    for (int id : {5, 6, 7, 8, 9, 10, idOf(BubbleKind::Ice), idOf(BubbleKind::Rock), idOf(BubbleKind::Shield),
                   idOf(BubbleKind::Fan)})
        EXPECT_EQ(count[id], 0) << id;
    for (BubbleKind k : {BubbleKind::Rainbow, BubbleKind::Same, BubbleKind::Fire, BubbleKind::RowLightning}) {
        EXPECT_GT(count[idOf(k)], 0) << idOf(k);
    }

    // A hidden draw may give the plain fifth colour while four are in play.
    gm->enableHidden = true;
    std::map<int, int> hidden;
    for (int id : rows(800)) ++hidden[id];
    EXPECT_GT(hidden[5], 0);
    EXPECT_GT(hidden[6] + hidden[7] + hidden[8] + hidden[9] + hidden[10], hidden[5]);
}

TEST_F(EndlessScene, WithIceOffAWinningIceDrawGoesOnToTheNextDraw) {
    endless->isDidFinishLoading = true;
    gm->enableIce = true;
    world.random().reseed(11);
    const std::vector<int> withIce = rows(300);
    const auto firstIce = std::find(withIce.begin(), withIce.end(), idOf(BubbleKind::Ice));
    ASSERT_NE(firstIce, withIce.end());
    const auto at = static_cast<std::size_t>(firstIce - withIce.begin());

    gm->enableIce = false;
    gm->enableRock = true;
    world.random().reseed(11);
    const std::vector<int> withoutIce = rows(300);
    // The same draws up to that cell, and there the draw falls through instead of making ice.
    EXPECT_TRUE(std::equal(withIce.begin(), firstIce, withoutIce.begin()));
    EXPECT_NE(withoutIce[at], idOf(BubbleKind::Ice));
    EXPECT_EQ(std::count(withoutIce.begin(), withoutIce.end(), idOf(BubbleKind::Ice)), 0);
}

TEST_F(EndlessScene, TheFieldCreepsSlowlyNearTheBottomAndFastHigherUp) {
    const struct {
        float lowest, speed;
    } cases[] = {{1.3f, -0.001f}, {1.48f, -0.001f}, {1.5f, -0.01f}, {3.0f, -0.01f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lowest);
        for (const auto& ref : endless->_bubbleList) world.destroy(ref->gameObject());
        endless->_bubbleList.clear();
        endless->_bubbleCache.clear();
        world.step();
        fieldAt(c.lowest);
        EXPECT_NEAR(creep(), c.speed, 1e-5);
    }
}

TEST_F(EndlessScene, AFieldFarAboveTheScreenComesDownFastForAMoment) {
    fieldAt(6.0f);
    // This frame sees how high it is; the fast descent takes the frames after it.
    EXPECT_NEAR(creep(), -0.01f, 1e-5);
    int fast = 0;
    while (std::abs(creep() + 0.02f) < 1e-5) ++fast;
    // 0.15 s counted down by frames of 1/60 s: nine frames, and a tenth for what the
    // rounding of the frame time leaves over.
    EXPECT_EQ(fast, 10);
}

TEST_F(EndlessScene, FourSecondsAtTheDangerLineEndTheGameAndOneFrameAwayRestoresThem) {
    fieldAt(-1.8f);
    for (int i = 0; i < 120; ++i) creep();
    EXPECT_TRUE(endless->onWarning);
    EXPECT_NEAR(endless->dangerTimer, 2.0f, 1e-3);

    // One frame off the line (the low bubbles cleared), then back.
    endless->gameObject()->setPosition(endless->gameObject()->position() + Vec3{0, 1, 0});
    creep();
    EXPECT_FALSE(endless->onWarning);
    EXPECT_EQ(endless->dangerTimer, BubbleBoardEndless::DANGER_TIME);
    endless->gameObject()->setPosition(endless->gameObject()->position() - Vec3{0, 1, 0});

    // Four seconds, give or take the rounding of the frames' time.
    for (int i = 0; i < 239; ++i) creep();
    EXPECT_FALSE(gc->GameEnded);
    creep();
    creep();
    EXPECT_TRUE(gc->GameEnded);
}

TEST_F(EndlessScene, OnlyPlainShotsHitKeepsAndTheyLeavePlay) {
    const struct {
        int shot;
        bool hits;
    } cases[] = {{2, true},
                 {idOf(BubbleKind::Rainbow), false},
                 {idOf(BubbleKind::Fire), false},
                 {idOf(BubbleKind::RowLightning), false},
                 {idOf(BubbleKind::ColumnShot), false},
                 {idOf(BubbleKind::PowerShot), false}};
    endless->lowestBubblePos = 5;
    endless->highestBubblePos = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        DragonKeep* keep = keepAt(1, {0.5f, -1, -3});
        Bubble* s = shot(c.shot, {0.6f, -1.1f, 0});
        sounds();
        endless->UpdateFlyingBubble();
        EXPECT_EQ(keep->isShooted, c.hits);
        EXPECT_EQ(has(gc->_flyingBubble, s), !c.hits);
        EXPECT_EQ(s->gameObject()->destroyRequested(), c.hits);
        EXPECT_EQ(played("ShootDragon"), c.hits ? 1 : 0);
        EXPECT_EQ(keep->gameObject()->child(0)->activeSelf(), !c.hits);
        EXPECT_EQ(endless->_dragonKeepList.empty(), c.hits);
        gc->_flyingBubble.clear();
        endless->_dragonKeepList.clear();
        world.destroy(keep->gameObject());
        world.step();
    }
}

TEST_F(EndlessScene, AColumnShotFeedsThePowerShotOnlyOnTheEndlessBoard) {
    const struct {
        bool onEndless;
        int count;
    } cases[] = {{true, 3}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onEndless);
        BubbleBoard& b = c.onEndless ? static_cast<BubbleBoard&>(*endless) : *board;
        b.countPowerShoot = 0;
        std::vector<Bubble*> column;
        for (int y = 0; y < 3; ++y) column.push_back(b.CreateBubbleAt(3, -y, 2));
        Bubble* through = shot(idOf(BubbleKind::ColumnShot), column[0]->gameObject()->position());
        for (Bubble* target : column) b.MeetAnyBubble(target->gameObject()->position(), true, through);
        EXPECT_EQ(b.countPowerShoot, c.count);
    }

    // Three on the count: the power shot goes off at its fifth bubble, not its eighth.
    std::vector<Bubble*> line;
    for (int y = 0; y < 6; ++y) line.push_back(endless->CreateBubbleAt(7, -y, 3));
    Bubble* power = shot(idOf(BubbleKind::PowerShot), line[0]->gameObject()->position());
    for (int i = 0; i < 4; ++i) endless->MeetAnyBubble(line[static_cast<std::size_t>(i)]->gameObject()->position(), true, power);
    EXPECT_EQ(endless->countPowerShoot, 7);
    EXPECT_FALSE(power->isKilled);
    endless->MeetAnyBubble(line[4]->gameObject()->position(), true, power);
    EXPECT_EQ(endless->countPowerShoot, 0);
    EXPECT_TRUE(power->isKilled);
}

TEST_F(EndlessScene, AStaticKeepAnnouncesTheNextGrowthInItsOrder) {
    const struct {
        int types, warp;
        bool hidden, ice, fan, rock, shield;
        int id;
        const char* ball;
    } cases[] = {
        {3, 2, false, false, false, false, false, 1, "Static1"},
        {4, 2, false, false, false, false, false, 2, "Static2"},
        {5, 0, false, false, false, false, false, 3, "Static5"},
        {5, 0, true, true, false, false, false, 5, "Static7"},
        {5, 0, true, true, true, true, false, 7, "Static9"},
        {5, 0, true, true, true, true, true, 0, "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        endless->bubbleTypes = c.types;
        prefabs->colorWarp = c.warp;
        gm->enableHidden = c.hidden;
        gm->enableIce = c.ice;
        gm->enableFan = c.fan;
        gm->enableRock = c.rock;
        gm->enableShield = c.shield;
        DragonKeep* k = keepAt(0, {});
        k->ball->sprite = "keep";
        k->ID = 0;
        k->CreateBall(0);
        EXPECT_EQ(k->ID, c.id);
        EXPECT_EQ(k->ball->sprite, c.ball);
        EXPECT_EQ(k->gameObject()->position().y, DragonKeep::kStartY);
    }
}

TEST_F(EndlessScene, KeepsTurnAtTheSidesHangWhilePausedAndGrowTheFieldWhenTheyEscape) {
    DragonKeep* right = keepAt(1, {2.3f, 0, -3});
    right->a = 1;
    DragonKeep* left = keepAt(1, {-2.3f, 0, -3});
    left->a = -1;
    steps(1);
    EXPECT_LT(right->gameObject()->position().x, 2.3f);
    EXPECT_GT(left->gameObject()->position().x, -2.3f);
    EXPECT_NEAR(right->gameObject()->position().y, 1.5f / 60, 1e-5);

    gc->GamePaused = true;
    const Vec3 held = right->gameObject()->position();
    steps(30);
    EXPECT_EQ(right->gameObject()->position(), held);
    gc->GamePaused = false;

    // An ice keep that escapes brings ice into the field and resets its family's speed.
    gm->speedFlyStatic = 1.5f;
    const engine::Ref<DragonKeep> ice = keepAt(0, {0, 5.99f, -3});
    ice->ID = 4;
    steps(1);
    EXPECT_TRUE(gm->enableIce);
    EXPECT_EQ(gm->speedFlyStatic, 1.0f);
    EXPECT_FALSE(ice) << "a keep that has left the top is gone";

    // A colour keep adds a colour; a support keep that was hit changes nothing.
    endless->bubbleTypes = 4;
    DragonKeep* colour = keepAt(0, {0, 5.99f, -3});
    colour->ID = 2;
    gm->speedFlySupport = 1.3f;
    DragonKeep* support = keepAt(1, {1, 5.99f, -3});
    support->isShooted = true;
    steps(1);
    EXPECT_EQ(endless->bubbleTypes, 5);
    EXPECT_EQ(gm->speedFlySupport, 1.3f);
    EXPECT_TRUE(endless->_dragonKeepList.size() <= 2);
}

// The hammer hands a blast to the board this way; on the endless board too it goes off, so
// that the hammer spent on it is not spent for nothing. Multipliers stay where they are.
TEST_F(EndlessScene, AFireBubbleHandedToTheBoardGoesOffAndLeavesMultipliers) {
    Bubble* left = endless->CreateBubbleAt(3, 0, 1);
    Bubble* fire = endless->CreateBubbleAt(4, 0, idOf(BubbleKind::Fire));
    Bubble* right = endless->CreateBubbleAt(5, 0, 2);
    Bubble* x2 = endless->CreateBubbleAt(6, 0, idOf(BubbleKind::X2));
    for (Bubble* b : {left, fire, right, x2}) endless->_bubbleCache.emplace_back(b);
    endless->safeY = 0;
    endless->GetLastFlyingBubble(fire);
    endless->UpdateProcessList();
    EXPECT_TRUE(killed(left));
    EXPECT_TRUE(killed(right));
    EXPECT_FALSE(has(endless->_bubbleList, fire));
    EXPECT_TRUE(has(endless->_bubbleList, x2));
    EXPECT_FALSE(killed(x2) || dropped(x2));
    // Without the classic board's bang.
    EXPECT_EQ(played("Bomb"), 0);
}

// Rows count upwards and the newest row holds the field: what no longer hangs from it falls,
// the bottom row included.
TEST_F(EndlessScene, TheFieldHangsFromItsTopRow) {
    for (int r = 0; r < 3; ++r) endless->CreateBubbleRow();
    std::vector<Bubble*> bottom, top;
    for (const auto& ref : BubbleList(endless->_bubbleList)) {
        Bubble* b = ref.get();
        if (b->_positionY == 1) {
            endless->RemoveBubble(ref);
            b->DisconnectBubble();
        }
        if (b->_positionY == 0) bottom.push_back(b);
        if (b->_positionY == 2) top.push_back(b);
    }
    endless->isNeedUpdateDrop(true);
    endless->UpdateProcessList();
    for (Bubble* b : bottom) EXPECT_TRUE(dropped(b));
    for (Bubble* b : top) EXPECT_TRUE(has(endless->_bubbleList, b) && !dropped(b));
}

}  // namespace
}  // namespace board_test
