/*
 * Steps a 64-bit state to draw 32-bit numbers and maps them to integer and float ranges. Every
 * draw moves the shared state, so results depend on the order of calls.
 */
#include "engine/core/random.hpp"

namespace engine {

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    // The increment has to be odd for the state to pass through all 2^64 values.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    // For span 10 the limit is 2^32 % 10 = 6: draws 0 to 5 are repeated.
    std::uint32_t r = nextU32();
    while (r < limit) r = nextU32();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
}

float Random::value() {
    return static_cast<float>(static_cast<double>(nextU32()) / 4294967295.0);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
