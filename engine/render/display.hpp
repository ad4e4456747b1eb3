#pragma once
// What the game asks of the screen it is shown on. The game sets these; the platform applies
// them between frames (a headless run has nothing to apply them to).

namespace engine {

class World;

class Display {
public:
    explicit Display(World&) {}

    bool fullscreen = false;
    // Draw the marks that tell colours apart without seeing them.
    bool colourMarks = true;
};

}  // namespace engine
