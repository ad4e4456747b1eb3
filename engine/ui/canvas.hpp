#pragma once
// A UI canvas: the root that screen interface hangs under. An overlay canvas draws over the
// scene in screen space; the others follow a camera or sit in the world. The drawing itself is
// the renderables' (z and sorting order); the mode tells code that looks for a canvas which one
// is meant for screen popups.

#include "engine/core/component.hpp"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
};

}  // namespace engine
