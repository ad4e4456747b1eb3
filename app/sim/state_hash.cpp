/*
 * Folds the JSON text of seven parts of a snapshot into one 64-bit hash, and turns such a hash
 * into fixed-width text and back.
 */
#include "app/sim/state_hash.hpp"

#include <charconv>
#include <cstdio>

namespace sim {
namespace {

// FNV-1a: small, and the same everywhere.
std::uint64_t fnv1a(const std::string& text, std::uint64_t hash) {
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

}  // namespace

std::uint64_t StateHash(const nlohmann::json& snapshot, std::uint64_t basis) {
    std::uint64_t hash = basis;
    for (const char* part : {"frame", "global", "game", "controller", "board", "bar", "prefs"}) {
        // A missing part makes at() throw, so it cannot pass unnoticed as an unchanged hash.
        hash = fnv1a(snapshot.at(part).dump(), hash);
    }
    return hash;
}

std::string HashText(std::uint64_t hash) {
    // Two characters of prefix, sixteen digits and the closing null: 19.
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<std::uint64_t> ParseHash(const std::string& text) {
    if (text.size() != 18 || text.rfind("0x", 0) != 0) return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + 2, end, value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so stopping short of
    // the end is a failure too.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace sim
