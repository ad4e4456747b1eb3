/*
 * Answers the game's connectivity question by asking the engine each time.
 */
#include "game/ads/network.hpp"

#include "engine/core/connectivity.hpp"

namespace game {

bool IsInternetConnection() { return engine::isOnline(); }

}  // namespace game
