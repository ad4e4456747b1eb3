#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Fits a group of interface pieces (a bar at the top or bottom of the field, a popup, a menu)
// to the screen's width, once, as the scene is built: the group is scaled evenly by how much
// wider or narrower than 3:5 the screen is, about the line y = anchorY, so that a bar stays on
// its edge. A group that must only ever shrink (the top bar that the field hangs under) keeps
// its size on wider screens. Returns the scale applied.

float FitFrame(engine::GameObject& group, float anchorY, bool growOnWide);

}  // namespace game
