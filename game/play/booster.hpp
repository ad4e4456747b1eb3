#pragma once

namespace game {

// The boosters by the number the booster bar and the play-on offer pass to `Power`. The hammer
// has no number: it is picked up by a touch on its button and dragged onto the field.

enum class Booster : int {
    Rainbow = 0,
    AimExtension = 1,
    Fire = 3,
    Row = 4,
    PlayOn = 5,
    Column = 6,
};

}  // namespace game
