// What recorded games rest on: the input queue reports every event in the frame that takes it
// in, and events a source queues at the start of that frame are taken in the same way.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

using namespace engine;

namespace {

struct Taken {
    std::uint64_t frame;
    InputEvent event;
};

// Per frame: pressed, held, released, the Back key's edge (the pad's B counts), the pad's A,
// the stick, the wheel and the focus.
using Frame = std::vector<float>;
std::vector<Frame> edges(World& world, int frames) {
    std::vector<Frame> out;
    const Input& in = world.service<Input>();
    for (int i = 0; i < frames; ++i) {
        world.step();
        out.push_back({float(in.getMouseButtonDown(0)), float(in.getMouseButton(0)), float(in.getMouseButtonUp(0)),
                       float(in.getKeyDown(Key::Back)), float(in.getPadButton(PadButton::A)), in.padStick(),
                       in.mouseScrollDelta(), float(in.hasFocus()), float(in.focusLost())});
    }
    return out;
}

}  // namespace

TEST(InputRecording, EventsTakenPerFrameReplayToTheSameFrames) {
    World live;
    Input& input = live.service<Input>();
    std::vector<Taken> taken;
    input.addListener([&](const InputEvent& e) { taken.push_back({live.frameCount(), e}); });
    // A quick tap and a key within one frame's events: the release waits for the next frame.
    input.queueMouseButton(true, {10, 20});
    input.queueMouseButton(false, {10, 20});
    input.queueKey(Key::Back, true);
    input.queuePadButton(PadButton::A, true);
    input.queuePadStick(-0.5f);
    input.queueWheel(2);
    input.queueFocus(false);
    const auto recorded = edges(live, 2);
    input.queuePadButton(PadButton::B, true);
    input.queuePadButton(PadButton::A, false);
    input.queueFocus(true);
    const auto later = edges(live, 2);
    ASSERT_EQ(taken.size(), 10u);
    EXPECT_EQ(taken[0].frame, 1u);
    EXPECT_EQ(taken[1].frame, 2u) << "the held-back release is told by the frame that takes it";
    EXPECT_EQ(taken[1].event.kind, InputEvent::MouseButton);
    EXPECT_FALSE(taken[1].event.down);
    EXPECT_EQ(later[0][3], 1.0f) << "the pad's B is Back";

    World replay;
    Input& again = replay.service<Input>();
    std::size_t next = 0;
    again.setSource([&] {
        while (next < taken.size() && taken[next].frame == replay.frameCount()) again.queue(taken[next++].event);
    });
    EXPECT_EQ(edges(replay, 2), recorded);
    EXPECT_EQ(edges(replay, 2), later);
}

TEST(InputRecording, QueuedEventsOutOfRangeAreDropped) {
    const auto key = [](int button) {
        InputEvent e{};
        e.kind = InputEvent::KeyEvent;
        e.button = button;
        e.down = true;
        return e;
    };
    InputEvent badKind{};
    badKind.kind = static_cast<InputEvent::Kind>(InputEvent::kKinds);
    InputEvent badPhase{};
    badPhase.kind = InputEvent::TouchEvent;
    badPhase.phase = static_cast<TouchPhase>(9);
    InputEvent badPosition{};
    badPosition.kind = InputEvent::MouseMove;
    badPosition.position = {std::nanf(""), 0};
    InputEvent badStick{};
    badStick.kind = InputEvent::Stick;
    badStick.notches = std::numeric_limits<float>::infinity();
    for (const InputEvent& bad : {key(-1), key(InputEvent::kButtons), key(200), badKind, badPhase, badPosition, badStick}) {
        World world;
        Input& input = world.service<Input>();
        input.queue(bad);
        EXPECT_FALSE(input.pending()) << "kind " << bad.kind << ", button " << bad.button;
    }
    World world;
    Input& input = world.service<Input>();
    input.queue(key(InputEvent::kButtons - 1));
    EXPECT_TRUE(input.pending()) << "the last pad button is a button";
}
