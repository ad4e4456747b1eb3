/*
 * Checks what a moving shot does to the bubbles it meets: contact queries, landing in a cell, and
 * shots that pass through. The tests place bubbles with `at`, call `window` so that contact can
 * find them, then either query `MeetAnyBubble` directly or let `UpdateFlyingBubble` or
 * `AddFlyingBubble` carry the shot further. Outcomes are read from shared state: the board's
 * bubble lists, its queue of bubbles to process, its update flags and the power shot count. Three
 * aliases of one fixture group the tests by subject.
 */
#include <gtest/gtest.h>

#include "game/bubbles/plume.hpp"
#include "tests/game/board/board_test_scene.hpp"

using namespace game;

using board_test::BoardScene;
using board_test::has;
using engine::Vec3;

namespace {

using BoardContact = BoardScene;
using BoardLanding = BoardScene;
using BoardPassThrough = BoardScene;

// A bubble hit by a shot leaves the board's lists and waits in this queue, so tests check
// `condemned` and `onBoard` separately.
bool condemned(const BubbleBoard& board, const Bubble* b) { return has(board._nextProcessList, b); }

}  // namespace

// The cases bracket the box: its half width lies between 0.37 and 0.39, its half height between
// 0.29 and 0.31. A circle would not fit them, since (-0.37, -0.29) is about 0.47 away and touches
// while (0.39, 0) is nearer and does not.
TEST_F(BoardContact, ContactIsABoxAroundEachBubble) {
    Bubble* target = at(2, -2, 1);
    window();
    const Vec3 c = cell(2, -2);
    const struct Case {
        float dx, dy;
        bool touches;
    } cases[] = {
        {0.3f, 0.2f, true}, {0.3f, 0.31f, false}, {-0.37f, -0.29f, true}, {0.39f, 0, false}, {0, -0.32f, false},
    };
    for (const Case& k : cases) {
        // A hit stores the bubble here, so it is cleared first; otherwise a miss could still show
        // the previous case's target.
        gc->pencilBubble = nullptr;
        EXPECT_EQ(board->MeetAnyBubble({c.x + k.dx, c.y + k.dy, 0}, false, nullptr), k.touches) << k.dx << "," << k.dy;
        EXPECT_EQ(gc->pencilBubble.get(), k.touches ? target : nullptr);
    }
    // The point is the target's own centre, which would count as contact, so only the raised lower
    // limit can make this query miss.
    board->lowestBubblePos = c.y + 1.0f;
    EXPECT_FALSE(board->MeetAnyBubble(c, false, nullptr)) << "a point below the field touches nothing";
}

TEST_F(BoardContact, TransparentBubblesStopOnlyPlainQueries) {
    Bubble* trans = at(2, 0, 49);
    window();
    EXPECT_TRUE(board->MeetAnyBubble(cell(2, 0), false, nullptr)) << "the aiming guide sees it";
    EXPECT_TRUE(onBoard(trans));

    Bubble* s = shot(1, cell(2, 0));
    // With a shot passed in, the same contact returns false: the shot flies on, but the
    // transparent bubble is taken off the board and queued.
    EXPECT_FALSE(board->MeetAnyBubble(cell(2, 0), true, s));
    EXPECT_EQ(played("TouchBall"), 1);
    EXPECT_FALSE(onBoard(trans));
    EXPECT_TRUE(condemned(*board, trans));
    EXPECT_TRUE(trans->isKilled) << "its pop has begun";
    EXPECT_EQ(trans->dieDelayCount, 1);
    EXPECT_TRUE(board->needUpdateDrop);
    EXPECT_FALSE(s->touchedBubble);
}

TEST_F(BoardLanding, ShotsSnapToTheNearestFreeCell) {
    const struct Case {
        const char* what;
        Vec3 from;
        engine::Vec2 velocity;
        int column, row;
    } cases[] = {
        {"free cell", {0.5f, -0.4f, 0}, {0, 0.3f}, 1, -1},
        {"taken cell: walked back down", {0.98f + 0.05f, 0.0f, 0}, {0, 0.3f}, 2, -1},
        {"taken cells: mirrored at the left wall", {0.05f, 0.02f, 0}, {0.3f, 0.3f}, 1, -1},
    };
    // The wall sits just left of column 0. In the third case (0, 0) and (0, -1) are both taken, so
    // the walk back along the velocity meets the wall and ends at (1, -1).
    GameplayController::leftWall = -0.2f;
    Bubble* top0 = at(0, 0, 5);
    Bubble* top2 = at(2, 0, 5);
    at(0, -1, 5);
    window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bubble* s = shot(2, c.from, c.velocity);
        board->AddFlyingBubble(s);
        EXPECT_EQ(s->_positionX, c.column);
        EXPECT_EQ(s->_positionY, c.row);
        const Vec3 local = s->gameObject()->localPosition;
        // Columns are 0.49 apart and rows 0.415, with odd rows shifted by 0.245. Column 1 in row
        // -1 is therefore at x = 0.49 + 0.245 = 0.735 and y = -0.415.
        EXPECT_NEAR(local.x, 0.49f * static_cast<float>(c.column) + (c.row % 2 != 0 ? 0.245f : 0.0f), 1e-5f);
        EXPECT_NEAR(local.y, 0.415f * static_cast<float>(c.row), 1e-5f);
        // A landed shot sits at depth -0.5, unlike the -0.05 of bubbles made by `CreateBubbleAt`.
        EXPECT_FLOAT_EQ(local.z, -0.5f);
        EXPECT_EQ(s->gameObject()->parent(), container);
        EXPECT_EQ(s->gameObject()->tag, "bubble");
        EXPECT_FALSE(s->isMoving);
        EXPECT_FALSE(has(gc->_flyingBubble, s));
        EXPECT_TRUE(onBoard(s));
        EXPECT_TRUE(has(board->_bubbleCache, s));
        EXPECT_TRUE(board->needUpdateBoard);
        // Both pops count on landing having appended the shot at the end of each list; the checks
        // after the loop confirm that the top bubbles were not taken instead.
        board->_bubbleList.pop_back();  // keep the next case's cells free
        board->_bubbleCache.pop_back();
    }
    EXPECT_TRUE(onBoard(top0));
    EXPECT_TRUE(onBoard(top2));
}

TEST_F(BoardLanding, AShotTakesTheCellOfATransparentBubbleAndBurstsIt) {
    Bubble* trans = at(2, 0, 49);
    Bubble* red = at(3, 0, 1);
    window();
    Bubble* s = land(2, 2, 0);
    EXPECT_EQ(s->_positionX, 2);
    EXPECT_EQ(s->_positionY, 0);
    EXPECT_TRUE(condemned(*board, trans));
    EXPECT_FALSE(onBoard(trans));
    EXPECT_GE(played("TouchBall"), 1);
    // Links run both ways, so bursting a bubble must also remove it from its neighbours' lists, or
    // they would still count it as attached.
    EXPECT_FALSE(has(red->linkedBubble, trans)) << "the burst bubble is unlinked";
    EXPECT_TRUE(has(s->linkedBubble, red));
    EXPECT_TRUE(onBoard(s));
}

// The one bubble on the field is far from the shot, so it is the ceiling and not a contact that
// makes it land. An x of 0.5 is nearest to column 1, at 0.49.
TEST_F(BoardLanding, ANormalShotReachingTheCeilingLandsInTheTopRow) {
    at(6, -3, 1);
    window();
    Bubble* s = shot(3, {0.5f, 0.1f, 0});
    board->UpdateFlyingBubble();
    EXPECT_EQ(s->_positionX, 1);
    EXPECT_EQ(s->_positionY, 0);
    EXPECT_TRUE(onBoard(s));
    EXPECT_TRUE(gc->_flyingBubble.empty());
}

TEST_F(BoardLanding, ALoneFireOrRowBubbleFizzles) {
    for (int id : {62, 64}) {
        SCOPED_TRACE(id);
        // The first bubble has already left the board when the second lands, so each of them lands
        // with no neighbour.
        Bubble* s = land(id, id == 62 ? 1 : 5, 0);
        EXPECT_TRUE(s->isNotScore);
        EXPECT_TRUE(killed(s));
        EXPECT_FALSE(onBoard(s));
        EXPECT_TRUE(board->needUpdateBoard);
    }
}

TEST_F(BoardLanding, TopRowLandingsCountDownInClearTheTop) {
    // The marker is tied to its column by `posX`. It starts at (1, 1, 0) so that being moved away
    // can be told from being left alone.
    const auto plume = [&](int column) {
        engine::GameObject* o = world.createObject("Plume");
        o->setPosition({1, 1, 0});
        Plume* p = o->addComponent<Plume>();
        p->posX = column;
        prefabs->PlumeAniList.emplace_back(p);
        return p;
    };
    Plume* over1 = plume(1);
    Plume* over4 = plume(4);
    gm->topCount = 6;
    const struct Case {
        int id, column, row;
        int topCount;
    } cases[] = {
        {2, 1, 0, 5},    // a normal colour under a marker
        {53, 7, 0, 4},   // a rainbow, with no marker there
        {51, 9, 0, 4},   // rocks do not count
        {3, 4, -1, 4},   // nor does any row but the top
    };
    // The count carries over from case to case, so the order of the table matters: 6 goes to 5,
    // then 4, and stays there for the last two.
    for (const Case& c : cases) {
        land(c.id, c.column, c.row);
        EXPECT_EQ(gm->topCount, c.topCount) << c.id << " at " << c.column;
    }
    EXPECT_EQ(gc->txtCondition->text, "4/6");
    EXPECT_EQ(over1->gameObject()->position(), (Vec3{10, 10, 10}));
    // The landing in column 4 was in row -1, so it neither counted nor moved that column's marker.
    EXPECT_EQ(over4->gameObject()->position(), (Vec3{1, 1, 0}));

    GlobalData::gameMode = GlobalData::GameMode::TIMER;
    land(1, 11, 0);
    EXPECT_EQ(gm->topCount, 4) << "other modes do not count";
}

// There are three outcomes: plain colours and rocks are destroyed, 62 and 64 stay on the board but
// are recorded in `_lastFlyingBubble`, and the rest stop the shot and become its `touchedBubble`.
TEST_F(BoardPassThrough, ColumnShotsDestroyWhatTheyTouchAndStopAtSpecials) {
    const struct Case {
        int id;
        bool stops, destroyed, setOff;
    } cases[] = {
        {1, false, true, false},  {51, false, true, false}, {62, false, false, true}, {64, false, false, true},
        {55, true, false, false}, {56, true, false, false}, {57, true, false, false}, {67, true, false, false},
        {68, true, false, false}, {69, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Bubble* target = at(0, 0, c.id);
        window();
        Bubble* s = shot(65, cell(0, 0));
        board->_lastFlyingBubble = nullptr;
        EXPECT_EQ(board->MeetAnyBubble(cell(0, 0), true, s), c.stops);
        EXPECT_EQ(s->touchedBubble.get(), c.stops ? target : nullptr);
        EXPECT_EQ(onBoard(target), !c.destroyed);
        EXPECT_EQ(condemned(*board, target), c.destroyed);
        EXPECT_EQ(board->_lastFlyingBubble.get(), c.setOff ? target : nullptr);
        // On this board a column shot does not add to the power shot count; the endless board does
        // count it.
        EXPECT_EQ(board->countPowerShoot, 0);
        board->_bubbleList.clear();
        world.destroy(s->gameObject());
        world.destroy(target->gameObject());
        world.step();
    }
}

TEST_F(BoardPassThrough, ColumnShotsLandAtAMultiplierAndDieAtTheBorder) {
    Bubble* x2 = at(2, 0, 67);
    window();
    // The offset is inside the multiplier's contact box, yet 0.25 down is more than half a row
    // (0.2075), so the nearest cell is (2, -1), a neighbour of (2, 0).
    Bubble* stopped = shot(65, cell(2, 0) + Vec3{0.1f, -0.25f, 0});
    board->UpdateFlyingBubble();
    EXPECT_TRUE(onBoard(stopped));
    EXPECT_TRUE(has(stopped->linkedBubble, x2));

    Bubble* edge = shot(65, cell(6, 0));
    edge->tapBorder = true;
    // The landing above may have raised this flag, so it is cleared to show that the shot's death
    // at the border raises it too.
    board->needUpdateBoard = false;
    board->UpdateFlyingBubble();
    EXPECT_TRUE(edge->isNotScore);
    EXPECT_FALSE(edge->isMoving);
    EXPECT_TRUE(killed(edge));
    EXPECT_FALSE(has(gc->_flyingBubble, edge));
    EXPECT_TRUE(board->killFlyingBubble.empty());
    EXPECT_TRUE(board->needUpdateBoard);
    EXPECT_FALSE(onBoard(edge));
}

TEST_F(BoardPassThrough, PowerShotsExplodeAtTheEighthBubble) {
    // Eight bubbles two cells apart, so that each contact touches one of them.
    std::vector<Bubble*> line;
    for (int i = 0; i < 8; ++i) line.push_back(at(2 * i, 0, 1 + i % 5));
    Bubble* near1 = at(13, -1, 2);  // within two cells of the eighth
    Bubble* near2 = at(15, 0, 3);
    Bubble* far = at(17, 0, 4);
    window();
    // A value other than zero makes the reset at the explosion visible.
    gc->imaSkillOn->fillAmount = 0.7f;
    Bubble* s = shot(66, cell(0, 0));
    for (int i = 0; i < 8; ++i) {
        s->gameObject()->setPosition(cell(2 * i, 0));
        EXPECT_FALSE(board->MeetAnyBubble(cell(2 * i, 0), true, s)) << i;
        EXPECT_TRUE(condemned(*board, line[static_cast<std::size_t>(i)]));
        // The eighth contact explodes and resets the count within the same call, so the running
        // count can be checked for the first seven only.
        if (i < 7) {
            EXPECT_EQ(board->countPowerShoot, i + 1);
            EXPECT_FALSE(s->isKilled);
        }
    }
    EXPECT_EQ(gc->imaSkillOn->fillAmount, 0);
    EXPECT_EQ(board->countPowerShoot, 0);
    EXPECT_TRUE(s->isKilled);
    EXPECT_TRUE(condemned(*board, s));
    for (Bubble* b : {near1, near2}) {
        EXPECT_TRUE(condemned(*board, b));
        EXPECT_FALSE(onBoard(b));
    }
    // Column 17 is three cells from the eighth bubble in column 14, just outside the blast.
    EXPECT_TRUE(onBoard(far));
    EXPECT_FALSE(condemned(*board, far));
}

TEST_F(BoardPassThrough, PowerShotsMeetingSpecials) {
    Bubble* shield = at(0, 0, 58);
    Bubble* beside = at(1, 0, 2);
    Bubble* captive = at(6, 0, 55);
    Bubble* fire = at(10, 0, 62);
    window();

    Bubble* s = shot(66, cell(0, 0));
    EXPECT_FALSE(board->MeetAnyBubble(cell(0, 0), true, s));
    EXPECT_TRUE(s->isKilled) << "a shield sets the shot off at once";
    EXPECT_TRUE(condemned(*board, shield));
    EXPECT_TRUE(condemned(*board, beside));
    EXPECT_EQ(board->countPowerShoot, 0);

    Bubble* t = shot(66, cell(6, 0));
    // A captive returns true like a stop, but it is neither destroyed nor counted, and the two
    // updates below leave the shot in flight.
    EXPECT_TRUE(board->MeetAnyBubble(cell(6, 0), true, t));
    EXPECT_EQ(t->touchedBubble.get(), captive);
    EXPECT_TRUE(onBoard(captive));
    EXPECT_FALSE(t->isKilled);
    EXPECT_EQ(board->countPowerShoot, 0);
    board->UpdateBoardedBubble();
    board->UpdateFlyingBubble();
    EXPECT_TRUE(has(gc->_flyingBubble, t)) << "it flies on through the captive";
    EXPECT_FALSE(onBoard(t));

    t->gameObject()->setPosition(cell(10, 0));
    board->needUpdateBoard = false;
    EXPECT_FALSE(board->MeetAnyBubble(cell(10, 0), true, t));
    EXPECT_EQ(board->_lastFlyingBubble.get(), fire);
    EXPECT_TRUE(board->needUpdateBoard);
    EXPECT_TRUE(onBoard(fire));
    EXPECT_FALSE(fire->isKilled);
    // The fire bubble counts towards the eight although it is still on the board and has only been
    // recorded to go off.
    EXPECT_EQ(board->countPowerShoot, 1);
}

TEST_F(BoardPassThrough, APowerShotPastTheTopRowGoesOffWhereItIs) {
    Bubble* close = at(0, 0, 1);
    Bubble* apart = at(2, 0, 1);
    window();
    board->countPowerShoot = 3;
    // At 0.36 above the row the shot is outside the contact box of `close`, so passing the top
    // sets it off. `close` is about 0.47 away, within one cell of 0.49, and `apart` about 0.77.
    Bubble* s = shot(66, {0.3f, 0.36f, 0});
    board->UpdateFlyingBubble();
    EXPECT_TRUE(s->isKilled);
    EXPECT_TRUE(condemned(*board, close));
    EXPECT_FALSE(onBoard(close));
    EXPECT_TRUE(onBoard(apart)) << "only bubbles within one cell go with it";
    EXPECT_EQ(board->countPowerShoot, 0);
}
