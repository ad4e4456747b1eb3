#pragma once
// The marker a popped top-row bubble leaves on the ceiling in the clear-the-top mode.

#include "engine/core/component.hpp"

namespace game {

class Plume : public engine::ComponentOf<Plume> {
public:
    int posX = 0;  // the grid column it marks
};

}  // namespace game
