#pragma once
// One level button of the map: its number, stars and mission, and the button's own touch
// area. Children by position: 0 the face, 1 the decoration (the number sits in it), 2 to 4
// the first to third star slot. Pressing shrinks it; a release that is no drag of the map opens
// the level popup.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {
class TextLabel;
}

namespace game {

class Map : public engine::ComponentOf<Map, engine::Widget> {
public:
    int level = 0;
    int star = 0;
    int mission = 0;
    int target = 0;
    engine::Ref<engine::TextLabel> txtLevel;

    void SetText();
    void Unlock();
    void Lock();
    // Fills the level popup with this level and opens it.
    void SetInfoTarget();
    bool locked() const { return !interactable; }

    void press() override;
    void release(bool inside) override;
};

}  // namespace game
