#pragma once
// Single-cycle wave tables and the fixed-point phase the oscillators read them with.

#include <array>
#include <cstdint>

#include "content/sounds/dsp.hpp"

namespace sounds {

constexpr int kTableBits = 11;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kFractionBits = 32 - kTableBits;
// Oscillator phases are 32-bit fixed point: one cycle is 2^32, so wrapping is free.
constexpr double kPhaseUnit = 4294967296.0;

using Table = std::array<float, kTableSize + 1>;  // one guard entry for interpolation

// Noise has no table; it reads as the sine.
const Table& tableFor(Wave wave);

inline float lookup(const Table& table, std::uint32_t phase) {
    const std::uint32_t i = phase >> kFractionBits;
    const float frac = static_cast<float>(phase & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
    return table[i] + frac * (table[i + 1] - table[i]);
}

// Cycles (any sign, any size) to a phase offset; the conversion wraps modulo one cycle.
inline std::uint32_t phaseOffset(double cycles) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(cycles * kPhaseUnit));
}

}  // namespace sounds
