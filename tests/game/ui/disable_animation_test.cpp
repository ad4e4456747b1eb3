/*
 * Checks the DisableAnimation methods that clip events call by name: they return an object to its
 * pool, hide it, move it, destroy it or switch off its animation. The effect helper plays a clip
 * that fires one such event at its end, and steps moves the world on frame by frame. At 1/60 s a
 * frame, the 0.25 s clip ends on frame 15, which the step counts are built around.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/ui/disable_animation.hpp"

using namespace game;

using engine::ClipBuilder;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

namespace {

struct DisableAnimationTest : ::testing::Test {
    engine::World world;
    BubblePrefabManager* prefabs = world.createObject("BubblePrefabManager")->addComponent<BubblePrefabManager>();

    // An effect object whose clip calls `event` at its end, 0.25 s after it is played.
    GameObject* effect(const std::string& event, GameObject* parent = nullptr) {
        GameObject* o = world.createObject("Effect", parent);
        auto* player = o->addComponent<engine::ClipPlayer>();
        player->addClip(ClipBuilder("End", 0.25f).event(0.25f, event).build());
        o->addComponent<DisableAnimation>();
        // A frame passes with all components attached before the clip starts, so the frames a test
        // counts begin at the start of the clip.
        world.step();
        player->play("End");
        return o;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
};

}  // namespace

TEST_F(DisableAnimationTest, PoolEventsHandTheObjectBackAndHideIt) {
    using Pool = std::vector<ObjectRef> BubblePrefabManager::*;
    const struct {
        const char* event;
        Pool pool;
    } cases[] = {
        {"DisableScoreText", &BubblePrefabManager::ScoreList},
        {"DisableScoreTextDrop", &BubblePrefabManager::ScoreListDrop},
        {"DisableEffBreakBubble", &BubblePrefabManager::EffBreakBubbleList},
    };
    for (const auto& c : cases) {
        GameObject* o = effect(c.event);
        // Ten frames are about 0.17 s, still before the event. The six after them make 16, about
        // 0.27 s, just past it.
        steps(10);
        EXPECT_TRUE(o->activeSelf()) << c.event;
        EXPECT_TRUE((prefabs->*c.pool).empty()) << c.event;
        steps(6);
        EXPECT_FALSE(o->activeSelf()) << c.event;
        ASSERT_EQ((prefabs->*c.pool).size(), 1u) << c.event;
        EXPECT_EQ((prefabs->*c.pool).back().get(), o) << c.event;
    }
    EXPECT_EQ(prefabs->ScoreList.size(), 1u);  // each went to its own pool only
}

TEST_F(DisableAnimationTest, HidingEventsHideTheObjectOrItsParentOrMoveItAway) {
    // ActiveObject and ActiveObject2 hide the object, ActiveObject1 hides its parent, and
    // HiddenBonusImage moves the object to 10, 10 but leaves it active. A name that matches no
    // method must change nothing.
    const struct {
        const char* event;
        bool selfActive, parentActive;
        Vec3 position;
    } cases[] = {
        {"ActiveObject", false, true, {1, 2, 0}},
        {"ActiveObject2", false, true, {1, 2, 0}},
        {"ActiveObject1", true, false, {1, 2, 0}},
        {"HiddenBonusImage", true, true, {10, 10, 0}},
        {"SomethingElse", true, true, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        GameObject* parent = world.createObject("Parent");
        GameObject* o = effect(c.event, parent);
        o->setPosition({1, 2, 0});
        steps(16);
        // activeSelf is the object's own flag, so it stays true when only the parent was hidden.
        EXPECT_EQ(o->activeSelf(), c.selfActive) << c.event;
        EXPECT_EQ(parent->activeSelf(), c.parentActive) << c.event;
        EXPECT_EQ(o->position(), c.position) << c.event;
    }
}

TEST_F(DisableAnimationTest, DestroyBubbleRemovesTheObjectATenthOfASecondLater) {
    // Kept as a reference and not a raw pointer, because it turns empty once the object is
    // destroyed and can still be tested then.
    const ObjectRef o = effect("DestroyBubble");
    steps(15);  // the event
    ASSERT_TRUE(o);
    // Five frames are 0.083 s, short of the tenth of a second. The sixth reaches it.
    steps(5);
    EXPECT_TRUE(o);
    steps(1);  // six frames of 1/60 s on
    EXPECT_FALSE(o);
}

TEST_F(DisableAnimationTest, DisableAnimatorSwitchesOffOnlyWhatIsThere) {
    GameObject* o = effect("DisableAnimator");
    auto* player = o->getComponent<engine::ClipPlayer>();
    steps(16);
    EXPECT_FALSE(player->enabled);
    EXPECT_TRUE(o->activeSelf());
    // This object has only a clip player, so DisableAnimator has to cope with an empty animator.
    EXPECT_FALSE(o->getComponent<DisableAnimation>()->animator);

    // With a state machine too, both go off.
    GameObject* both = world.createObject("Both");
    auto* animator = both->addComponent<engine::Animator>();
    animator->addState(ClipBuilder("Idle", 1).build());
    auto* clips = both->addComponent<engine::ClipPlayer>();
    auto* helper = both->addComponent<DisableAnimation>();
    // The helper has found both components by the end of this frame. Without it the direct call
    // below would have nothing to switch off.
    world.step();
    EXPECT_EQ(helper->animator.get(), animator);
    EXPECT_EQ(helper->animation.get(), clips);
    helper->DisableAnimator();
    EXPECT_FALSE(animator->enabled);
    EXPECT_FALSE(clips->enabled);
}
