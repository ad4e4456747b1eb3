/*
 * Builds single-cycle wave tables by summing sine harmonics and scaling each table to a peak of 1.
 * tableFor() builds all four on its first call and hands out references that stay valid for the
 * rest of the run.
 */
#include "content/sounds/wavetable.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Additive, band-limited shapes: the harmonic counts keep notes up to about 2 kHz free of
// aliasing, and the Lanczos factor rounds the corners of square and saw so they sound soft.
Table buildTable(Wave wave) {
    std::array<double, kTableSize> raw{};
    auto addHarmonics = [&](int count, bool oddOnly, auto amplitude) {
        for (int n = 1; n <= count; ++n) {
            if (oddOnly && n % 2 == 0) continue;
            const double a = amplitude(n);
            for (int i = 0; i < kTableSize; ++i) raw[i] += a * std::sin(kTwoPi * n * i / kTableSize);
        }
    };
    // Weakens the higher harmonics to damp ringing at the edges. Dividing by count + 1 keeps the
    // last one above zero: n = 9 of 9 gives about 0.11.
    auto lanczos = [](int n, int count) {
        const double x = std::numbers::pi * n / (count + 1);
        return std::sin(x) / x;
    };
    switch (wave) {
        case Wave::Triangle:
            // Signs alternate over the odd harmonics: 1, -1/9, 1/25 and so on.
            addHarmonics(11, true, [](int n) { return (((n - 1) / 2) % 2 ? -1.0 : 1.0) / (n * n); });
            break;
        case Wave::SoftSquare:
            addHarmonics(9, true, [&](int n) { return lanczos(n, 9) / n; });
            break;
        case Wave::Saw:
            addHarmonics(12, false, [&](int n) { return (n % 2 ? 1.0 : -1.0) * lanczos(n, 12) / n; });
            break;
        case Wave::Sine:
        case Wave::Noise:
            addHarmonics(1, false, [](int) { return 1.0; });
            break;
    }
    double peak = 0.0;
    for (double v : raw) peak = std::max(peak, std::abs(v));
    Table table{};
    for (int i = 0; i < kTableSize; ++i) table[i] = static_cast<float>(raw[i] / peak);
    // lookup() reads entry i + 1 even for the last i, so the guard repeats the start of the cycle.
    table[kTableSize] = table[0];
    return table;
}

}  // namespace

const Table& tableFor(Wave wave) {
    static const std::array<Table, 4> tables = {buildTable(Wave::Sine), buildTable(Wave::Triangle),
                                                buildTable(Wave::SoftSquare), buildTable(Wave::Saw)};
    switch (wave) {
        case Wave::Triangle: return tables[1];
        case Wave::SoftSquare: return tables[2];
        case Wave::Saw: return tables[3];
        case Wave::Sine:
        case Wave::Noise: break;
    }
    return tables[0];
}

}  // namespace sounds
