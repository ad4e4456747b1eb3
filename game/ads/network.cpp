#include "game/ads/network.hpp"

#include "engine/core/connectivity.hpp"

bool IsInternetConnection() { return engine::isOnline(); }
