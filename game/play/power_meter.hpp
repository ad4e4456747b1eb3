#pragma once

namespace game {

// The power meter's part of a game: what pops have fed it and not yet filled in, and whether
// the fill runs. The meter's picture is the game's (`BubbleGame::imaSkillOn`), as a power shot
// and a miss empty it from the board. The controller's meter (power_meter.cpp) runs it.

struct PowerMeterState {
    float bubbleDrop = 0;  // fed, not yet shown
    bool checkRunDrop = false;  // the fill routine runs
};

}  // namespace game
