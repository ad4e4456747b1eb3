/*
 * Runs coroutines on components and checks in which frame, and in what order, their parts execute.
 * Starting a routine runs it at once up to its first wait; World steps then resume it. The
 * routines write to logs and counters that belong to the test, so the results can still be read
 * after a routine or its object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "tests/support/caught_errors.hpp"

using namespace engine;

namespace {

struct Probe : ComponentOf<Probe> {
    std::vector<std::string>* log = nullptr;
    void update() override {
        if (log) log->push_back("update");
    }
};

// Records the frame of its second part, which shows when the wait ended.
Routine Steps(std::vector<std::string>* log, World* w) {
    log->push_back("first");
    co_await NextFrame{};
    log->push_back("second@" + std::to_string(w->frameCount()));
}

Routine WaitOneSecond(std::uint64_t* resumedAt, World* w) {
    co_await WaitSeconds{1.0f};
    *resumedAt = w->frameCount();
}

Routine AtEndOfFrame(std::vector<std::string>* log) {
    co_await EndOfFrame{};
    log->push_back("end");
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await NextFrame{};
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    // The parent stays suspended until the child has ended, across as many frames as the child
    // takes.
    co_await Child(log);
    log->push_back("parent resumed");
}

// Counts before it waits, so the start itself is tick 1 and each later resume adds one.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

// Adds a level of nesting, so that destroying the owner has to end an inner routine too.
Routine Wrapper(int* ticks) { co_await Forever(ticks); }

Routine Throws(int* after) {
    // Waiting first makes the error surface inside a World step and not in the startRoutine call.
    co_await NextFrame{};
    throw std::runtime_error("boom");
    ++*after;
}

struct Starter : ComponentOf<Starter> {
    std::vector<std::string>* log = nullptr;
    void update() override {
        // Starts the routine in the first frame only; otherwise each update would add another.
        if (world().frameCount() != 1) return;
        startRoutine(Steps(log, &world()));
        log->push_back("after start");
    }
};

}  // namespace

TEST(Routine, FirstStepRunsBeforeTheCallersNextLine) {
    World w;
    std::vector<std::string> log;
    w.createObject("s")->addComponent<Starter>()->log = &log;
    w.step();
    w.step();
    // Started during frame 1, so the next frame is 2.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after start", "second@2"}));
}

TEST(Routine, OneSecondWaitResumesOnTheSixtiethFrame) {
    World w;
    auto* c = w.createObject("o")->addComponent<Probe>();
    std::uint64_t resumedAt = 0;
    w.step();
    // Work done between frames belongs to the frame just finished, here frame 1.
    c->startRoutine(WaitOneSecond(&resumedAt, &w));
    // Started in frame 1, so 59 steps reach frame 60, one short of the 60 frames that make a
    // second.
    for (int i = 0; i < 59; ++i) w.step();
    EXPECT_EQ(resumedAt, 0u);
    w.step();
    EXPECT_EQ(resumedAt, 61u);
}

TEST(Routine, EndOfFrameRunsAfterEveryUpdate) {
    World w;
    std::vector<std::string> log;
    auto* a = w.createObject("a")->addComponent<Probe>();
    a->log = &log;
    w.createObject("b")->addComponent<Probe>()->log = &log;
    // Started before the step, yet its entry must come after both updates.
    a->startRoutine(AtEndOfFrame(&log));
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "end"}));
}

TEST(Routine, NestedRoutineResumesItsParentWhenItEnds) {
    World w;
    std::vector<std::string> log;
    auto* c = w.createObject("o")->addComponent<Probe>();
    c->startRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // One step is enough: the child ends and the parent resumes within the same frame.
    w.step();
    EXPECT_EQ(log.back(), "parent resumed");
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST(Routine, StoppingAndDestroyingEndRoutines) {
    World w;
    auto* c = w.createObject("o")->addComponent<Probe>();
    int ticks = 0;
    c->startRoutine(Forever(&ticks));
    w.step();
    c->stopAllRoutines();
    w.step();
    // One tick at the start and one in the first step; none after the stop.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(w.routines().count(), 0u);

    // Destroyed while suspended inside a nested routine: it still runs in the frame of the
    // destroy call and never again.
    GameObject* o = w.createObject("doomed");
    auto* d = o->addComponent<Probe>();
    int nested = 0;
    d->startRoutine(Wrapper(&nested));
    w.destroy(o);
    w.step();
    w.step();
    // One tick at the start and one in the frame of the destroy call; the second step adds none.
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST(Routine, AnErrorEndsOnlyThatRoutine) {
    World w;
    auto* c = w.createObject("o")->addComponent<Probe>();
    std::vector<std::string> messages;
    auto old = setLogSink([&](const std::string& m) { messages.push_back(m); });
    int after = 0, ticks = 0;
    c->startRoutine(Throws(&after));
    c->startRoutine(Forever(&ticks));
    w.step();
    w.step();
    // Put back before the local messages vector, which the sink refers to, goes away.
    setLogSink(old);
    EXPECT_EQ(after, 0);
    // One tick at the start plus two steps: the routine that threw did not hold this one up.
    EXPECT_EQ(ticks, 3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("boom"), std::string::npos);
    test_support::ExpectCaughtErrors(1);
}
