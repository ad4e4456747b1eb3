/*
 * Drops bubbles, or hands them a slot contact directly, and checks what follows: the body they
 * get, the score of the slot, the bonus they start and the goal item they send off. Special
 * bubbles take another path on Drop, where a picture flies to the goal counter instead of the
 * bubble falling. Most timing checks look once just before and once just after the expected
 * moment, so changing a duration in the game moves these windows. Several tests write static game
 * data such as the mode or the level's goal, and loops reset what the previous row left behind.
 */
#include <gtest/gtest.h>

#include "tests/game/bubbles/bubble_effects_fixture.hpp"

using namespace game;

// How a bubble falls into the slots, and how goal items fly to the goal counter.

using namespace bubble_effects;

TEST_F(BubbleFall, DropGivesABouncyBodyPushedOnceUpwards) {
    Bubble* b = spawnStarted(1, {0, 2, 0});
    // Set after the first frame, which would have cleared it, so the later false comes from Drop.
    b->isMoving = true;
    b->Drop();
    EXPECT_TRUE(b->markedToKill);
    EXPECT_FALSE(b->isMoving);
    auto* circle = b->gameObject()->getComponent<engine::CircleCollider2D>();
    auto* body = b->gameObject()->getComponent<engine::Rigidbody2D>();
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(circle->radius, 0.3f);
    EXPECT_FALSE(circle->isTrigger);
    EXPECT_EQ(circle->material, b->BouncyMat);
    EXPECT_EQ(body->bodyType, engine::BodyType::Dynamic);
    world.step();
    const Vec2 v = body->velocity();
    // A force of 100 acting for one 1/60 s step adds 1.667, and gravity takes 0.164 in the same
    // step, leaving about 1.50. A push repeated on later frames would not be a single kick.
    EXPECT_NEAR(v.y, 100.0f / 60.0f - 9.81f / 60.0f, 0.01f);
    // The sideways push varies, so just its limit is checked: 200 / 60, or about 3.33, to either
    // side.
    EXPECT_LE(std::abs(v.x), 200.0f / 60.0f + 1e-3f);
    // Long enough for gravity to win: from y 2 the bubble rises briefly and is near -6.5 after 1.5
    // s.
    stepSeconds(1.5f);
    EXPECT_LT(b->gameObject()->position().y, 0);
    EXPECT_EQ(gm->CurrentScore, 0);  // a fall earns nothing by itself
}

TEST_F(BubbleFall, ASlotScoresItsTagDoubledAboveComboSixOutsideTheEndlessMode) {
    // The rows sit on both sides of each condition. Combo 7 turns 500 into 1000, the same combo in
    // the endless mode leaves 500, and combo 6 is not above six, so 1000 stays 1000.
    const struct {
        Mode mode;
        int combo;
        const char* tag;
        int expected;
    } cases[] = {
        {Mode::CLEARTOP_MODE, 7, "500", 1000},
        {Mode::ENDLESS_MODE, 7, "500", 500},
        {Mode::TIMER, 6, "1000", 1000},
        {Mode::DESTROYDRAGON_MODE, 8, "200", 400},
    };
    for (const auto& c : cases) {
        GlobalData::gameMode = c.mode;
        gm->ComboCount = c.combo;
        gm->CurrentScore = 0;
        // Static, so without this reset the 0.4 expected below would be checked against what the
        // previous row left.
        Bubble::delayDrop = 0;
        engine::Collider2D* s = slot(c.tag, {1, -3.5f, 0});
        Bubble* b = spawnStarted(3);
        // Calling the handler directly tests the scoring without waiting for physics; the bubble
        // at y 0 is well clear of the slot at -3.5.
        b->onTriggerEnter2D(*s);
        EXPECT_EQ(gm->CurrentScore, c.expected) << c.tag << " combo " << c.combo;
        EXPECT_TRUE(b->gameObject()->destroyRequested());
        EXPECT_FLOAT_EQ(Bubble::delayDrop, 0.4f);
        EXPECT_TRUE(contains(sounds(), "Drop"));
        GameObject* text = showingScore(std::to_string(c.expected));
        ASSERT_NE(text, nullptr) << c.tag;
        // The text takes its x from the slot, 1, and not from the bubble at 0, and stands 0.3
        // above the slot: -3.5 + 0.3 = -3.2.
        EXPECT_EQ(text->position(), (Vec3{1, -3.2f, 1.5f}));
        EXPECT_EQ(text->getComponent<engine::ClipPlayer>()->currentClip(), "DropScore");
        world.step();
        world.destroy(s->gameObject());
        // Two rows expect 1000, so a text left from the first would satisfy the search in the
        // third.
        world.destroy(text);
    }
    GameObject* light = findNamed("LightDrop");
    ASSERT_NE(light, nullptr);
    // The light stands 0.65 above the slot: -3.5 + 0.65 = -2.85.
    EXPECT_EQ(light->position(), (Vec3{1, -2.85f, -1.5f}));
    EXPECT_EQ(light->getComponent<engine::SpriteRenderer>()->sprite, "light" + std::to_string(prefabs->ColorSlot(3)));
}

TEST_F(BubbleFall, ContactsWithOtherCollidersDoNothing) {
    // A tag that is not a slot score must leave the bubble alive, silent and without points.
    engine::Collider2D* wall = slot("Untagged");
    Bubble* b = spawnStarted(1);
    b->onTriggerEnter2D(*wall);
    EXPECT_FALSE(b->gameObject()->destroyRequested());
    EXPECT_EQ(gm->CurrentScore, 0);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(BubbleFall, MultiplierBubblesStartATwentySecondBonus) {
    // The badge and the centre picture come from neighbouring runs of the same list: x2 uses
    // entries 4 and 7, x4 uses 5 and 8, x8 uses 6 and 9.
    const struct {
        int id, bonus;
        const char *badge, *centre;
    } cases[] = {{67, 2, "condition4", "condition7"}, {68, 4, "condition5", "condition8"}, {69, 8, "condition6", "condition9"}};
    engine::Collider2D* s = slot("200");
    for (const auto& c : cases) {
        // An x8 bonus is already running: the newest multiplier wins.
        gm->BonusScore = 8;
        // The time and the fill start part-used so that the test sees them refilled to 20 s and 1,
        // not merely left alone.
        gm->TimeBonusScore = 5;
        gm->isTimeBonus = false;
        gc->StarFill->fillAmount = 0.2f;
        spawnStarted(c.id)->onTriggerEnter2D(*s);
        EXPECT_EQ(gm->BonusScore, c.bonus) << c.id;
        EXPECT_FLOAT_EQ(gm->TimeBonusScore, 20);
        EXPECT_TRUE(gm->isTimeBonus);
        EXPECT_FLOAT_EQ(gc->StarFill->fillAmount, 1);
        EXPECT_TRUE(gc->imgScore->gameObject()->activeSelf());
        EXPECT_EQ(gc->imgScore->sprite, c.badge);
        EXPECT_TRUE(gc->imgScoreCenter->gameObject()->activeSelf());
        EXPECT_EQ(gc->imgScoreCenter->sprite, c.centre);
    }
    // An ordinary bubble in the same slot must not start a bonus, so the multiplier stays at 1.
    gm->BonusScore = 1;
    spawnStarted(5)->onTriggerEnter2D(*s);
    EXPECT_EQ(gm->BonusScore, 1);
}

TEST_F(BubbleFall, AFallingBubbleLandsInASlotAndItsLightGoesBackToThePool) {
    slot("200", {0, -4, 0});
    Bubble* b = spawnStarted(2, {0, 0, 0});
    // The bubble is listed as a bonus shot, and landing has to take it off again.
    gc->listShootUp.emplace_back(b);
    b->Drop();
    for (int i = 0; i < 180 && b; ++i) {
        // A step can destroy the bubble, so a reference taken beforehand tells whether b may still
        // be used. Once it is gone b becomes null, which ends the loop and is what the assertion
        // looks for. The limit of 180 frames is 3 s.
        const engine::Ref<Bubble> alive(b);
        world.step();
        if (!alive) b = nullptr;
    }
    ASSERT_EQ(b, nullptr) << "never reached the slot";
    EXPECT_EQ(gm->CurrentScore, 200);
    EXPECT_TRUE(gc->listShootUp.empty());
    GameObject* light = findNamed("LightDrop");
    ASSERT_NE(light, nullptr);
    stepSeconds(0.4f);  // the light's clip has ended
    // The pool must hold the very light that was shown, switched off but not destroyed.
    ASSERT_EQ(prefabs->LightDropList.size(), 1u);
    EXPECT_EQ(prefabs->LightDropList[0].get(), light);
    EXPECT_FALSE(light->activeSelf());

    // A second landing must take the pooled light: the pool empties, the same object lights up
    // again and the count stays at one.
    engine::Collider2D* again = slot("500", {5, 5, 0});
    spawnStarted(1)->onTriggerEnter2D(*again);
    EXPECT_TRUE(prefabs->LightDropList.empty());
    EXPECT_TRUE(light->activeSelf());
    EXPECT_EQ(countNamed("LightDrop"), 1);
}

// A falling bubble that reaches no slot by itself leaves through the nearest one, scored,
// heard and struck off the bonus list: once it has come to rest, or after four seconds.
TEST_F(BubbleFall, ABubbleThatReachesNoSlotLeavesThroughTheNearestOne) {
    // The resting bubble must leave before the four-second limit could apply, so its window ends
    // at 3.1 s. The free-falling one must wait for that limit, give or take a few frames.
    const struct {
        const char* what;
        bool notch;  // a V under it to rest in; without, it falls for ever
        float earliest, latest;
    } cases[] = {
        {"restsInANotch", true, 0.5f, 3.1f},
        {"fallsPastEverything", false, 3.9f, 4.2f},
    };
    // Slots out of its way, far above; the 1000 one is the nearer.
    slot("200", {-60, 20, 0});
    // Both slots share one height, so the sideways distance decides: about 5 to this one against
    // 60 to the other. Even a drift of 13 during the fall, 3.33 a second for four seconds, does
    // not change which is nearer.
    slot("1000", {5, 20, 0});
    for (const auto& c : cases) {
        gm->CurrentScore = 0;
        // The result is dropped so that a "Drop" heard in the previous row cannot pass for this
        // one.
        sounds();
        std::vector<GameObject*> walls;
        if (c.notch) {
            for (float side : {-1.0f, 1.0f}) {
                GameObject* w = world.createObject("Notch");
                w->setPosition({side * 1.0f, -2.5f, 0});
                // Each wall tilts 30 degrees with its inner end down. Half its length spans 1.2 *
                // cos 30 = 1.04 sideways, a little more than the 1.0 from its centre to the
                // middle, so the two meet and leave no gap to fall through.
                w->localEuler.setPart(&engine::Vec3::z, side * 30);
                w->addComponent<engine::BoxCollider2D>()->size = {2.4f, 0.1f};
                walls.push_back(w);
            }
        }
        Bubble* b = spawnStarted(2, {0, 0, 0});
        gc->listShootUp.emplace_back(b);
        b->Drop();
        const engine::Ref<Bubble> alive(b);
        float seconds = 0;
        // The cap of 6 s lies beyond both windows, so a bubble that never leaves fails the test
        // instead of hanging it.
        while (alive && seconds < 6) {
            world.step();
            seconds += 1.0f / 60;
        }
        EXPECT_FALSE(alive) << c.what;
        EXPECT_GE(seconds, c.earliest) << c.what;
        EXPECT_LE(seconds, c.latest) << c.what;
        EXPECT_EQ(gm->CurrentScore, 1000) << c.what;
        EXPECT_TRUE(contains(sounds(), "Drop")) << c.what;
        EXPECT_TRUE(gc->listShootUp.empty()) << c.what;
        // The walls must go before the next row, whose bubble has to fall freely from the same
        // spot.
        for (GameObject* w : walls) world.destroy(w);
        world.step();
    }
}

TEST_F(BubbleFall, ShootUpLeavesItsParentAndTakesTheGivenPush) {
    GameObject* holder = world.createObject("Holder");
    // Off the origin, so that a parent offset lost or added twice on leaving would show in the
    // bubble's position.
    holder->setPosition({1, 1, 0});
    Bubble* b = spawn(1, {1.5f, 1, 0}, holder);
    world.step();
    b->ShootUp({0, 300});
    EXPECT_EQ(b->gameObject()->parent(), nullptr);
    EXPECT_EQ(b->gameObject()->position(), (Vec3{1.5f, 1, 0}));
    world.step();
    // A push of 300 for one 1/60 s step gives 5.0, less 0.164 of gravity, so about 4.84.
    EXPECT_NEAR(b->gameObject()->getComponent<engine::Rigidbody2D>()->velocity().y, 5.0f - 9.81f / 60.0f, 0.01f);
}

TEST_F(BubbleFall, SideAndBottomPartsLoseTheirPictureAndDoNotTumble) {
    for (int id : {56, 57}) {
        Bubble* b = spawnStarted(id);
        b->Drop();
        world.step();
        EXPECT_FALSE(b->ShowingPart) << id;
        // Without a body physics has nothing to move, so these parts cannot fall or spin.
        EXPECT_EQ(b->gameObject()->getComponent<engine::Rigidbody2D>(), nullptr) << id;
    }
}

TEST_F(BubbleGoal, ATopRowBubbleLeavesAPlumeThatFliesToTheGoalCounter) {
    Bubble* b = spawnStarted(2, {0.98f, 3, 0});
    // Row 0 is the top row. Both fields are set after the first frame because that frame resets
    // them to -1.
    b->_positionX = 4;
    b->_positionY = 0;
    b->Drop();
    ASSERT_EQ(prefabs->PlumeAniList.size(), 1u);
    // Drop leaves two things: a marker that stays on the board at the bubble's place and keeps its
    // column, and a separate plume that makes the flight.
    Plume* marker = prefabs->PlumeAniList[0].get();
    EXPECT_EQ(marker->posX, 4);
    EXPECT_EQ(b->Plume.get(), marker);
    EXPECT_EQ(marker->gameObject()->parent(), board->gameObject());
    EXPECT_EQ(marker->gameObject()->position(), (Vec3{0.98f, 3, 0}));
    // The count rises at once, while the counter's text and the board update wait for the plume to
    // arrive.
    EXPECT_EQ(gm->topCount, 1);
    ASSERT_TRUE(b->PlumeMove);
    EXPECT_FALSE(b->PlumeMove->enabled);
    GameObject* flying = b->PlumeMove->gameObject();
    EXPECT_EQ(flying->position(), (Vec3{0.98f, 3, -3}));

    // Arrival falls between 1.4 and 1.6 s, so nothing may have been reported yet.
    stepSeconds(1.4f);
    EXPECT_EQ(board->updateRequests, 0);
    EXPECT_FALSE(gc->StarsShow->activeSelf());
    stepSeconds(0.2f);
    EXPECT_EQ(gc->txtCondition->text, "1/6");
    // The plume is moved aside to this fixed spot after arrival rather than left on the counter.
    EXPECT_EQ(flying->position(), (Vec3{10, 10, 10}));
    EXPECT_EQ(board->updateRequests, 1);
    EXPECT_TRUE(gc->StarsShow->activeSelf());
    EXPECT_TRUE(contains(sounds(), "GetStar"));
}

TEST_F(BubbleGoal, PlumesComeOnlyFromTopRowColoursAndRainbowsInClearTheTop) {
    // Each row changes what decides the outcome. After the game has ended a falling rainbow leaves
    // no plume but a popping one still does. A lower row, a rock or another mode gives none.
    const struct {
        const char* what;
        Mode mode;
        int id, row;
        bool ended, pop, plume;
    } cases[] = {
        {"rainbow falls", Mode::CLEARTOP_MODE, 53, 0, false, false, true},
        {"rainbow falls after the end", Mode::CLEARTOP_MODE, 53, 0, true, false, false},
        {"rainbow pops after the end", Mode::CLEARTOP_MODE, 53, 0, true, true, true},
        {"colour below the top row", Mode::CLEARTOP_MODE, 1, -1, false, true, false},
        {"rock on the top row", Mode::CLEARTOP_MODE, 51, 0, false, true, false},
        {"colour in another mode", Mode::DESTROYDRAGON_MODE, 1, 0, false, false, false},
    };
    for (const auto& c : cases) {
        GlobalData::gameMode = c.mode;
        gc->GameEnded = c.ended;
        // Emptied for each row, so the size afterwards counts this row's plume alone.
        prefabs->PlumeAniList.clear();
        Bubble* b = spawnStarted(c.id);
        b->_positionY = c.row;
        if (c.pop) b->Kill(false); else b->Drop();
        world.step();
        EXPECT_EQ(prefabs->PlumeAniList.size(), c.plume ? 1u : 0u) << c.what;
    }
}

TEST_F(BubbleGoal, ARescuedCaptiveCountsTowardsTheLevelsGoal) {
    GlobalData::gameMode = Mode::RESCUEDRAGON_MODE;
    const int level = GlobalData::currentLevel;
    // The goal lives in static data under the current level, so the entry is erased at the end and
    // later tests do not inherit a goal of 4.
    MapData::animalData[level] = 4;
    gm->rescueCount = 2;
    Bubble* b = spawnStarted(55, {1, 2, 0});
    GameObject* pic = b->ShowingPart.get();
    // Child 1 is the captive's figure. It is fetched before Drop because the picture's children
    // change afterwards.
    GameObject* figure = pic->child(1);
    b->Drop();
    EXPECT_TRUE(contains(sounds(), "DragonRescue"));
    EXPECT_EQ(b->gameObject()->position(), (Vec3{1, 2, -5}));
    EXPECT_TRUE(figure->getComponent<engine::ClipPlayer>()->enabled);
    EXPECT_EQ(b->gameObject()->getComponent<engine::Rigidbody2D>(), nullptr);
    // Removal takes effect during the step, so the children are counted after it.
    world.step();
    EXPECT_EQ(pic->childCount(), 1u);  // the cover is gone

    stepSeconds(0.7f);
    EXPECT_NEAR(figure->localScale().x, 1.2f, 0.05f);
    // About 2.3 s after Drop the figure has arrived, so the rescue count goes from 2 to 3 out of
    // 4.
    stepSeconds(1.6f);
    EXPECT_EQ(gm->rescueCount, 3);
    EXPECT_EQ(gc->txtCondition->text, "3/4");
    EXPECT_TRUE(gc->StarsShow->activeSelf());
    EXPECT_FALSE(b->ShowingPart);
    MapData::animalData.erase(level);
}

TEST_F(BubbleGoal, ADragonPieceFliesToTheGoalCounter) {
    GlobalData::gameMode = Mode::DESTROYDRAGON_MODE;
    Bubble* b = spawnStarted(50, {-1, 2, 0});
    GameObject* pic = b->ShowingPart.get();
    b->Drop();
    EXPECT_EQ(b->gameObject()->position(), (Vec3{-1, 2, -3}));
    // The piece first swells to 1.5 times its size and then sets off.
    stepSeconds(0.3f);
    EXPECT_NEAR(pic->localScale().x, 1.5f, 0.01f);
    stepSeconds(0.5f);
    // The counter's picture stands at x 1.5, so having moved right of the start at -1 shows that
    // the flight is under way.
    EXPECT_GT(pic->position().x, -1);
    stepSeconds(0.6f);
    EXPECT_EQ(gm->dragonPieceCount, 1);
    EXPECT_EQ(gc->txtCondition->text, "1/5");
    EXPECT_EQ(board->updateRequests, 1);
    EXPECT_FALSE(b->ShowingPart);
}

TEST_F(BubbleGoal, TheGoalCounterShowsNoMoreThanTheGoal) {
    // A column shot or a wide wall can collect more items than the goal asks for: the count
    // goes on, the counter stops at the goal.
    const int level = GlobalData::currentLevel;
    MapData::animalData[level] = 4;
    const struct {
        Mode mode;
        int id, row;
        // A pointer to the member lets one loop set and check a different counter in each row.
        int GameManager::*count;
        int before;
        const char* shown;
    } cases[] = {
        {Mode::CLEARTOP_MODE, 2, 0, &GameManager::topCount, 6, "6/6"},
        {Mode::RESCUEDRAGON_MODE, 55, -3, &GameManager::rescueCount, 4, "4/4"},
        {Mode::DESTROYDRAGON_MODE, 50, -3, &GameManager::dragonPieceCount, 5, "5/5"},
    };
    for (const auto& c : cases) {
        GlobalData::gameMode = c.mode;
        // Starting at the goal makes the next item one too many: the count goes from 6 to 7 while
        // the text stays "6/6".
        gm->*c.count = c.before;
        Bubble* b = spawnStarted(c.id, {0.5f, 2, 0});
        b->_positionY = c.row;
        b->Drop();
        // Covers the slowest of the three flights, the rescue, which has counted by about 2.3 s.
        stepSeconds(3);
        EXPECT_EQ(gm->*c.count, c.before + 1) << c.shown;
        EXPECT_EQ(gc->txtCondition->text, c.shown);
    }
    MapData::animalData.erase(level);
}
