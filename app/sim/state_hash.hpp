#pragma once
// The hash of the state of play: what the determinism check pins and what a recorded game
// must end in when it is played again. The presentation (labels, sounds) is left out; it
// changes more often than the rules do.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

inline constexpr std::uint64_t kHashBasis = 0xcbf29ce484222325ULL;

// Over the parts "frame", "global", "game", "controller", "board", "bar" and "prefs" of a
// snapshot, in that order, continuing from `basis` (so several runs chain into one hash).
std::uint64_t StateHash(const nlohmann::json& snapshot, std::uint64_t basis = kHashBasis);

// "0x" and sixteen hex digits, as recordings and snapshots write it.
std::string HashText(std::uint64_t hash);
std::optional<std::uint64_t> ParseHash(const std::string& text);

}  // namespace sim
