#pragma once
// Whether the device can reach the internet, as the platform layer judges it. Until a platform
// sets its check (the headless driver and the tests do not), the answer is "online", the same
// on every machine, so that a run never depends on the network of the machine it runs on.

#include <functional>

namespace engine {

bool isOnline();
// nullptr goes back to the fixed answer.
void setOnlineCheck(std::function<bool()> check);

}  // namespace engine
