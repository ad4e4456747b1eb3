#pragma once
// Opens the pause popup when the player looks away during play (another window in front, or
// another app on a phone), so the clock and the field wait for them. A minimised window
// simply stops getting frames.

#include "engine/core/component.hpp"

namespace game {

class PauseOnFocusLoss : public engine::ComponentOf<PauseOnFocusLoss> {
public:
    void update() override;
};

}  // namespace game
