// Which components start in which frame, and in what order, when they wait for their object
// to become active, for being enabled, or are woken or made by another's start.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

using namespace engine;

namespace {

// The label is logged before `onStart` runs, so a starter stands in the log ahead of whatever it
// wakes. `log` must be set before the first frame, since start() uses it unchecked.
struct Starter : ComponentOf<Starter> {
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void()> onStart;
    void start() override {
        log->push_back(label);
        if (onStart) onStart();
    }
};

class WorldStarts : public ::testing::Test {
protected:
    // The object's activity is set before the component is added, so a starter made inactive is a
    // waiter from the outset.
    Starter* make(const std::string& label, bool active = true) {
        GameObject* o = w.createObject(label);
        o->setActive(active);
        auto* s = o->addComponent<Starter>();
        s->log = &log;
        s->label = label;
        return s;
    }
    // Clearing first makes the result hold the calls of this one step, so an empty list means that
    // nothing ran.
    std::vector<std::string> frame() {
        log.clear();
        w.step();
        return log;
    }

    World w;
    std::vector<std::string> log;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(WorldStarts, WaitersStartOnceActiveAndEnabledInCreationOrder) {
    Starter* hidden = make("hidden", false);
    make("a");
    Starter* off = make("off");
    off->enabled = false;
    Starter* late = make("late", false);
    EXPECT_EQ(frame(), (Names{"a"}));
    EXPECT_EQ(frame(), Names{});

    // Woken as late, hidden, off, yet expected as hidden, off, late, which is how they were
    // created.
    late->gameObject()->setActive(true);
    hidden->gameObject()->setActive(true);
    off->enabled = true;
    EXPECT_EQ(frame(), (Names{"hidden", "off", "late"})) << "in creation order, not in the order they woke";
    EXPECT_EQ(frame(), Names{}) << "each starts once";

    // Shown, hidden again before the frame, shown once more: still one start.
    Starter* flicker = make("flicker", false);
    flicker->gameObject()->setActive(true);
    flicker->gameObject()->setActive(false);
    flicker->gameObject()->setActive(true);
    EXPECT_EQ(frame(), (Names{"flicker"}));
}

TEST_F(WorldStarts, WokenByAStartRunsInTheSameRoundOnlyWhenLaterInLine) {
    Starter* before = make("before", false);
    Starter* trigger = make("trigger");
    Starter* after = make("after", false);
    trigger->onStart = [&] {
        before->gameObject()->setActive(true);
        after->gameObject()->setActive(true);
        make("made");
    };
    // `before` stands ahead of `trigger`, so the round has already passed it and it waits a frame.
    // `after` is still to come and starts at once. `made` is created during the round and waits
    // too.
    EXPECT_EQ(frame(), (Names{"trigger", "after"}));
    EXPECT_EQ(frame(), (Names{"before", "made"}));
}

namespace {
struct Updater : ComponentOf<Updater> {
    std::vector<std::string>* log = nullptr;
    std::string label;
    void update() override { log->push_back(label); }
};
}  // namespace

TEST_F(WorldStarts, ThoseStartedLateUpdateInCreationOrderToo) {
    const auto updater = [&](const std::string& label, bool active) {
        GameObject* o = w.createObject(label);
        o->setActive(active);
        auto* u = o->addComponent<Updater>();
        u->log = &log;
        u->label = label;
        return u;
    };
    Updater* hidden = updater("hidden", false);
    updater("a", true);
    Updater* off = updater("off", true);
    off->enabled = false;
    updater("b", true);
    EXPECT_EQ(frame(), (Names{"a", "b"}));

    off->enabled = true;
    hidden->gameObject()->setActive(true);
    // `hidden` and `off` take the places of their creation, before `a` and between `a` and `b`,
    // although both begin updating a frame later than those two.
    EXPECT_EQ(frame(), (Names{"hidden", "a", "off", "b"}));

    hidden->gameObject()->setActive(false);
    updater("c", true);
    EXPECT_EQ(frame(), (Names{"a", "off", "b", "c"}));
    // `c` was created and updated while `hidden` was away, yet `hidden` returns to the front and
    // not behind `c`.
    hidden->gameObject()->setActive(true);
    EXPECT_EQ(frame(), (Names{"hidden", "a", "off", "b", "c"}));
}
