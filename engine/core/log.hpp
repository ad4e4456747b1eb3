#pragma once
// Developer-facing messages. The game itself never reports to the player; the engine, the
// tools and the driver write here, which goes to stderr unless a test captures it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

void logMessage(const std::string& text);
// What stderr lines start with, followed by ": " (the program's name); none until set.
void setLogPrefix(std::string prefix);

// A fault caught so that the frame could go on (an exception out of a component, a routine, a
// callback): logged like any message, and counted, so that the driver and the tests fail a run
// that hit one instead of passing over a log line nobody reads.
void reportFault(const std::string& text);
std::size_t faultCount();
std::string firstFault();  // empty when there was none
void clearFaults();

// Outside text (a command-line value, bytes of a file) as it may appear in a message: at most
// `maxChars` characters, each byte outside printable ASCII shown as '?', "..." when cut.
std::string quoteShort(std::string_view text, std::size_t maxChars = 24);
// Replaces the sink (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
