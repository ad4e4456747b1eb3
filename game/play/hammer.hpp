#pragma once
// The hammer's part of a game: its button's touch region, the hammer while it is dragged,
// the bubble under it and whether that bubble may be broken. The controller's hammer
// (hammer.cpp) runs it.

#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
}

namespace game {

class Bubble;

struct HammerState {
    engine::Ref<engine::Collider2D> pencilCol;  // the hammer button's touch region
    float delayPencil = 0;  // after a blow, the launcher's colours wait this long, and 0.1 s more

    bool _usingPencil = false;  // a hammer is being dragged
    engine::ObjectRef pencil;   // the dragged hammer
    engine::Ref<Bubble> pencilBubble;
    bool isMeet = false;  // the bubble under the hammer can be broken
};

}  // namespace game
