#pragma once
// Turns SDL events into the engine's queued input: the mouse as the pointer, fingers as
// touches, Escape and the Android back key as Back, the keys play uses, game controllers
// (opened as they are plugged in) as the pad, the window's keyboard focus as the game's focus. Engine screen positions are output pixels
// with the origin at the bottom left; SDL's mouse reports window points from the top left.

#include <SDL.h>

#include <map>

#include "engine/input/input.hpp"

namespace platform {

// How window points map to output pixels (they differ on high-density screens).
struct PointerSpace {
    int windowWidth = 1, windowHeight = 1;
    int outputWidth = 1, outputHeight = 1;

    static PointerSpace of(SDL_Window* window, SDL_Renderer* renderer);
    engine::Vec2 fromWindow(float x, float y) const;
    engine::Vec2 fromNormalized(float x, float y) const;
};

class InputTranslator {
public:
    enum class Action { None, Quit, ToggleFullscreen };

    // Queues what the event means for the game and says what the window should do about it.
    Action handle(const SDL_Event& event, engine::Input& input, const PointerSpace& space);

    // Controllers are opened on their device events, which SDL also sends for the ones
    // plugged in before it looked.
    ~InputTranslator();

private:
    int fingerFor(SDL_FingerID id, bool claim);
    void handlePad(const SDL_Event& e, engine::Input& input);

    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_FingerID, int> fingers_;  // SDL's ids are large; the game sees small ones
};

}  // namespace platform
