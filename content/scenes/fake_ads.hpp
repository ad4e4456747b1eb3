#pragma once
// The desktop's developer stand-in for the ad networks: its cards, and the bridge that shows
// them. The app hands this to `AndroidAgent::bridgeFactory` when asked for fake ads.

#include <memory>
#include <string>

#include "engine/core/ad_bridge.hpp"

namespace content {

std::unique_ptr<engine::AdBridge> MakeFakeAdBridge(engine::World& world, const std::string& className);

}  // namespace content
