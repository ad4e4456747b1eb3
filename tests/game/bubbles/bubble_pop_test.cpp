/*
 * Calls Kill on bubbles of several kinds and checks the score, sounds, particles and clips that
 * follow. Kill marks the bubble at once and runs the rest as a routine on the bubble itself,
 * delayed by 0.05 s for each unit of dieDelayCount. While that routine or a flight to the goal is
 * unfinished, the controller reports pending effects. Each special kind differs in what it leaves
 * out or adds, such as shrinking, scoring or a delay for the board. Tests therefore set
 * dieDelayCount before Kill and step past the delay before they read results.
 */
#include <gtest/gtest.h>

#include "tests/game/bubbles/bubble_effects_fixture.hpp"

using namespace game;

// How a bubble pops: score, sounds, clips, particles and the holds on the win check.

using namespace bubble_effects;

TEST_F(BubblePop, AnOrdinaryPopScoresShrinksAndSparklesInItsColour) {
    gm->ComboCount = 2;
    Bubble* b = spawnStarted(1, {0.5f, 1, 0});
    b->isMoving = true;
    b->Kill(false);
    EXPECT_TRUE(b->isKilled);
    EXPECT_TRUE(b->markedToKill);
    EXPECT_FALSE(b->isMoving);
    // The flags above change inside Kill, but the score and the shrinking come with the next
    // frame.
    world.step();

    // Combo 2 gives 2 * 5 + 10 = 20.
    EXPECT_EQ(gm->CurrentScore, 20);
    EXPECT_EQ(b->gameObject()->localScale, Vec3::zero());
    EXPECT_TRUE(contains(sounds(), "Break"));
    GameObject* text = findNamed("ScoreText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(textOf(text), "20");
    // The text appears 0.1 below the bubble: 1 - 0.1 = 0.9.
    EXPECT_NEAR(text->position().y, 0.9f, 1e-5f);
    EXPECT_EQ(text->getComponent<engine::ClipPlayer>()->currentClip(), "KillScore");
    ASSERT_EQ(stars->particles().size(), 6u);
    EXPECT_EQ(stars->startColor, (engine::Color{0.3137255f, 0.9411765f, 0.14509804f, 1}));
    EXPECT_EQ(stars->gameObject()->position(), (Vec3{0.5f, 1, 0}));

    // After 0.4 s only the picture's "Render" part is left.
    stepSeconds(0.45f);
    GameObject* pic = b->ShowingPart.get();
    ASSERT_NE(pic, nullptr);
    ASSERT_EQ(pic->childCount(), 1u);
    EXPECT_EQ(pic->child(0)->name, "Render");
    EXPECT_FALSE(b->gameObject()->destroyRequested());
}

TEST_F(BubblePop, ScoreIsComboTimesFivePlusTenMultipliedOnlyInTheEndlessMode) {
    // Combo 3 gives 3 * 5 + 10 = 25. The endless mode multiplies that by the bonus of 4 to reach
    // 100, while the other modes listed ignore the bonus. Combo 0 still earns the base 10.
    const struct {
        Mode mode;
        int combo, bonus, expected;
    } cases[] = {
        {Mode::CLEARTOP_MODE, 3, 4, 25},
        {Mode::TIMER, 3, 4, 25},
        {Mode::RESCUEDRAGON_MODE, 0, 2, 10},
        {Mode::ENDLESS_MODE, 3, 4, 100},
        {Mode::ENDLESS_MODE, 0, 1, 10},
    };
    for (const auto& c : cases) {
        GlobalData::gameMode = c.mode;
        gm->ComboCount = c.combo;
        gm->BonusScore = c.bonus;
        gm->CurrentScore = 0;
        Bubble* b = spawnStarted(2);
        b->Kill(false);
        world.step();
        EXPECT_EQ(gm->CurrentScore, c.expected) << static_cast<int>(c.mode) << " combo " << c.combo;
    }
}

TEST_F(BubblePop, AGroupPopsOutwardsOneStepEveryFiftyMilliseconds) {
    std::vector<Bubble*> group;
    for (int i = 0; i < 3; ++i) {
        group.push_back(spawnStarted(3, {static_cast<float>(i), 0, 0}));
        group.back()->dieDelayCount = i;
    }
    for (Bubble* b : group) b->Kill(false);
    // The time recorded is the longest wait in the group, 2 * 0.05 s, and not the sum of the
    // waits, which would be 0.15.
    EXPECT_NEAR(GameplayController::timeCount, 0.10f, 1e-6f);

    // Zero means not popped yet, so the first frame at which a bubble has shrunk is kept. Waits
    // count from Kill: 0.05 s is 3 frames and 0.10 s is 6, while a wait of zero still takes one
    // frame.
    std::vector<std::uint64_t> poppedAt(3, 0);
    const std::uint64_t start = world.frameCount();
    for (int f = 0; f < 20; ++f) {
        world.step();
        for (int i = 0; i < 3; ++i) {
            if (!poppedAt[i] && group[i]->gameObject()->localScale == Vec3::zero()) poppedAt[i] = world.frameCount() - start;
        }
    }
    // Frames of 1/60 s after the request: the next frame, then 0.05 s and 0.10 s on.
    EXPECT_EQ(poppedAt, (std::vector<std::uint64_t>{1, 3, 6}));
    EXPECT_EQ(countNamed("ScoreText"), 3);
    EXPECT_EQ(gm->CurrentScore, 30);
}

// The board decides a win or a loss only once what a shot set off has counted. The hold
// ends with the score, or with the bubble if it goes first, so it never keeps the decision
// waiting for ever.
TEST_F(BubblePop, APopOrAGoalFlightHoldsTheDecisionUntilItHasCounted) {
    Bubble* b = spawnStarted(2);
    // Four steps make 0.2 s, so the pop has scored by the check at 0.25 s.
    b->dieDelayCount = 4;
    b->Kill(false);
    EXPECT_TRUE(gc->EffectsPending());
    stepSeconds(0.25f);
    EXPECT_EQ(gm->CurrentScore, 10);
    EXPECT_FALSE(gc->EffectsPending());

    Bubble* gone = spawnStarted(2);
    // Forty steps make 2 s, so the bubble is surely removed while its pop is still waiting.
    gone->dieDelayCount = 40;
    gone->Kill(false);
    EXPECT_TRUE(gc->EffectsPending());
    world.destroy(gone->gameObject());
    world.step();
    EXPECT_FALSE(gc->EffectsPending());

    Bubble* piece = spawnStarted(50);
    piece->Drop();
    // The piece is in flight at 1.2 s and has counted by 1.5 s; the hold must last until the count
    // changes.
    stepSeconds(1.2f);
    EXPECT_EQ(gm->dragonPieceCount, 0);
    EXPECT_TRUE(gc->EffectsPending()) << "still on its way to the goal counter";
    stepSeconds(0.3f);
    EXPECT_EQ(gm->dragonPieceCount, 1);
    EXPECT_FALSE(gc->EffectsPending());
}

// Pops run on the bubble itself: its own motion must not end them, and they end with it.
TEST_F(BubblePop, RunsOnTheBubbleAndOutlivesItsMotionButNotTheBubble) {
    Bubble* b = spawnStarted(2);
    b->dieDelayCount = 2;
    b->Kill(false);
    // Routines are filed under their owner's key. Finding the pop under the bubble and none under
    // the controller shows who owns it.
    EXPECT_GT(world.routines().countFor(b->id().key()), 0u);
    EXPECT_EQ(world.routines().countFor(gc->id().key()), 0u);
    // The move lasts 0.05 s and the pop waits 0.10 s, so the move finishes first and could have
    // ended the pop with it.
    b->moveTo({1, 1, 0}, 0.05f, {});
    stepSeconds(0.2f);
    EXPECT_EQ(gm->CurrentScore, 10) << "the move did not stop the pop";

    Bubble* gone = spawnStarted(2);
    gone->dieDelayCount = 10;
    gone->Kill(false);
    // The key is copied while the bubble exists, because gone must not be used after the destroy
    // takes effect.
    const auto key = gone->id().key();
    world.destroy(gone->gameObject());
    world.step();
    EXPECT_EQ(world.routines().countFor(key), 0u);
    // The pop was due after 10 * 0.05 = 0.5 s, so by now it would have scored. The 10 points are
    // those of the first bubble.
    stepSeconds(0.6f);
    EXPECT_EQ(gm->CurrentScore, 10) << "a pop of a removed bubble never scores";
}

TEST_F(BubblePop, ASecondKillEndsAtOnce) {
    Bubble* b = spawnStarted(4);
    b->Kill(false);
    // The second call comes while the first pop is running and must add neither points nor a
    // second text.
    b->Kill(true);
    stepSeconds(0.6f);
    EXPECT_EQ(gm->CurrentScore, 10);
    EXPECT_EQ(countNamed("ScoreText"), 1);
}

TEST_F(BubblePop, TransparentBubblePlaysItsClipAndKeepsItsScale) {
    Bubble* b = spawnStarted(49);
    b->isNotScore = true;
    // Taken before Kill so the clip player can be reached through it; by the end the bubble has
    // let go of its picture.
    GameObject* pic = b->ShowingPart.get();
    b->Kill(false);
    auto* player = pic->getComponent<engine::ClipPlayer>();
    EXPECT_TRUE(player->enabled);
    EXPECT_EQ(player->currentClip(), "TransBubble");
    stepSeconds(0.6f);
    EXPECT_FALSE(b->ShowingPart);
    EXPECT_EQ(b->gameObject()->localScale, Vec3::one());
    EXPECT_EQ(gm->CurrentScore, 0);
    EXPECT_FALSE(contains(sounds(), "Break"));
    EXPECT_EQ(countNamed("ScoreText"), 0);
    EXPECT_TRUE(stars->particles().empty());
}

TEST_F(BubblePop, IceBreaksWithoutScoreOrParticlesButShrinks) {
    Bubble* b = spawnStarted(52);
    b->isNotScore = true;
    b->Kill(false);
    EXPECT_TRUE(contains(sounds(), "IceBreak"));
    // Unlike the transparent bubble, ice loses its picture and is also scaled to zero.
    stepSeconds(0.3f);
    EXPECT_FALSE(b->ShowingPart);
    EXPECT_EQ(b->gameObject()->localScale, Vec3::zero());
    EXPECT_EQ(gm->CurrentScore, 0);
    EXPECT_TRUE(stars->particles().empty());
}

TEST_F(BubblePop, RockSparklesWhite) {
    Bubble* b = spawnStarted(51);
    b->Kill(true);
    world.step();
    EXPECT_EQ(stars->startColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(stars->particles().size(), 6u);
}

TEST_F(BubblePop, RowLightningSpansTheRowFromTheMiddle) {
    // Placed off the middle so that the picture's move to x 0 shows. Its height follows the
    // bubble, 0.05 lower: 2 - 0.05 = 1.95.
    Bubble* b = spawnStarted(64, {1.2f, 2, 0});
    GameObject* pic = b->ShowingPart.get();
    b->Kill(true);
    EXPECT_TRUE(contains(sounds(), "Lighting"));
    EXPECT_FLOAT_EQ(board->delayMoving, 0.41f);
    // The picture leaves the bubble, so its place in the row no longer depends on the bubble's
    // transform.
    EXPECT_EQ(pic->parent(), nullptr);
    EXPECT_NEAR(pic->position().x, 0, 1e-6f);
    EXPECT_NEAR(pic->position().y, 1.95f, 1e-6f);
    EXPECT_EQ(pic->getComponent<engine::ClipPlayer>()->currentClip(), "SkillGreenBubble");
    stepSeconds(0.5f);
    EXPECT_FALSE(b->ShowingPart);
    EXPECT_EQ(b->gameObject()->localScale, Vec3::one());
    EXPECT_EQ(gm->CurrentScore, 10);
}

TEST_F(BubblePop, PowerShotExplodesAndEmptiesThePowerMeter) {
    Bubble* b = spawnStarted(66);
    // The shot is listed as flying and must stay listed until its explosion has finished, which
    // falls between 0.65 and 0.75 s.
    gc->_flyingBubble.emplace_back(b);
    b->Kill(true);
    EXPECT_TRUE(contains(sounds(), "PowerShoot"));
    stepSeconds(0.65f);
    EXPECT_EQ(gc->_flyingBubble.size(), 1u);
    EXPECT_EQ(board->updateRequests, 0);
    stepSeconds(0.1f);
    EXPECT_TRUE(gc->_flyingBubble.empty());
    EXPECT_EQ(board->updateRequests, 1);
    // The scene set the meter to 0.7, so zero here is the work of the explosion.
    EXPECT_FLOAT_EQ(gc->imaSkillOn->fillAmount, 0);
    EXPECT_FALSE(b->ShowingPart);
}

TEST_F(BubblePop, AFireBubbleWithoutItsPictureSkipsItsClipButStillEndsBeforeShrinking) {
    Bubble* b = spawn(62);
    // Colouring with true leaves the bubble without a picture, so Kill finds no clip to play.
    b->SetBubbleColor(62, true);
    b->dieDelayCount = 2;
    world.step();
    b->Kill(true);
    // Two steps of 0.05 s, the same delay an ordinary bubble would get.
    EXPECT_NEAR(GameplayController::timeCount, 0.10f, 1e-6f);  // the ordinary row
    stepSeconds(0.2f);
    // The whole list is compared, so an extra sound of a special kind would fail the test as well.
    EXPECT_EQ(sounds(), std::vector<std::string>{"Break"});
    EXPECT_EQ(gm->CurrentScore, 10);
    EXPECT_EQ(b->gameObject()->localScale, Vec3::one());
    EXPECT_TRUE(stars->particles().empty());
}

TEST_F(BubblePop, ScoreTextsGoBackToTheirPoolAndAreReused) {
    spawnStarted(1)->Kill(false);
    world.step();
    GameObject* first = findNamed("ScoreText");
    ASSERT_NE(first, nullptr);
    stepSeconds(0.6f);  // its clip has ended
    ASSERT_EQ(prefabs->ScoreList.size(), 1u);
    // The pool must hold the same object that was shown, inactive but alive.
    EXPECT_EQ(prefabs->ScoreList[0].get(), first);
    EXPECT_FALSE(first->activeSelf());

    spawnStarted(2)->Kill(false);
    world.step();
    // The next pop takes that text out of the pool rather than making another, so the pool is
    // empty and one text exists in all.
    EXPECT_TRUE(prefabs->ScoreList.empty());
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(countNamed("ScoreText"), 1);
}
