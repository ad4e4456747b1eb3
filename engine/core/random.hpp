#pragma once
// The one random source of a world: PCG32 (XSH RR), so a seed gives the same game on every
// machine and compiler. Integer ranges exclude the upper bound, float ranges include it.

#include <cstdint>
#include <span>
#include <stdexcept>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint32_t nextU32();
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    float value();

    template <class T>
    const T& pick(std::span<const T> items) {
        if (items.empty()) throw std::out_of_range("pick from an empty list");
        return items[static_cast<std::size_t>(range(0, static_cast<int>(items.size())))];
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
