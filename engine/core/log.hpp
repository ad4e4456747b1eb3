#pragma once
// Developer-facing messages. The game itself never reports to the player; the engine, the
// tools and the driver write here, which goes to stderr unless a test captures it.

#include <functional>
#include <string>

namespace engine {

void logMessage(const std::string& text);
// Replaces the sink (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
