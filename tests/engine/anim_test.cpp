/*
 * Plays animation clips on game objects and checks, frame by frame, the resulting pose, the events
 * heard and the playing state. The fixture puts a ClipPlayer and an EventLog on one object: a test
 * adds clips, calls play, advances the world by whole frames, and the events of the clip arrive in
 * the log. Expected values come from turning frame counts into clip time, so clip lengths and step
 * counts must be changed together. The curve test needs no world, while the animator and template
 * tests build objects of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"

using namespace engine;

namespace {

// Keeps the names in the order they arrive, then hands each one to the optional callback, so a
// test can both compare the whole sequence afterwards and act in the middle of playback.
class EventLog : public ComponentOf<EventLog>, public AnimationEventReceiver {
public:
    void onAnimationEvent(std::string_view name) override {
        heard.emplace_back(name);
        // The name is stored before this call, so a handler that counts events already sees the
        // current one. Nothing may follow the call, since a handler can destroy this component.
        if (onEvent) onEvent(name);
    }
    std::vector<std::string> heard;
    std::function<void(std::string_view)> onEvent;
};

class ClipTest : public ::testing::Test {
public:  // the handler table below reaches in
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Frames of 1/60 s: 0.25 s is 15 frames, 0.5 s is 30.
    static std::shared_ptr<const Clip> clip(WrapMode wrap, float length = 0.25f) {
        // Position x runs from 0 to 1 over the length, so it reads as the fraction played. Each
        // clip built here is named C, and the tests that loop over wrap modes rely on a newly
        // added C taking the place of the one before.
        return ClipBuilder("C", length)
            .wrap(wrap)
            .positionX({{0, 0}, {length, 1}})
            .event(0, "Start")
            .event(length / 2, "Mid")
            .event(length, "End")
            .build();
    }
    int heard(const std::string& name) const { return static_cast<int>(std::count(log->heard.begin(), log->heard.end(), name)); }

    World world;
    // Declaration order matters here: the object is made by the world above, and both components
    // are made on the object.
    GameObject* obj = world.createObject("obj");
    ClipPlayer* player = obj->addComponent<ClipPlayer>();
    EventLog* log = obj->addComponent<EventLog>();
};

}  // namespace

TEST(ClipCurve, InterpolatesHoldsAndSteps) {
    ClipCurve c;
    c.keys = {{0.1f, 2}, {0.3f, 4}, {0.5f, 0}};
    struct Case {
        float t, linear, stepped;
    };
    // At 0.2 the time is halfway between the keys at 0.1 and 0.3, so linear gives 3 and stepped
    // still holds 2. Exactly on the key at 0.3, stepped already gives 4. Before the first key and
    // after the last one, both modes hold the nearest value.
    for (const Case& k : {Case{0, 2, 2}, Case{0.2f, 3, 2}, Case{0.3f, 4, 4}, Case{0.4f, 2, 4}, Case{0.9f, 0, 0}}) {
        c.stepped = false;
        EXPECT_NEAR(c.evaluate(k.t), k.linear, 1e-5f) << k.t;
        c.stepped = true;
        EXPECT_NEAR(c.evaluate(k.t), k.stepped, 1e-5f) << k.t;
    }
}

TEST_F(ClipTest, PlayRestartsAndPosesTheFirstFrameAtOnce) {
    player->addClip(clip(WrapMode::Loop));
    EXPECT_FALSE(player->play("Nope"));
    EXPECT_TRUE(player->play("C"));
    EXPECT_EQ(obj->localPosition().x, 0);
    EXPECT_TRUE(player->isPlaying("C"));
    EXPECT_EQ(player->currentClip(), "C");
    // Ten frames are about 0.167 s of the 0.25 s clip, which puts x near 0.67.
    steps(10);
    EXPECT_GT(obj->localPosition().x, 0.5f);
    // Playing the clip that is already running starts it over, and the first pose is applied
    // inside the call, with no step in between.
    player->play("C");
    EXPECT_EQ(obj->localPosition().x, 0);
    EXPECT_EQ(player->time(), 0);
}

TEST_F(ClipTest, EndEventOfAClipThatDoesNotWrapFiresExactlyOnce) {
    for (WrapMode wrap : {WrapMode::Once, WrapMode::ClampForever}) {
        SCOPED_TRACE(static_cast<int>(wrap));
        log->heard.clear();
        player->addClip(clip(wrap));
        player->play("C");
        // Fourteen frames reach about 0.233 s, past Mid at 0.125 s but short of End at 0.25 s. The
        // fifteenth lands on the end itself, the place where an end event could be lost or
        // doubled.
        steps(14);
        EXPECT_EQ(log->heard, (std::vector<std::string>{"Start", "Mid"}));
        steps(1);
        EXPECT_EQ(log->heard, (std::vector<std::string>{"Start", "Mid", "End"}));
        EXPECT_EQ(obj->localPosition().x, 1);
        // Another second is four clip lengths. Both modes keep the last pose and stay silent, but
        // ClampForever still counts as playing.
        steps(60);
        EXPECT_EQ(log->heard.size(), 3u);
        EXPECT_EQ(obj->localPosition().x, 1);
        EXPECT_EQ(player->isPlaying(), wrap == WrapMode::ClampForever);
    }
}

TEST_F(ClipTest, WrappingClipsFireTheirEventsEveryCycle) {
    // Loop runs 0.75 s, three cycles: Start is heard at 0 and at each of three wraps, Mid and End
    // once a cycle. PingPong runs 1 s, four legs of 0.25 s: Mid once a leg, End at 0.25 and 0.75
    // s, Start at 0, 0.5 and 1 s.
    struct Case {
        WrapMode wrap;
        int frames, start, mid, end;
    };
    // Ping-pong passes the middle both ways and hears the start on every return.
    for (const Case& c : {Case{WrapMode::Loop, 45, 4, 3, 3}, Case{WrapMode::PingPong, 60, 3, 4, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        log->heard.clear();
        player->addClip(clip(c.wrap));
        player->play("C");
        steps(c.frames);
        EXPECT_EQ(heard("Start"), c.start);
        EXPECT_EQ(heard("Mid"), c.mid);
        EXPECT_EQ(heard("End"), c.end);
        EXPECT_TRUE(player->isPlaying());
    }
}

TEST_F(ClipTest, ClipShorterThanAFrameStillFiresEveryLoop) {
    player->addClip(ClipBuilder("Fast", 0.005f).wrap(WrapMode::Loop).event(0.005f, "Tick").build());
    player->play("Fast");
    // One frame covers three loops and a third, so a single step has to fire the event several
    // times and carry the remainder on: 3 ticks after the first frame, 6 after the second, 10
    // after the third.
    steps(3);
    EXPECT_EQ(heard("Tick"), 10);  // one every 0.005 s of the 0.05 s
}

TEST_F(ClipTest, DisabledOrInactivePlayerFreezes) {
    player->addClip(clip(WrapMode::Once, 0.5f));
    player->play("C");
    steps(6);
    const float at = obj->localPosition().x;
    player->enabled = false;
    steps(60);
    EXPECT_EQ(obj->localPosition().x, at);
    EXPECT_EQ(heard("End"), 0);
    player->enabled = true;
    obj->setActive(false);
    steps(60);
    EXPECT_EQ(heard("End"), 0);
    obj->setActive(true);
    // The clip is 30 frames long and 6 were played before the freeze. If any of the 120 frozen
    // frames counted, or if activation restarted the clip, these 24 would not land exactly on its
    // end.
    steps(24);
    EXPECT_EQ(heard("End"), 1);
    EXPECT_EQ(obj->localPosition().x, 1);
}

TEST_F(ClipTest, HandlersMayDestroyDeactivateReparentOrSwitchTheirObject) {
    // Each action runs while the player is still handing out the events of the frame. The flag
    // endHeard stands for Mid2 as well, because an action that ends or changes playback must also
    // silence the events left in that frame.
    struct Case {
        const char* name;
        std::function<void(ClipTest&)> onMid;
        bool endHeard;
        std::string_view clipAfter;  // for a player that still exists
    };
    const Case cases[] = {
        {"destroy", [](ClipTest& t) { t.world.destroy(t.obj); }, false, ""},
        {"unload", [](ClipTest& t) { t.world.unloadSceneObjects(); }, false, ""},
        {"deactivate", [](ClipTest& t) { t.obj->setActive(false); }, false, "C"},
        {"reparent", [](ClipTest& t) { t.obj->setParent(t.world.createObject("p")); }, true, ""},
        {"switch", [](ClipTest& t) { t.player->play("Other"); }, false, "Other"},
        {"stop", [](ClipTest& t) { t.player->stop(); }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case, since the previous handler may have destroyed the last one. The
        // fixture's own pointers are reassigned because the actions reach the object through them.
        obj = world.createObject(c.name);
        player = obj->addComponent<ClipPlayer>();
        log = obj->addComponent<EventLog>();
        // The raw pointers may dangle once the handler has run. These references tell whether the
        // components still exist, and the checks after the steps go through them.
        const Ref<EventLog> logRef(log);
        const Ref<ClipPlayer> playerRef(player);
        // Counted outside the log, which may be gone by the time the result is checked.
        int ends = 0;
        // Mid and a second event share a frame: what the handler does stops the rest of it.
        player->addClip(ClipBuilder("C", 0.1f).event(0.05f, "Mid").event(0.05f, "Mid2").event(0.1f, "End").build());
        player->addClip(ClipBuilder("Other", 1).positionY({{0, 7}}).build());
        log->onEvent = [&, this](std::string_view name) {
            if (name == "End") ++ends;
            if (name == "Mid") c.onMid(*this);  // last: it may destroy this very handler
        };
        player->play("C");
        // Half a second is five times the length of C, so End had its chance, but only half of
        // Other, which must therefore still be current after the switch.
        steps(30);
        EXPECT_EQ(ends, c.endHeard ? 1 : 0);
        if (logRef) {
            EXPECT_EQ(std::count(logRef->heard.begin(), logRef->heard.end(), "Mid2"), c.endHeard ? 1 : 0);
        }
        if (playerRef) {
            EXPECT_EQ(playerRef->currentClip(), c.clipAfter);
        }
    }
}

TEST_F(ClipTest, EndHandlerMayReplayTheClip) {
    player->addClip(clip(WrapMode::Once));
    log->onEvent = [this](std::string_view name) {
        // The count includes the End being handled, so the first and second End replay the clip
        // and the third lets it stop. Finishing the old run must not stop the one started from
        // inside its own event.
        if (name == "End" && heard("End") < 3) player->play("C");
    };
    player->play("C");
    steps(120);
    EXPECT_EQ(heard("End"), 3);
    EXPECT_EQ(heard("Start"), 3);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipTest, CurvesPoseEveryPropertyOfTheirTargets) {
    // Creation order matters: the curves find Text by name, but Badge by the path "1", its index
    // among the children counted from zero.
    GameObject* text = world.createObject("Text", obj);
    GameObject* second = world.createObject("Badge", obj);
    auto* label = text->addComponent<TextLabel>();
    auto* textSprite = text->addComponent<SpriteRenderer>();
    auto* sprite = obj->addComponent<SpriteRenderer>();
    label->color = {1, 0.5f, 0, 1};
    player->addClip(ClipBuilder("All", 0.5f)
                        .positionX({{0, -1}, {0.5f, 1}})
                        .positionY({{0, 2}})
                        .scale({{0, 0}, {0.5f, 2}})
                        .rotationZ({{0, 0}, {0.5f, 90}})
                        .alpha({{0, 1}, {0.5f, 0}}, "Text")
                        .sprite({{0, "a"}, {0.2f, "b"}, {0.4f, "c"}})
                        .active({{0, true}, {0.3f, false}}, "1")
                        .scaleY({{0, 1}, {0.5f, 3}}, "1")
                        .stepped()
                        .build());
    player->play("All");
    EXPECT_EQ(sprite->sprite, "a");
    EXPECT_EQ(obj->localScale, Vec3(0, 0, 1));
    // Fifteen frames are 0.25 s, half the clip, so linear curves sit midway: x between -1 and 1 is
    // 0, the rotation is 45. The last sprite key passed is b at 0.2 s, and the key that
    // deactivates Badge at 0.3 s is still ahead.
    steps(15);
    EXPECT_NEAR(obj->localPosition().x, 0, 1e-4f);
    EXPECT_EQ(obj->localPosition().y, 2);
    EXPECT_NEAR(obj->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(obj->localScale().y, 1, 1e-4f);
    EXPECT_EQ(obj->localScale().z, 1);
    EXPECT_NEAR(obj->localEuler().z, 45, 1e-3f);
    EXPECT_NEAR(label->color().a, 0.5f, 1e-4f);
    // One alpha curve fades both the label and the sprite on its target, and leaves the other
    // colour channels as they were.
    EXPECT_NEAR(textSprite->color().a, 0.5f, 1e-4f);
    EXPECT_EQ(label->color().r, 1);
    EXPECT_EQ(sprite->sprite, "b");
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->localScale().y, 1);  // stepped: held until its next key
    steps(15);
    EXPECT_EQ(sprite->sprite, "c");
    EXPECT_EQ(label->color().a, 0);
    EXPECT_FALSE(second->activeSelf());
    // Badge has been inactive since 0.3 s, yet its curve still poses it at 0.5 s.
    EXPECT_EQ(second->localScale().y, 3);
}

TEST_F(ClipTest, AnimatorFollowsNextStatesAndStartsInItsDefault) {
    GameObject* o = world.createObject("anim");
    auto* events = o->addComponent<EventLog>();
    world.beginBatch();  // awake waits for the fields, as when a scene is built
    auto* animator = o->addComponent<Animator>();
    // The second argument names the state that follows when this clip ends. Idle has none and
    // loops.
    animator->addState(ClipBuilder("Intro", 0.1f).positionX({{0, 0}, {0.1f, 1}}).event(0.1f, "IntroDone").build(), "Idle");
    animator->addState(ClipBuilder("Idle", 0.2f).wrap(WrapMode::Loop).positionX({{0, 5}}).event(0.2f, "Beat").build());
    animator->defaultState = "Intro";
    world.endBatch();
    EXPECT_EQ(animator->currentState(), "Intro");
    steps(6);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(o->localPosition().x, 5);  // the next state is posed at once
    // 36 frames are 0.6 s, three cycles of Idle and so three Beats, while Intro is not entered
    // again.
    steps(36);
    EXPECT_EQ(std::count(events->heard.begin(), events->heard.end(), "IntroDone"), 1);
    EXPECT_EQ(std::count(events->heard.begin(), events->heard.end(), "Beat"), 3);
    EXPECT_FALSE(animator->play("Missing"));
    EXPECT_TRUE(animator->play("Intro"));
    EXPECT_EQ(o->localPosition().x, 0);
}

TEST_F(ClipTest, PlayOnAwakeStartsTheDefaultClipOfACopy) {
    GameObject* tmpl = world.createTemplate("popup");
    auto* p = tmpl->addComponent<ClipPlayer>();
    p->addClip(ClipBuilder("In", 0.2f).scale({{0, 0}, {0.2f, 1}}).build());
    p->defaultClip = "In";
    p->playOnAwake = true;
    steps(3);
    EXPECT_FALSE(p->isPlaying());  // templates never play
    GameObject* a = world.instantiate(*tmpl);
    // The first copy gets a head start of 0.1 s, half of its clip, so its scale is 0.5 while the
    // second copy, not yet stepped, is at 0.
    steps(6);
    GameObject* b = world.instantiate(*tmpl);
    EXPECT_TRUE(b->getComponent<ClipPlayer>()->isPlaying("In"));
    EXPECT_EQ(b->localScale().x, 0);
    EXPECT_NEAR(a->localScale().x, 0.5f, 1e-4f);  // one shared clip, two clocks
    steps(6);
    EXPECT_EQ(a->localScale().x, 1);
    EXPECT_FALSE(a->getComponent<ClipPlayer>()->isPlaying());
}
