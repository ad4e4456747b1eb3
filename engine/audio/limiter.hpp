#pragma once
// A look-ahead peak limiter for the final stereo mix: no sample leaves it above the ceiling,
// however many sounds pile up. It sees each peak a short moment before playing it and lowers
// the gain along a ramp in time, so a loud moment gets quieter instead of square-topped, and
// lets the gain come back slowly afterwards. The output lags the input by the look-ahead.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Limiter {
public:
    Limiter(int sampleRate, float ceiling, double lookAheadSeconds, double releaseSeconds);

    // In place; `stereo` holds `frames` interleaved left/right pairs. Allocates nothing.
    void process(float* stereo, std::size_t frames);

    float ceiling() const { return ceiling_; }
    float gain() const { return gain_; }
    std::size_t latencyFrames() const { return lookAhead_; }

private:
    struct Need {
        std::uint64_t frame;
        float gain;  // the most this frame may be played at
    };

    float ceiling_;
    std::size_t lookAhead_;
    float attackStep_;  // enough to reach any gain within the look-ahead
    float release_;
    float gain_ = 1;
    std::uint64_t in_ = 0;  // frames taken in so far
    std::vector<float> delay_;  // lookAhead_ stereo frames
    // The lowest need over the frames waiting in the delay line, as a ring of needs that
    // rise from front to back (a sliding-window minimum).
    std::vector<Need> needs_;
    std::size_t front_ = 0, count_ = 0;
};

}  // namespace engine
