#pragma once
// The driver's steps that play the game scene: pointer and key input, aimed shots, and the
// conditions `until` waits for. Faults of the scenario throw ScenarioError.

#include <functional>
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class World;
}

namespace sim {

// Pointer events at a world point, queued for the next frame.
void PointerDown(engine::World& world, engine::Vec2 point);
void PointerMove(engine::World& world, engine::Vec2 point);
void PointerUp(engine::World& world, engine::Vec2 point);
// Down, one frame, up (the release is seen by the frame after).
void Tap(engine::World& world, engine::Vec2 point);
// Where a press aims a shot at `degrees` from LoadedPosition: the first point of that ray in
// the aiming area.
engine::Vec2 AimPoint(float degrees);
// A press in the aiming area on the ray from LoadedPosition at `degrees`, one frame, the
// release and the frame that sees it: afterwards the shot is in flight, or was refused.
void Shoot(engine::World& world, float degrees);
// The window gaining (true) or losing (false) the focus, seen by the next frame.
void Focus(engine::World& world, bool focused);

// Up to `shots` shots at random angles, each fired as soon as one can be, until the game has
// ended. False when `maxFrames` frames in a row passed with neither a shot possible nor the
// game ended.
bool PlayRandomShots(engine::World& world, int shots, int maxFrames);
// A key by name ("back", "left", "right", "up", "down", "space", "enter", "tab", "s", "p",
// "1" to "5", "f11") or a pad button ("a", "b", "x", "y", "start", "left", "right", "up",
// "down"): pressed for `frames` frames, released, and the frame that sees the release.
void Key(engine::World& world, const std::string& name, int frames = 1);
void Pad(engine::World& world, const std::string& name, int frames = 1);
// The pad's stick held at `x` (-1 left to 1 right) for `frames` frames, then let go (seen by
// the next frame).
void Stick(engine::World& world, float x, int frames);

// What an `until` step waits for: "scene:NAME" (that scene is active), "visible:NAME" (an
// object of that name is active), "playing" (a shot can be fired now), "settled" (nothing
// flies, pops, falls or moves on the board), "ended" (the game has ended), "popup" (the win,
// lose or play-on popup is showing). Null for any other text.
std::function<bool(engine::World&)> UntilCondition(const std::string& text);

}  // namespace sim
