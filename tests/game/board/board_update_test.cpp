/*
 * Follows the board through its work over many frames: creating the level in portions, sliding to
 * the height where the lowest row can be reached, and deciding the game once it has settled. The
 * loading tests let the world step an enabled board, while most moving tests call UpdateMoving()
 * directly. Those use endless mode, in which settling decides nothing, so the slide can be checked
 * alone. One test runs the whole frame update to tie the parts together.
 */
#include <gtest/gtest.h>

#include "game/ads/ad_manager.hpp"
#include "game/state/global_data.hpp"
#include "tests/game/board/board_test_scene.hpp"

using namespace game;

using board_test::BoardScene;
using engine::Vec3;
using Mode = GlobalData::GameMode;

namespace {

using BoardLoading = BoardScene;
using BoardMoving = BoardScene;
using BoardWinLose = BoardScene;

// Lays the cells out in rows of eleven with IDs cycling from 1 to 5; cell 12 becomes x = 1, y = 1,
// ID 3. Rows count downwards from 0 here, while the board stores them as negative.
std::vector<LevelCell> levelOf(int cells) {
    std::vector<LevelCell> out;
    for (int i = 0; i < cells; ++i) out.push_back({i % 11, i / 11, 1 + i % 5});
    // Two special IDs are mixed in to show that loading keeps them. This needs at least five
    // cells.
    out[3].id = 52;
    out[4].id = 49;
    return out;
}

}  // namespace

// With 25 cells and 10 per frame the counts are 10, 20 and 25, and loading is done in the frame
// that places the last five. A portion of 0 never creates anything and never finishes.
TEST_F(BoardLoading, BuildsTheLevelAFewCellsPerFrameBeforeTheGameStarts) {
    const struct Case {
        int perFrame;
        std::vector<std::size_t> counts;  // bubbles after each frame
        int doneAfter;                    // frames; 0 never
    } cases[] = {
        {10, {10, 20, 25, 25}, 3},
        {25, {25, 25}, 1},
        {0, {0, 0}, 0},
    };
    ::MapData::levelData[board_test::kTestLevel] = levelOf(25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perFrame);
        // Each case gets its own enabled board, because the scene's board is disabled and would
        // not load by itself.
        engine::GameObject* o = world.createObject("Board");
        world.createObject("Container", o);
        auto* b = o->addComponent<BubbleBoard>();
        b->BubblePrefabs = bubbleTemplate;
        b->bubbleCreatePerFrame = c.perFrame;
        b->InitBubbleBoard();
        for (std::size_t f = 0; f < c.counts.size(); ++f) {
            world.step();
            EXPECT_EQ(b->_bubbleList.size(), c.counts[f]) << "frame " << f + 1;
            // The board must report done from the frame given in the table onwards, and never when
            // that entry is 0.
            EXPECT_EQ(b->isDoneLoading(), c.doneAfter != 0 && static_cast<int>(f) + 1 >= c.doneAfter) << "frame " << f + 1;
        }
        // The list keeps the order of the level data, so index, counter and cell can be compared
        // one to one.
        for (std::size_t i = 0; i < b->_bubbleList.size(); ++i) {
            const Bubble& bubble = *b->_bubbleList[i];
            const LevelCell& cell = ::MapData::levelData[board_test::kTestLevel][i];
            EXPECT_EQ(bubble.counterID, static_cast<int>(i));
            EXPECT_EQ(bubble._positionX, cell.x);
            EXPECT_EQ(bubble._positionY, -cell.y);
            EXPECT_EQ(bubble.ID, cell.id);
        }
        // Otherwise the old board would go on updating while the next case steps the world.
        world.destroy(o);
    }
}

TEST_F(BoardLoading, AMissingLevelCreatesNothingAndAddsNoTableEntry) {
    board->enabled = true;
    steps(3);
    EXPECT_TRUE(board->_bubbleList.empty());
    EXPECT_FALSE(board->isDoneLoading());
    // Looking up a missing level with operator[] would insert an empty entry, so the loader has to
    // check for the level without creating it.
    EXPECT_EQ(::MapData::levelData.count(board_test::kTestLevel), 0u);
}

TEST_F(BoardMoving, TargetHeightKeepsTheLowestRowInReach) {
    GlobalData::gameMode = Mode::ENDLESS_MODE;  // no win check on settling
    const struct Case {
        float lowestRow, target;
    } cases[] = {{0, 3.76f}, {-5, 3.76f}, {-6, 3.49f}, {-20, 9.3f}};
    for (const Case& c : cases) {
        board->lowestBubbleY = c.lowestRow;
        // Starts on both sides of the target but nearer than one step of 0.05, so a single call
        // must arrive instead of overshooting.
        for (float start : {c.target + 0.03f, c.target - 0.03f}) {
            // The odd x and z values show that only the height is changed.
            board->gameObject()->setPosition({0.5f, start, 0.25f});
            board->needUpdateMoving = true;
            board->UpdateMoving();
            const Vec3 p = board->gameObject()->position();
            EXPECT_NEAR(p.y, c.target, 1e-4f) << c.lowestRow;
            EXPECT_FLOAT_EQ(p.x, 0.5f);
            EXPECT_FLOAT_EQ(p.z, 0.25f);
            EXPECT_FALSE(board->needUpdateMoving) << c.lowestRow;
        }
    }
}

TEST_F(BoardMoving, MovesAFixedStepPerFrameAndSnapsOnArrival) {
    GlobalData::gameMode = Mode::ENDLESS_MODE;
    board->lowestBubbleY = -5;
    // Equal to the lowest row, so the slide does not rebuild the window on the way.
    board->lowestY = -5;
    board->gameObject()->setPosition({0, 3.76f + 1.0f, 0});
    int calls = 0;
    // The limit of 100 keeps a board that never arrives from hanging the test run.
    while (board->needUpdateMoving && calls < 100) {
        const float before = board->gameObject()->position().y;
        board->UpdateMoving();
        ++calls;
        // The call that arrives is left out, because it snaps and may move less than a full step.
        if (board->needUpdateMoving) {
            ASSERT_NEAR(before - board->gameObject()->position().y, 0.05f, 1e-5f);
        }
    }
    // A distance of 1.0 in steps of 0.05 takes 20 calls; rounding may add or save one.
    EXPECT_NEAR(calls, 20, 1);
    // Exact equality is intended: arriving sets the height to the limit instead of adding a last
    // step.
    EXPECT_EQ(board->gameObject()->position().y, GameplayController::topLimit);
}

TEST_F(BoardMoving, APopDelayHoldsTheFieldStill) {
    GlobalData::gameMode = Mode::ENDLESS_MODE;
    board->gameObject()->setPosition({0, 5, 0});
    board->DelayMoving(0.3f);
    int still = 0;
    while (board->gameObject()->position().y == 5.0f && still < 100) {
        board->UpdateMoving();
        // Also counts the call that finally moves the board, so the number of waiting calls is one
        // less.
        ++still;
    }
    // 0.3 s of frames wait; the next one moves.
    EXPECT_GE(still, 19);
    EXPECT_LE(still, 20);
}

// A rebuild needs two things at once: lowestY must differ from the real lowest row, and the board
// must still be on its way.
TEST_F(BoardMoving, TheWindowIsRebuiltOnlyWhileMovingAfterTheLowestRowChanged) {
    GlobalData::gameMode = Mode::ENDLESS_MODE;
    for (int row = 0; row >= -25; --row) at(0, row, 1);
    board->lowestBubbleY = -25;
    board->lowestY = -25;
    // The target for row -25 is 10.375 + 1 = 11.375, so from 20 the board is still moving after
    // both calls.
    board->gameObject()->setPosition({0, 20, 0});
    board->UpdateMoving();
    EXPECT_TRUE(board->_bubbleCache.empty()) << "same lowest row: no rebuild";

    board->lowestY = 0;
    board->UpdateMoving();
    EXPECT_EQ(board->lowestY, -25);
    // Of the 26 rows only the lowest 20 are in the window, -25 up to -6, which is also the safeY
    // checked next.
    EXPECT_EQ(board->_bubbleCache.size(), 20u);
    EXPECT_EQ(board->safeY, -6);

    // Settling does not rebuild either.
    board->_bubbleCache.clear();
    board->lowestY = 0;
    // Only 0.01 from the target, so the next call settles at once even though lowestY is out of
    // date again.
    board->gameObject()->setPosition({0, board->LowestBubbleY() * -0.415f + 1.0f + 0.01f, 0});
    board->UpdateMoving();
    EXPECT_FALSE(board->needUpdateMoving);
    EXPECT_TRUE(board->_bubbleCache.empty());
}

TEST_F(BoardMoving, TheFrameUpdateResolvesTheShotThenSlidesAndDecides) {
    board->enabled = true;
    // Set by hand to skip loading, since this test is about the frames that follow it.
    board->isDidFinishLoading = true;
    gc->GameStarted = true;
    // Enough cleared top cells to win in the scene's default mode, so settling should end the
    // game.
    gm->topCount = 6;
    Bubble* b = at(0, 0, 1);
    window();
    // Less than one step from the target, so a single frame covers the processing pass, the
    // arrival and the decision.
    board->gameObject()->setPosition({0, GameplayController::topLimit + 0.02f, 0});
    board->needUpdateBoard = true;
    // A win counts toward the rating prompt, once per won game.
    const int winsBefore = GlobalData::RateCount;
    world.step();
    EXPECT_FALSE(board->needUpdateBoard) << "the pass ran and killed nothing";
    EXPECT_FALSE(board->needUpdateMoving);
    EXPECT_TRUE(gc->needUpdateArrowPosition);
    EXPECT_EQ(GlobalData::RateCount - winsBefore, 1);
    EXPECT_TRUE(board_test::has(board->_bubbleList, b));

    // Once the game has ended the board only loads.
    gc->needUpdateArrowPosition = false;
    // Would make a running game slide and decide again; after the end neither the arrow flag nor
    // the win count may change.
    board->needUpdateMoving = true;
    world.step();
    EXPECT_FALSE(gc->needUpdateArrowPosition);
    EXPECT_EQ(GlobalData::RateCount - winsBefore, 1);
}

// Each case states a settled field and the verdict it must lead to. Six top cells, five dragon
// pieces or all three captives win. With no shot left, or no time left in timer mode, 50 coins
// bring a play-on offer and 49 lose the level.
TEST_F(BoardWinLose, SettledFieldWinsOrEndsByMode) {
    ::MapData::animalData[board_test::kTestLevel] = 3;
    // Stands in for whatever the case needs, a field that is not empty or a shot still waiting;
    // its own colour and place play no part.
    Bubble* spare = at(9, 0, 1);
    const struct Case {
        const char* what;
        Mode mode;
        int top, dragons, rescued;
        bool fieldEmpty, shotLeft;
        float time;
        int gold;
        int wins, playOns, interstitials;  // the play-on offer opens behind an interstitial
        bool lose;
    } cases[] = {
        {"six top cells cleared", Mode::CLEARTOP_MODE, 6, 0, 0, false, false, 0, 0, 1, 0, 0, false},
        {"five cleared, shot left", Mode::CLEARTOP_MODE, 5, 0, 0, false, true, 0, 0, 0, 0, 0, false},
        {"five cleared, out, 49 coins", Mode::CLEARTOP_MODE, 5, 0, 0, false, false, 0, 49, 0, 0, 1, true},
        {"five cleared, out, 50 coins", Mode::CLEARTOP_MODE, 5, 0, 0, false, false, 0, 50, 0, 1, 1, false},
        {"five dragon pieces", Mode::DESTROYDRAGON_MODE, 0, 5, 0, false, false, 0, 0, 1, 0, 0, false},
        {"four dragon pieces, out", Mode::DESTROYDRAGON_MODE, 0, 4, 0, false, false, 0, 60, 0, 1, 1, false},
        {"all captives rescued", Mode::RESCUEDRAGON_MODE, 0, 0, 3, false, false, 0, 0, 1, 0, 0, false},
        {"captives left, out", Mode::RESCUEDRAGON_MODE, 0, 0, 2, false, false, 0, 0, 0, 0, 1, true},
        {"timer, field cleared", Mode::TIMER, 0, 0, 0, true, false, 12, 0, 1, 0, 0, false},
        {"timer, time left", Mode::TIMER, 0, 0, 0, false, false, 12, 0, 0, 0, 0, false},
        {"timer, time up, 49 coins", Mode::TIMER, 0, 0, 0, false, true, 0, 49, 0, 0, 1, true},
        {"timer, time up, 50 coins", Mode::TIMER, 0, 0, 0, false, true, 0, 50, 0, 1, 1, false},
        {"endless", Mode::ENDLESS_MODE, 9, 9, 9, true, false, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalData::gameMode = c.mode;
        gm->topCount = c.top;
        gm->dragonPieceCount = c.dragons;
        gm->rescueCount = c.rescued;
        // A win in one case must not carry over, so this, the popup and the ended flag are reset
        // in every round.
        gm->goalReached = false;
        gm->timeCountdown = c.time;
        gm->RemainBubbleShoot = 3;
        board->_bubbleList.clear();
        if (!c.fieldEmpty) board->_bubbleList.emplace_back(spare);
        gc->_waitingBubble = c.shotLeft ? engine::Ref<Bubble>(spare) : engine::Ref<Bubble>();
        engine::Prefs::setInt(SavedKeys::Gold, c.gold);
        scene->LosePopup->setActive(false);
        gc->GameEnded = false;
        // The counter is static and keeps growing, so only the difference made by this case is
        // compared.
        const int ads = AdManager::interstitialRequests;

        const BubbleBoard::Verdict verdict = board->UpdateWinLose();

        EXPECT_EQ(verdict == BubbleBoard::Verdict::Won ? 1 : 0, c.wins);
        EXPECT_EQ(verdict == BubbleBoard::Verdict::PlayOnOffered ? 1 : 0, c.playOns);
        EXPECT_EQ(verdict == BubbleBoard::Verdict::Lost, c.lose);
        EXPECT_EQ(AdManager::interstitialRequests - ads, c.interstitials);
        EXPECT_EQ(scene->LosePopup->activeSelf(), c.lose);
        // A level lost for good has ended: nothing more can be fired under the lose popup.
        if (c.lose) {
            EXPECT_TRUE(gc->GameEnded);
        }
        if (c.mode == Mode::TIMER && c.wins == 1) {
            // The count was set to 3 above, so the 10 must come from winning with time left on the
            // clock.
            EXPECT_EQ(gm->RemainBubbleShoot, 10);
        }
    }
}
