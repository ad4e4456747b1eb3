// What recorded games rest on: the input queue reports every event in the frame that takes it
// in, and events a source queues at the start of that frame are taken in the same way.

#include <gtest/gtest.h>

#include <cstdint>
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

// Per frame: pressed, held, released, and the Back key's edge.
std::vector<std::vector<bool>> edges(World& world, int frames) {
    std::vector<std::vector<bool>> out;
    const Input& in = world.service<Input>();
    for (int i = 0; i < frames; ++i) {
        world.step();
        out.push_back({in.getMouseButtonDown(0), in.getMouseButton(0), in.getMouseButtonUp(0), in.getKeyDown(Key::Back)});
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
    const auto recorded = edges(live, 3);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].frame, 1u);
    EXPECT_EQ(taken[1].frame, 2u) << "the held-back release is told by the frame that takes it";
    EXPECT_EQ(taken[1].event.kind, InputEvent::MouseButton);
    EXPECT_FALSE(taken[1].event.down);

    World replay;
    Input& again = replay.service<Input>();
    std::size_t next = 0;
    again.setSource([&] {
        while (next < taken.size() && taken[next].frame == replay.frameCount()) again.queue(taken[next++].event);
    });
    EXPECT_EQ(edges(replay, 3), recorded);
}

TEST(InputRecording, QueuedEventsOfNoKnownKindOrKeyAreDropped) {
    World world;
    Input& input = world.service<Input>();
    InputEvent badKey{};
    badKey.kind = InputEvent::KeyEvent;
    badKey.key = static_cast<Key>(200);
    badKey.down = true;
    InputEvent badKind{};
    badKind.kind = static_cast<InputEvent::Kind>(InputEvent::kKinds);
    input.queue(badKey);
    input.queue(badKind);
    EXPECT_FALSE(input.pending());
}
