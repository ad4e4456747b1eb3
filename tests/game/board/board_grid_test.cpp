/*
 * Pins down the board's grid: where a cell lies, which cells are neighbours, how bubbles are
 * linked and looked up, how a random colour is drawn, and which rows are active. Creating a bubble
 * adds it to `_bubbleList` alone; `HiddenBubble` later fills `_bubbleCache` from the rows near the
 * bottom. Several results depend on list order, so the order in which a test creates its bubbles
 * is part of its setup.
 */
#include <gtest/gtest.h>

#include "tests/game/board/board_test_scene.hpp"

using namespace game;

using board_test::BoardScene;
using engine::Vec3;
using Cell = BubbleBoard::GridCell;

namespace {

using BoardGrid = BoardScene;

}  // namespace

// Column 3 in level row 1 gives x = 3 * 0.49 + 0.245 = 1.715 and y = -0.415.
TEST_F(BoardGrid, LevelCellsSitOnTheHexGridUnderTheContainer) {
    const struct Case {
        int column, levelRow;
        Vec3 local;
    } cases[] = {
        {0, 0, {0, 0, -0.05f}},
        {3, 1, {1.715f, -0.415f, -0.05f}},  // odd rows are shifted by half a cell
        {3, 2, {1.47f, -0.83f, -0.05f}},
        {10, 3, {5.145f, -1.245f, -0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.levelRow);
        Bubble* b = board->CreateBubbleAt(c.column, c.levelRow, 2);
        ASSERT_NE(b, nullptr);
        const Vec3 p = b->gameObject()->localPosition;
        EXPECT_NEAR(p.x, c.local.x, 1e-5f);
        EXPECT_NEAR(p.y, c.local.y, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, c.local.z);
        EXPECT_EQ(b->_positionX, c.column);
        // Level rows count downwards from 0 while board rows are zero or negative, so the sign
        // flips on creation.
        EXPECT_EQ(b->_positionY, -c.levelRow);
        EXPECT_EQ(b->gameObject()->parent(), container);
        EXPECT_EQ(b->ID, 2);
    }
    EXPECT_EQ(board->_bubbleList.size(), 4u);
    EXPECT_TRUE(board->_bubbleCache.empty()) << "the window is built by HiddenBubble only";
}

TEST_F(BoardGrid, OnlyIceAndTransparentBubblesAreCreatedWithoutScore) {
    for (int id : {1, 49, 51, 52, 53, 62}) {
        const Bubble* b = at(id, 0, id);
        EXPECT_EQ(b->isNotScore, id == 49 || id == 52) << id;
    }
}

// The order is left, right, the pair in the row above, then the pair below. A shifted row pairs
// with columns x and x + 1, an unshifted one with x - 1 and x. Cells outside the field, such as
// (-1, 0), are returned as well, so callers must cope with finding nothing there.
TEST_F(BoardGrid, NeighboursDependOnTheRowShift) {
    const struct Case {
        int x, y;
        std::array<Cell, 6> expected;
    } cases[] = {
        {4, -1, {{{3, -1}, {5, -1}, {4, 0}, {5, 0}, {4, -2}, {5, -2}}}},  // shifted row
        {4, -2, {{{3, -2}, {5, -2}, {3, -1}, {4, -1}, {3, -3}, {4, -3}}}},
        {0, 0, {{{-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {-1, -1}, {0, -1}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(BubbleBoard::NeighbourCells(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(BoardGrid, LinksGoBothWaysInNeighbourOrder) {
    // Made in an order unlike the neighbour order, plus a bubble that only looks close.
    const Cell around[] = {{4, -3}, {3, -1}, {5, -2}, {3, -3}, {3, -2}, {4, -1}};
    std::vector<Bubble*> made;
    for (const Cell& c : around) made.push_back(at(c.x, c.y, 1));
    // Row -2 is not shifted, so its upper neighbours are columns 3 and 4; column 5 in row -1 is
    // one too far.
    Bubble* stranger = at(5, -1, 1);
    Bubble* centre = at(4, -2, 2);

    ASSERT_EQ(centre->linkedBubble.size(), 6u);
    const auto order = BubbleBoard::NeighbourCells(4, -2);
    for (std::size_t i = 0; i < 6; ++i) {
        const Bubble* n = centre->linkedBubble[i].get();
        EXPECT_EQ(n->_positionX, order[i].x);
        EXPECT_EQ(n->_positionY, order[i].y);
    }
    for (Bubble* n : made) {
        // Exactly one link back is expected: none would break the two-way rule, and two would
        // leave one behind when a single link is removed.
        EXPECT_EQ(std::count(n->linkedBubble.begin(), n->linkedBubble.end(), engine::Ref<Bubble>(centre)), 1);
    }
    EXPECT_FALSE(board_test::has(stranger->linkedBubble, centre));
    EXPECT_FALSE(board_test::has(centre->linkedBubble, stranger));
}

TEST_F(BoardGrid, TransparentBubblesCanBeSkippedInALookup) {
    Bubble* trans = at(2, 0, 49);
    EXPECT_EQ(board->GetBubbleAtGrid(2, 0, false), trans);
    EXPECT_EQ(board->GetBubbleAtGrid(2, 0, true), nullptr);
    EXPECT_EQ(board->GetBubbleAtGrid(3, 0, false), nullptr);
    // A skipped transparent bubble lets the walk go on to a later one in the same cell.
    Bubble* behind = at(2, 0, 3);
    // With two bubbles in one cell, the one created first is found.
    EXPECT_EQ(board->GetBubbleAtGrid(2, 0, false), trans);
    EXPECT_EQ(board->GetBubbleAtGrid(2, 0, true), behind);
}

TEST_F(BoardGrid, RandomColourFallsBackToOneAfterFiftyOneDraws) {
    EXPECT_EQ(board->GetRandomColor(), 1) << "empty board";
    at(0, 0, 51);
    at(1, 0, 51);
    at(2, 0, 51);
    // This is a copy of the generator, taken after the empty board call, so it can be advanced
    // separately and compared with the real one.
    engine::Random expected = world.random();
    // Three bubbles give the range 0 to 2 with the upper end left out. Each draw finds a rock,
    // which is no colour to return, until the method gives up and returns 1.
    for (int i = 0; i < 51; ++i) expected.range(0, 2);
    EXPECT_EQ(board->GetRandomColor(), 1);
    EXPECT_EQ(world.random().nextU32(), expected.nextU32()) << "exactly 51 draws from the world's source";
}

TEST_F(BoardGrid, RandomColourNeverDrawsTheLastBubble) {
    at(0, 0, 2);
    at(1, 0, 4);
    // With two bubbles only index 0 can come up, so colour 4 in the last place is not seen in 40
    // draws.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(board->GetRandomColor(), 2);
    board->_bubbleList.clear();
    at(5, 0, 3);
    EXPECT_EQ(board->GetRandomColor(), 3) << "a lone bubble is always drawn";
}

// The window starts 19 rows above the lowest one, capped at row 0: -25 gives -6, and rows -6 to
// -25 are twenty. For -10 the sum would be 9, so it stays at 0.
TEST_F(BoardGrid, ActiveWindowHoldsTheTwentyLowestRows) {
    for (int row : {0, -5, -6, -7, -24, -25}) at(0, row, 1);
    const struct Case {
        float lowest, safeY;
        std::vector<int> rows;
    } cases[] = {
        {-10, 0, {0, -5, -6, -7, -24, -25}},
        {-25, -6, {-6, -7, -24, -25}},
        {-26, -7, {-7, -24, -25}},
    };
    for (const Case& c : cases) {
        // The lowest row is set by hand, so the last case can use -26 although no bubble is there.
        board->lowestBubbleY = c.lowest;
        board->HiddenBubble();
        EXPECT_EQ(board->safeY, c.safeY) << c.lowest;
        std::vector<int> rows;
        for (const auto& b : board->_bubbleCache) rows.push_back(b->_positionY);
        // Equality also shows that each call rebuilds the window without leftovers and keeps the
        // order of the bubble list.
        EXPECT_EQ(rows, c.rows) << c.lowest;
    }
    Bubble* b = board->_bubbleCache.front().get();
    board->RemoveBubble(b);
    EXPECT_FALSE(board_test::has(board->_bubbleCache, b));
    EXPECT_FALSE(board_test::has(board->_bubbleList, b));
    EXPECT_FALSE(b->gameObject()->destroyRequested()) << "taking a bubble off the lists leaves its object";
}
