#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, float ceiling, double lookAheadSeconds, double releaseSeconds)
    : ceiling_(ceiling),
      lookAhead_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(lookAheadSeconds * sampleRate)))),
      attackStep_(1.0f / static_cast<float>(lookAhead_)),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (std::max(releaseSeconds, 1e-3) * sampleRate)))),
      delay_(2 * lookAhead_, 0.0f),
      needs_(lookAhead_ + 1) {}

void Limiter::process(float* stereo, std::size_t frames) {
    const std::size_t ring = lookAhead_ + 1;
    for (std::size_t i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * i;
        const float peak = std::max(std::abs(frame[0]), std::abs(frame[1]));
        const Need need{in_, peak > ceiling_ ? ceiling_ / peak : 1.0f};

        // The frame that now leaves the delay line is in_ - lookAhead_; older needs are met.
        const std::uint64_t leaving = in_ >= lookAhead_ ? in_ - lookAhead_ : 0;
        while (count_ > 0 && needs_[front_].frame < leaving) {
            front_ = (front_ + 1) % ring;
            --count_;
        }
        // Needs no lower than the new one will never be the window's minimum again.
        while (count_ > 0 && needs_[(front_ + count_ - 1) % ring].gain >= need.gain) --count_;
        needs_[(front_ + count_) % ring] = need;
        ++count_;
        const float lowest = needs_[front_].gain;

        // Falling by at most one step a frame still meets every need in time: a need enters
        // lookAhead_ frames before its frame is played, and the gain never needs to fall by
        // more than 1.
        if (gain_ > lowest) {
            gain_ = std::max(lowest, gain_ - attackStep_);
        } else {
            gain_ += (lowest - gain_) * release_;
        }

        float* slot = delay_.data() + 2 * (in_ % lookAhead_);
        const float outL = slot[0], outR = slot[1];
        slot[0] = frame[0];
        slot[1] = frame[1];
        // The clamp only catches rounding: the gain already keeps the peak under the ceiling.
        frame[0] = std::clamp(outL * gain_, -ceiling_, ceiling_);
        frame[1] = std::clamp(outR * gain_, -ceiling_, ceiling_);
        ++in_;
    }
}

}  // namespace engine
