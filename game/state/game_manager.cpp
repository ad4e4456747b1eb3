#include "game/state/game_manager.hpp"

GameManager& GameManager::StartNew() {
    currentInstance = std::make_unique<GameManager>();
    return *currentInstance;
}
