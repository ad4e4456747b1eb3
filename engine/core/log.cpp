/*
 * Sends developer messages to a replaceable sink or, when none is set, to stderr, and keeps a
 * count of faults with the text of the first. The state sits in function-local statics made on
 * first use, so code running during static initialisation can log too. The prefix is put on stderr
 * lines only; a sink gets the bare text.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
std::string& prefix() {
    static std::string p;
    return p;
}
struct Faults {
    std::size_t count = 0;
    std::string first;
};
Faults& faults() {
    static Faults f;
    return f;
}
}  // namespace

void reportFault(const std::string& text) {
    if (faults().count++ == 0) faults().first = text;
    logMessage(text);
}
std::size_t faultCount() { return faults().count; }
std::string firstFault() { return faults().first; }
void clearFaults() { faults() = {}; }

void logMessage(const std::string& text) {
    if (sink()) {
        sink()(text);
        return;
    }
    if (prefix().empty()) {
        std::fprintf(stderr, "%s\n", text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", prefix().c_str(), text.c_str());
    }
}

// The limit counts input bytes: with maxChars 3, "abcd" gives "abc...", three characters over the
// limit.
std::string quoteShort(std::string_view text, std::size_t maxChars) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < maxChars; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (text.size() > maxChars) out += "...";
    return out;
}

void setLogPrefix(std::string p) { prefix() = std::move(p); }

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace engine
