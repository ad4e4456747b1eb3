/*
 * Finds the current game as a BoardGame and passes a bubble's requests on to the board, doing
 * nothing while no board is set.
 */
#include "game/board/board_game.hpp"

#include "game/board/i_bubble_board.hpp"

namespace game {

// Null when there is no current game or it is not a BoardGame, so callers must check.
BoardGame* BoardGame::Current() { return dynamic_cast<BoardGame*>(BubbleGame::current.get()); }

void BoardGame::DelayBoardMoving(float seconds) {
    if (_board) _board->DelayMoving(seconds);
}

void BoardGame::RecheckBoard() {
    if (_board) _board->isNeedUpdateBoard(true);
}

engine::GameObject* BoardGame::BoardObject() const { return _board ? _board->gameObject() : nullptr; }

}  // namespace game
