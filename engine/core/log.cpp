#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void logMessage(const std::string& text) {
    if (sink()) {
        sink()(text);
        return;
    }
    std::fprintf(stderr, "hexdrop: %s\n", text.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace engine
