#pragma once

namespace game {

// Whether this device can reach the internet: the platform's judgement (engine/core/connectivity.hpp).

bool IsInternetConnection();

}  // namespace game
