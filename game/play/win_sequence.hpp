#pragma once
// The win sequence's part of a game: the win popup's level caption and the coins the win paid.
// The sequence itself is in endings.cpp; its bonus shots are the game's
// (`BubbleGame::listShootUp`), as each bubble takes itself off when it reaches a slot.

#include "engine/core/handle.hpp"

namespace engine {
class TextLabel;
}

namespace game {

struct WinSequenceState {
    engine::Ref<engine::TextLabel> txt_levelPopWin;
    int money = 0;  // the coins of the stars won
};

}  // namespace game
