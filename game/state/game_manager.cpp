/*
 * Makes a fresh state with default values and destroys the previous one, so pointers into the old
 * state become invalid.
 */
#include "game/state/game_manager.hpp"

namespace game {

GameManager& GameManager::StartNew() {
    currentInstance = std::make_unique<GameManager>();
    return *currentInstance;
}

}  // namespace game
