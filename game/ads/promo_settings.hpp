#pragma once
// Where the cross-promotion catalogue and the more-apps document come from, and the game's
// own product id in the catalogue. Set once at start-up from the settings file and the command
// line; empty addresses (the default, and always in the driver and the tests unless a test
// sets one) mean nothing is requested and nothing is promoted.

#include <string>

namespace game {

struct PromoSettings {
    static inline std::string catalogueUrl;
    static inline std::string moreAppsUrl;
    static inline int appId = 1;
};

}  // namespace game
