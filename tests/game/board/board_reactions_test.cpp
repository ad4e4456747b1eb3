/*
 * Plays out what happens when a shot lands: matches, hidden colours, ice, fans, repainting,
 * rainbows, blasts, row lightning and falls. A test places field bubbles, calls window() to set up
 * the active window, then lands a shot and reads the controller's kill and drop lists. What the
 * shot sets off by contact is already visible when land() returns, while matching and falling need
 * a call to UpdateProcessList(), and reveals and the fan's pull need world steps. Flags such as
 * needUpdateDrop are often cleared just before an action, so that finding them set afterwards
 * proves the action raised them.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "tests/game/board/board_test_scene.hpp"

using namespace game;

using board_test::BoardScene;
using board_test::has;
using engine::Vec3;

namespace {

using BoardMatch = BoardScene;
using BoardReactions = BoardScene;
using BoardFalling = BoardScene;

// Fills a solid block of 54 cells and remembers the bubble of each cell, so a test can still name
// a bubble by its coordinates after it has left the board's own lists.
struct BoardBlastField : BoardScene {
    std::map<std::pair<int, int>, Bubble*> field;

    // Rows 0 to -5, columns 0 to 8, rocks except where `special` says otherwise.
    void build(const std::map<std::pair<int, int>, int>& special) {
        for (int y = 0; y >= -5; --y) {
            for (int x = 0; x <= 8; ++x) {
                const auto it = special.find({x, y});
                // Building again overwrites the entries, so f() returns the bubbles of the latest
                // build; the row lightning test relies on this.
                field[{x, y}] = at(x, y, it == special.end() ? 51 : it->second);
            }
        }
        // Comes after the last bubble is placed, because the window is worked out from the rows
        // that exist at this point.
        window();
    }
    // A cell outside the block makes at() throw instead of handing a null bubble to the checks.
    Bubble* f(int x, int y) { return field.at({x, y}); }
};

}  // namespace

// The shot at (0, 0) completes a row of five reds. Blue hangs below the row at (1, -1), so popping
// the row takes away its support.
TEST_F(BoardMatch, AGroupOfThreeOrMorePopsOutwardsFromTheShot) {
    std::vector<Bubble*> reds;
    for (int x = 1; x <= 4; ++x) reds.push_back(at(x, 0, 1));
    Bubble* blue = at(1, -1, 3);
    window();
    // The same 0.2 is expected in delayMoving once the pass has run.
    GameplayController::timeCount = 0.2f;
    Bubble* s = land(1, 0, 0);
    EXPECT_EQ(board->_lastFlyingBubble.get(), s);
    // Landing may leave this flag set, so it is cleared to show that the processing pass itself
    // raises it for another round.
    board->needUpdateBoard = false;

    board->UpdateProcessList();

    // Has to stop the test on failure, since the loop below indexes five entries.
    ASSERT_EQ(gc->KillList.size(), 5u);
    EXPECT_EQ(gc->KillList[0].get(), s);
    // The list order follows the distance from the shot: column 0 is the shot itself with delay 0,
    // and the red in column 4 comes last with delay 4.
    for (int i = 0; i < 5; ++i) {
        const Bubble* b = gc->KillList[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(b->_positionX, i);
        EXPECT_EQ(b->dieDelayCount, i) << "one delay step per grid step from the shot";
        EXPECT_FALSE(onBoard(b));
    }
    EXPECT_EQ(gm->ComboCount, 1);
    EXPECT_FLOAT_EQ(board->delayMoving, 0.2f);
    EXPECT_TRUE(board->needUpdateBoard);
    EXPECT_TRUE(board->needUpdateMoving);
    EXPECT_TRUE(gc->needUpdateBullet);
    EXPECT_FALSE(board->_lastFlyingBubble);
    EXPECT_TRUE(board->_nextProcessList.empty());
    EXPECT_TRUE(dropped(blue)) << "nothing holds it up any more";
}

TEST_F(BoardMatch, CombosCountUpToDoubleScoreAndAMissResetsThem) {
    // Each red shot lands beside two fresh bubbles, both red for a match, one red for a miss.
    const auto shoot = [&](int k, int first) {
        // Shot k uses columns 4k to 4k + 2 and leaves 4k + 3 empty, so a group never touches the
        // next one. For k = 1 the pair sits at 4 and 5 and the shot at 6.
        at(4 * k, 0, first);
        at(4 * k + 1, 0, 1);
        land(1, 4 * k + 2, 0);
        board->UpdateProcessList();
    };
    for (int k = 0; k < 6; ++k) {
        shoot(k, 1);
        EXPECT_EQ(gm->ComboCount, k + 1);
        // Five matches in a row are not enough; the sixth, k = 5, turns on double score and shows
        // the centre picture.
        EXPECT_EQ(gm->doubleScore, k == 5) << "shot " << k + 1;
        EXPECT_EQ(gc->imgScoreCenter->gameObject()->activeSelf(), k == 5);
    }
    // The last of the eleven picture names the scene registers, Condition0 to Condition10.
    EXPECT_EQ(gc->imgScoreCenter->sprite, "Condition10");
    EXPECT_TRUE(gc->PartHole->looping);
    EXPECT_TRUE(gc->PartHole->isPlaying());

    // With 3 as the first bubble the shot has only one red beside it. Two are too few to pop, so
    // this counts as a miss.
    shoot(6, 3);
    EXPECT_EQ(gm->ComboCount, 0);
    EXPECT_FALSE(gm->doubleScore);
    EXPECT_FALSE(gc->PartHole->looping);
    // The scene starts the meter at 0.5. It stands at 0.46 after the first miss and 0.42 after the
    // second, so a miss costs 0.04.
    EXPECT_NEAR(gc->imaSkillOn->fillAmount, 0.46f, 1e-6f);
    shoot(7, 3);
    EXPECT_NEAR(gc->imaSkillOn->fillAmount, 0.42f, 1e-6f);
}

TEST_F(BoardMatch, AHiddenBubbleMatchesTheColourItHides) {
    Bubble* red = at(1, 0, 1);
    // Odd rows sit half a cell to the right, so (0, -1) touches both (0, 0) and (1, 0), and
    // therefore the shot.
    Bubble* hidden = at(0, -1, 6);
    window();
    Bubble* s = land(1, 0, 0);
    EXPECT_EQ(hidden->ID, 1) << "uncovered as soon as it is touched";
    board->UpdateProcessList();
    for (Bubble* b : {s, red, hidden}) EXPECT_TRUE(killed(b));
    // A reveal plays its effect only when the frame ends, so without this step the zero count
    // below would prove nothing.
    world.step();
    EXPECT_EQ(played("CloudBreak"), 0) << "same colour as the shot: no reveal effect";
}

TEST_F(BoardReactions, AHiddenBubbleOfAnotherColourIsRevealedAtTheEndOfTheFrame) {
    Bubble* hidden = at(1, 0, 10);
    // This cell touches the hidden bubble at (1, 0) but not the landing cell (2, 0), and yet it is
    // uncovered by the same shot.
    Bubble* cloudFive = at(0, -1, 61);
    window();
    land(2, 0, 0);
    EXPECT_EQ(hidden->ID, 0);
    EXPECT_EQ(cloudFive->ID, 5);
    // The ID changes on landing, but the cloud picture stays until the frame is over. Code that
    // needs the colour must go by the ID, not by the picture.
    EXPECT_EQ(hidden->ShowingPart->name, "Cloud");
    world.step();
    EXPECT_EQ(hidden->ShowingPart->name, "Normal0");
    // IDs 0 and 5 both show the Normal0 picture; the catalogue holds just five normal pictures,
    // Normal0 to Normal4.
    EXPECT_EQ(cloudFive->ShowingPart->name, "Normal0");
    EXPECT_EQ(played("CloudBreak"), 2);
    EXPECT_EQ(gc->PartCloud->particles().size(), 16u);
}

// Whole ice only cracks and cracked ice pops, and in both cases a coloured shot is used up without
// scoring. A shot with ID 53 also cracks whole ice but stays on the board.
TEST_F(BoardReactions, IceCracksThenBreaksAndUsesUpTheShot) {
    const struct Case {
        int shotId;
        bool cracked, iceGoes, shotGoes;
    } cases[] = {
        {1, false, false, true},
        {1, true, true, true},
        {53, false, false, false},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shotId << (c.cracked ? " cracked" : ""));
        Bubble* ice = at(x, 0, 52);
        // Presets the state, so the second case needs no earlier shot to crack the ice.
        ice->isIceBreak = c.cracked;
        window();
        // Cleared in each round, because the check at the end must show that this hit asked for a
        // new falling pass.
        board->needUpdateDrop = false;
        Bubble* s = land(c.shotId, x, -1);
        // Reading the sounds empties the log, so each round counts its own hit only.
        EXPECT_EQ(played("IceBreak"), 1);
        EXPECT_TRUE(ice->isIceBreak);
        EXPECT_EQ(killed(ice), c.iceGoes);
        EXPECT_EQ(onBoard(ice), !c.iceGoes);
        if (!c.iceGoes) {
            EXPECT_EQ(ice->ShowingPart->getComponent<engine::SpriteRenderer>()->sprite, "IceCracked");
        }
        EXPECT_EQ(killed(s), c.shotGoes);
        EXPECT_EQ(onBoard(s), !c.shotGoes);
        EXPECT_EQ(s->isNotScore, c.shotGoes);
        EXPECT_TRUE(board->needUpdateDrop);
        x += 4;
    }
    // The total over the three hits, whether they cracked the ice or broke it.
    EXPECT_EQ(gc->PartIce->particles().size(), 24u);
}

// In these cases the left neighbour decides. A fan on the left swallows the shot even with a
// coloured bubble on the right, while a coloured bubble on the left keeps the shot on the board
// despite a fan on the right.
TEST_F(BoardReactions, AFanSwallowsAShotWhoseNeighboursAreAllFans) {
    const struct Case {
        int left, right;  // the shot's first and second neighbour
        bool swallowed;
    } cases[] = {{59, 0, true}, {59, 1, true}, {1, 59, false}};
    std::vector<std::pair<Bubble*, bool>> shots;
    int x = 1;
    for (const Case& c : cases) {
        // In this table 0 means that the cell stays empty, not a bubble with ID 0.
        if (c.left) at(x - 1, 0, c.left);
        if (c.right) at(x + 1, 0, c.right);
        window();
        shots.emplace_back(land(2, x, 0), c.swallowed);
        x += 4;
    }
    steps(20);
    for (auto& [s, swallowed] : shots) {
        EXPECT_FALSE(killed(s)) << "not before half a second";
        // The no-score mark is set well before the pop, so it already tells the swallowed shots
        // from the others.
        EXPECT_EQ(s->isNotScore, swallowed);
    }
    // Makes 32 steps in all, enough for the pull to finish and the shot to be handed to the kill
    // list.
    steps(12);
    for (auto& [s, swallowed] : shots) {
        EXPECT_EQ(killed(s), swallowed);
        EXPECT_EQ(onBoard(s), !swallowed);
        if (swallowed) {
            // The swallowed shot has become a child of the fan's picture and has shrunk to nothing
            // at its centre, which is why local scale and position are checked.
            EXPECT_EQ(s->gameObject()->parent()->name, "Fan");
            EXPECT_NEAR(s->gameObject()->localScale().x, 0, 1e-5f);
            EXPECT_NEAR(s->gameObject()->localPosition().x, 0, 1e-5f);
        }
    }
}

// The repaint reaches two grid steps from the same bubble and spares rocks and hidden bubbles
// inside that range. It gives out the shot's ID whatever it is, so a shot with ID 53 turns its
// surroundings into 53.
TEST_F(BoardReactions, ASameBubbleRepaintsItsSurroundingsAndTheShotDoesNotMatch) {
    const struct Case {
        int shotId;
    } cases[] = {{1}, {53}};
    int x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotId);
        Bubble* same = at(x + 1, 0, 60);
        Bubble* twoAway = at(x + 1, -2, 2);
        Bubble* below = at(x + 1, -1, 4);
        Bubble* rock = at(x + 2, 0, 51);
        // Two steps from the same bubble, so it is within reach and is left alone because of its
        // kind, not its distance.
        Bubble* hidden = at(x + 2, -1, 7);
        Bubble* threeAway = at(x + 1, -3, 3);
        Bubble* ally = at(x - 1, 0, c.shotId);  // would make a match of three without the repaint
        Bubble* ally2 = at(x - 2, 0, c.shotId);
        window();
        const int combo = gm->ComboCount;
        Bubble* s = land(c.shotId, x, 0);
        EXPECT_EQ(played("SameSound"), 1);
        for (Bubble* b : {same, twoAway, below}) EXPECT_EQ(b->ID, c.shotId);
        EXPECT_EQ(rock->ID, 51);
        EXPECT_EQ(hidden->ID, 7);
        EXPECT_EQ(threeAway->ID, 3);
        // With no last shot remembered, the pass below has nothing to start a match from, although
        // four bubbles in a row now share one ID.
        EXPECT_FALSE(board->_lastFlyingBubble);
        board->UpdateProcessList();
        EXPECT_EQ(gm->ComboCount, combo);
        for (Bubble* b : {s, ally, ally2, same}) EXPECT_FALSE(killed(b));
        // Wide enough that the second round's repaint, which reaches two steps, cannot touch the
        // bubbles of the first.
        x += 9;
    }
}

// The lowest row is -10, so the eight rows are -10 to -3: the bubble in row -3 goes and the one in
// row -2 stays. A bubble still hidden is not cleared, whatever colour it hides.
TEST_F(BoardReactions, ARainbowClearsTheShotsColourInTheEightLowestRows) {
    Bubble* top = at(0, 0, 3);
    Bubble* high = at(0, -2, 3);
    Bubble* low1 = at(0, -3, 3);
    Bubble* hiddenBlue = at(0, -4, 8);
    Bubble* low2 = at(0, -9, 3);
    Bubble* red = at(2, -9, 1);
    Bubble* rainbow = at(5, -10, 53);
    window();
    // The choice of rows hangs on this value, so the test stops here if the window came out
    // differently.
    ASSERT_EQ(board->lowestBubbleY, -10);
    board->needUpdateDrop = false;
    Bubble* s = land(3, 4, -10);

    // The order matters: the rainbow, then the shot, then matching bubbles from the lowest row
    // upwards. Their delays run from 1 to 4 in that order.
    const std::vector<Bubble*> expected{rainbow, s, low2, low1};
    ASSERT_EQ(gc->KillList.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Bubble* b = gc->KillList[i].get();
        EXPECT_EQ(b, expected[i]) << i;
        EXPECT_EQ(b->dieDelayCount, static_cast<int>(i) + 1);
        EXPECT_TRUE(b->neededFillPower);
        EXPECT_FALSE(onBoard(b));
        // The bubbles must leave the window cache as well as the board list.
        EXPECT_FALSE(has(board->_bubbleCache, b));
    }
    for (Bubble* b : {top, high, hiddenBlue, red}) EXPECT_TRUE(onBoard(b));
    EXPECT_TRUE(board->needUpdateDrop);
}

TEST_F(BoardReactions, ARainbowIsNotSetOffBySpecialShots) {
    int x = 1;
    for (int id : {53, 62, 64}) {
        Bubble* rainbow = at(x, 0, 53);
        at(x + 1, 0, 2);  // keeps the fire and row shots from fizzling
        window();
        land(id, x, -1);
        EXPECT_FALSE(killed(rainbow)) << id;
        EXPECT_TRUE(onBoard(rainbow)) << id;
        x += 5;
    }
}

// The shot at (4, -6) touches the fire at (4, -5). Everything within two steps pops, except that
// the bubbles with IDs 50 and 55 at the edge of the blast fall instead.
TEST_F(BoardBlastField, AFireBubbleTakesTwoStepsAroundItWithIt) {
    build({{{4, -5}, 62}, {{6, -5}, 50}, {{2, -5}, 55}});
    const int combo = GameManager::currentInstance->ComboCount;
    Bubble* s = land(1, 4, -6);
    // It goes off once: one blast, one combo step.
    EXPECT_EQ(played("Bomb"), 1);
    EXPECT_EQ(GameManager::currentInstance->ComboCount, combo + 1);
    for (Bubble* b : {s, f(4, -5), f(4, -4), f(5, -4), f(3, -5), f(5, -5), f(3, -4), f(6, -4), f(3, -3), f(4, -3),
                      f(5, -3)}) {
        EXPECT_TRUE(killed(b)) << b->_positionX << "," << b->_positionY;
        EXPECT_FALSE(onBoard(b));
    }
    for (Bubble* b : {f(6, -5), f(2, -5)}) {
        EXPECT_TRUE(dropped(b)) << b->ID << " falls instead of popping";
        EXPECT_FALSE(killed(b));
    }
    for (Bubble* b : {f(1, -5), f(4, -2), f(7, -5), f(7, -4)}) {
        EXPECT_TRUE(onBoard(b)) << b->_positionX << "," << b->_positionY << " is three steps away";
        EXPECT_FALSE(killed(b) || dropped(b));
    }
}

// The second fire at (5, -3) is two steps from the first, just inside its blast. Cell (1, -5) is
// three steps from one and five from the other, so it survives both.
TEST_F(BoardBlastField, ASecondFireBubbleInTheBlastGoesOffToo) {
    build({{{4, -5}, 62}, {{5, -3}, 62}});
    land(1, 4, -6);
    EXPECT_TRUE(killed(f(5, -3)));
    EXPECT_TRUE(killed(f(5, -1))) << "two steps from the second fire, four from the first";
    EXPECT_TRUE(onBoard(f(1, -5)));
}

// No shot lands here: the fire itself is passed in as the last flying bubble and goes off in the
// processing pass. Unlike in a blast set off by a shot, the bubble with ID 55 stays on the board,
// as does 56, while 50 still falls.
TEST_F(BoardBlastField, AFireSetOffByTheHammerLeavesCaptivesInPlace) {
    build({{{4, -3}, 62}, {{5, -3}, 55}, {{2, -3}, 56}, {{4, -4}, 50}});
    Bubble* fire = f(4, -3);
    board->GetLastFlyingBubble(fire);
    board->UpdateProcessList();
    EXPECT_EQ(played("Bomb"), 1);
    EXPECT_TRUE(fire->isNotScore);
    EXPECT_TRUE(killed(fire));
    // Two rows above the fire; the next check takes two rows below, so the blast is seen to reach
    // its full range both ways.
    EXPECT_TRUE(killed(f(4, -1)));
    EXPECT_TRUE(killed(f(4, -5)));
    for (Bubble* b : {f(5, -3), f(2, -3)}) {
        EXPECT_FALSE(killed(b) || dropped(b));
        EXPECT_TRUE(onBoard(b));
    }
    EXPECT_TRUE(dropped(f(4, -4)));
    EXPECT_EQ(gm->ComboCount, 1);
    EXPECT_TRUE(board->needUpdateBoard);
    EXPECT_FALSE(board->_lastFlyingBubble);
}

// Both ways of setting off the row pop its ordinary bubbles, drop IDs 55 and 50, and leave row -4
// alone. They differ for ID 57, which pops only when a shot touches the row bubble.
TEST_F(BoardBlastField, RowLightningClearsItsRowOfTheWindow) {
    const struct Case {
        const char* what;
        bool byShot;
        bool bottomPartGoes;
    } cases[] = {{"touched by a shot", true, true}, {"in the processing pass", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build({{{4, -5}, 64}, {{1, -5}, 55}, {{2, -5}, 50}, {{6, -5}, 57}});
        gc->KillList.clear();
        gc->DropList.clear();
        if (c.byShot) {
            land(1, 4, -6);
        } else {
            // Stands in for a landed shot, so the pass starts from the row bubble itself.
            board->GetLastFlyingBubble(f(4, -5));
            board->UpdateProcessList();
            EXPECT_EQ(played("Bomb"), 1);
            EXPECT_TRUE(f(4, -5)->isNotScore);
        }
        for (int x : {0, 3, 4, 5, 7, 8}) EXPECT_TRUE(killed(f(x, -5))) << x;
        EXPECT_TRUE(dropped(f(1, -5)));
        EXPECT_TRUE(dropped(f(2, -5)));
        EXPECT_EQ(killed(f(6, -5)), c.bottomPartGoes);
        EXPECT_EQ(onBoard(f(6, -5)), !c.bottomPartGoes);
        for (int x = 0; x <= 8; ++x) EXPECT_TRUE(onBoard(f(x, -4))) << "the row above stays";
        // The next round builds on the same cells, so the board must forget these bubbles,
        // including those still queued for processing.
        board->_bubbleList.clear();
        board->_bubbleCache.clear();
        board->_nextProcessList.clear();
        // Throws away the sounds of this round; otherwise the first round's would be in the log
        // when the second counts its bomb.
        sounds();
    }
}

TEST_F(BoardFalling, BubblesThatNoLongerHangFromTheWindowTopFall) {
    Bubble* anchorA = at(3, 0, 1);
    Bubble* a1 = at(3, -1, 2);
    Bubble* a2 = at(3, -2, 3);
    Bubble* fan = at(4, -2, 59);
    Bubble* anchorB = at(8, 0, 1);
    Bubble* b1 = at(8, -1, 2);
    window();

    // Takes the anchor away by hand: off the board first, then out of its neighbours' links, and
    // only then is the falling pass requested.
    board->RemoveBubble(anchorA);
    anchorA->DisconnectBubble();
    board->needUpdateDrop = true;
    board->UpdateProcessList();
    for (Bubble* b : {a1, a2}) {
        EXPECT_TRUE(dropped(b));
        EXPECT_FALSE(onBoard(b));
    }
    EXPECT_TRUE(killed(fan)) << "a fan pops instead of falling";
    EXPECT_EQ(fan->dieDelayCount, 0);
    for (Bubble* b : {anchorB, b1}) EXPECT_TRUE(onBoard(b));
    // The pass clears its own request, so it must be raised again for the second half.
    EXPECT_FALSE(board->needUpdateDrop);
    EXPECT_TRUE(board->needUpdateMoving);
    EXPECT_TRUE(gc->needUpdateBullet);

    // With nothing left in the top row, the whole window falls.
    board->RemoveBubble(anchorB);
    anchorB->DisconnectBubble();
    board->needUpdateDrop = true;
    board->UpdateProcessList();
    EXPECT_TRUE(dropped(b1));
}

// The lowest row is -25 and the window spans 20 rows, so its top row is -6. The ten bubbles placed
// first in that row act as anchors; the one in column 20 is the eleventh and falls with what hangs
// on it, although the chain above links it to the tenth.
TEST_F(BoardFalling, OnlyTenTopRowBubblesOfTheWindowHoldIt) {
    for (int x = 0; x < 10; ++x) at(x, -6, 1);  // the window's top row
    Bubble* hanging = at(5, -7, 2);
    std::vector<Bubble*> above;  // a chain over the window, from the tenth anchor
    for (int x = 9; x <= 20; ++x) above.push_back(at(x, -5, 3));
    Bubble* eleventh = at(20, -6, 4);  // hangs on that chain only
    Bubble* underIt = at(20, -7, 4);
    // Lies outside the window, so the falling pass leaves it alone even though nothing supports
    // it.
    Bubble* floating = at(0, -3, 1);  // above the window, holding on to nothing
    Bubble* loose = at(30, -10, 4);
    Bubble* bottom = at(0, -24, 5);
    // Sets the lowest row to -25; without it the window would start one row higher.
    at(0, -25, 5);
    window();
    ASSERT_EQ(board->safeY, -6);
    board->needUpdateDrop = true;
    board->UpdateProcessList();
    EXPECT_TRUE(onBoard(hanging));
    EXPECT_TRUE(onBoard(floating));
    for (Bubble* b : above) EXPECT_TRUE(onBoard(b));
    for (Bubble* b : {eleventh, underIt, loose, bottom}) {
        EXPECT_TRUE(dropped(b)) << b->_positionX << "," << b->_positionY;
    }
}

TEST_F(BoardFalling, EverythingNotAlreadyGoingFallsAtTheEnd) {
    Bubble* a = at(0, 0, 1);
    Bubble* popping = at(1, 0, 2);
    Bubble* c = at(2, 0, 3);
    window();
    // Marks the bubble as already on its way out, which makes DropAllBubble() pass it over.
    popping->markedToKill = true;
    board->DropAllBubble();
    EXPECT_TRUE(dropped(a));
    EXPECT_TRUE(dropped(c));
    EXPECT_FALSE(dropped(popping));
    // Only the popping bubble remains in the board's list.
    EXPECT_EQ(board->_bubbleList.size(), 1u);
    EXPECT_EQ(board->_bubbleCache.size(), 3u) << "the window is left as it was";
    // Links are cut on one side only: the neighbours forget a falling bubble, but it still
    // remembers them.
    EXPECT_FALSE(has(popping->linkedBubble, a));
    EXPECT_FALSE(has(popping->linkedBubble, c));
    EXPECT_TRUE(has(a->linkedBubble, popping)) << "a bubble keeps its own links";
}
