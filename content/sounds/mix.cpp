#include "content/sounds/dsp.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sounds/wavetable.hpp"

namespace sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Coefficient a of the one-pole lowpass y = a * x + (1 - a) * y for a cutoff frequency.
double onePoleCoefficient(double hz, int rate) { return 1.0 - std::exp(-kTwoPi * hz / rate); }

double peakOf(const Mix& mix) {
    // Left and right in separate running maxima, which lets the two comparisons overlap.
    float peakL = 0.0f, peakR = 0.0f;
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        peakL = std::max(peakL, std::abs(mix.left[i]));
        peakR = std::max(peakR, std::abs(mix.right[i]));
    }
    return std::max(peakL, peakR);
}

std::int16_t quantize(float v, float scale) {
    // Shifted positive, truncation rounds to nearest without a branch on the sign.
    const float s = std::clamp(v * scale, -32767.0f, 32767.0f) + 32768.5f;
    return static_cast<std::int16_t>(static_cast<int>(s) - 32768);
}

PcmClip toClip(const Mix& mix, double gain, bool loop) {
    PcmClip clip;
    clip.sampleRate = mix.rate;
    clip.channels = 2;
    clip.loop = loop;
    clip.samples.resize(mix.frames() * 2);
    const float scale = static_cast<float>(gain * 32767.0);
    auto quantize = [scale](float v) { return sounds::quantize(v, scale); };
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        clip.samples[2 * i] = quantize(mix.left[i]);
        clip.samples[2 * i + 1] = quantize(mix.right[i]);
    }
    return clip;
}

}  // namespace

// Long enough for the repeats to fall 60 dB.
std::size_t EchoLine::tailFrames(const Echo& echo, int rate) {
    const double repeats = std::log(0.001) / std::log(std::clamp(echo.feedback, 0.01, 0.95));
    return framesFor((repeats + 1.0) * std::max(echo.leftDelay, echo.rightDelay), rate);
}

std::size_t framesFor(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * rate));
}

Mix::Mix(int sampleRate, double expectedSeconds) : rate(sampleRate) {
    left.reserve(framesFor(expectedSeconds, rate));
    right.reserve(framesFor(expectedSeconds, rate));
}

Mix Mix::stretch(int sampleRate, std::size_t origin, std::size_t frames) {
    Mix m(sampleRate);
    m.left.resize(frames, 0.0f);
    m.right.resize(frames, 0.0f);
    m.origin = origin;
    m.fixed = true;
    return m;
}

void Mix::restart(std::size_t from, std::size_t count) {
    origin = from;
    left.assign(count, 0.0f);
    right.assign(count, 0.0f);
}

std::size_t Mix::frameAt(double seconds) const { return framesFor(seconds, rate); }

void Mix::ensureFrames(std::size_t count) {
    if (fixed || left.size() >= count) return;
    left.resize(count, 0.0f);
    right.resize(count, 0.0f);
}

void Mix::add(const Mix& other, double gain) {
    ensureFrames(other.frames());
    const float g = static_cast<float>(gain);
    for (std::size_t i = 0; i < other.frames(); ++i) {
        left[i] += g * other.left[i];
        right[i] += g * other.right[i];
    }
}

EchoLine::EchoLine(const Echo& echo, int rate, std::size_t loopFrames)
    : a_(onePoleCoefficient(echo.damping, rate)), b_(1.0 - a_), feedback_(echo.feedback), wet_(echo.wet) {
    auto delayFrames = [&](double seconds) { return std::clamp<std::size_t>(framesFor(seconds, rate), 1, loopFrames); };
    // Each channel keeps one delay's worth of history in a ring; the repeats lose treble through
    // a one-pole lowpass in the feedback path.
    ringL_.resize(delayFrames(echo.leftDelay), 0.0f);
    ringR_.resize(delayFrames(echo.rightDelay), 0.0f);
}

void EchoLine::process(float* left, float* right, std::size_t frames, bool output) {
    // Both channels in one pass, with the filter states in locals, so the two filters overlap.
    const double a = a_, b = b_, feedback = feedback_, wet = wet_;
    float* ringL = ringL_.data();
    float* ringR = ringR_.data();
    const std::size_t sizeL = ringL_.size(), sizeR = ringR_.size();
    std::size_t atL = atL_, atR = atR_;
    double dampedL = dampedL_, dampedR = dampedR_;
    for (std::size_t i = 0; i < frames; ++i) {
        dampedL = a * ringL[atL] + b * dampedL;
        dampedR = a * ringR[atR] + b * dampedR;
        ringL[atL] = static_cast<float>(left[i] + feedback * dampedL);
        ringR[atR] = static_cast<float>(right[i] + feedback * dampedR);
        if (++atL == sizeL) atL = 0;
        if (++atR == sizeR) atR = 0;
        if (output) {
            left[i] = static_cast<float>(left[i] + wet * dampedL);
            right[i] = static_cast<float>(right[i] + wet * dampedR);
        }
    }
    atL_ = atL;
    atR_ = atR;
    dampedL_ = dampedL;
    dampedR_ = dampedR;
}

void applyEcho(Mix& mix, const Echo& echo, bool wrap) {
    const std::size_t dry = mix.frames();
    if (dry == 0) return;
    if (!wrap) mix.ensureFrames(dry + EchoLine::tailFrames(echo, mix.rate));
    const std::size_t frames = mix.frames();
    EchoLine line(echo, mix.rate, frames);
    if (wrap) {
        // Warm-up over the end of the loop, so the repeats that wrap around are in the rings; only
        // the stretch whose repeats are still audible at the seam matters.
        const std::size_t from = frames - std::min(frames, EchoLine::tailFrames(echo, mix.rate));
        line.process(mix.left.data() + from, mix.right.data() + from, frames - from, false);
    }
    line.process(mix.left.data(), mix.right.data(), frames, true);
}

PcmClip finishEffect(Mix mix, double peak, double minSeconds, double maxSeconds) {
    const double loudest = peakOf(mix);
    if (loudest <= 0.0) return toClip(mix, 0.0, false);

    // Cut where the tail has fallen 60 dB below the peak, but never past the length limit.
    const float quiet = static_cast<float>(loudest * 1e-3);
    std::size_t end = mix.frames();
    while (end > 0 && std::abs(mix.left[end - 1]) < quiet && std::abs(mix.right[end - 1]) < quiet) --end;
    end = std::min(mix.frames(), std::min(end + framesFor(0.005, mix.rate), framesFor(maxSeconds, mix.rate)));
    end = std::max(end, framesFor(minSeconds, mix.rate));
    mix.left.resize(end, 0.0f);
    mix.right.resize(end, 0.0f);

    const std::size_t fadeIn = std::min(end / 4, framesFor(0.001, mix.rate));
    const std::size_t fadeOut = std::min(end / 4, framesFor(0.02, mix.rate));
    for (auto* channel : {&mix.left, &mix.right}) {
        auto& x = *channel;
        for (std::size_t i = 0; i < fadeIn; ++i) x[i] *= static_cast<float>(i) / fadeIn;
        for (std::size_t i = 0; i < fadeOut; ++i) {
            const double u = static_cast<double>(i) / fadeOut;
            x[end - 1 - i] *= static_cast<float>(u * u);
        }
    }
    // Removing the mean under a sin^2 window, which is zero at both edges, keeps the edges silent.
    // Over a whole half cycle the window's samples sum to (end - 1) / 2.
    double sumL = 0.0, sumR = 0.0;
    for (std::size_t i = 0; i < end; ++i) {
        sumL += mix.left[i];
        sumR += mix.right[i];
    }
    const double weight = std::max(0.5 * static_cast<double>(end - 1), 1.0);
    const float offsetL = static_cast<float>(sumL / weight), offsetR = static_cast<float>(sumR / weight);
    const Table& sine = tableFor(Wave::Sine);
    const double halfCycle = 0.5 * kPhaseUnit / static_cast<double>(std::max<std::size_t>(end - 1, 1));
    for (std::size_t i = 0; i < end; ++i) {
        const float s = lookup(sine, static_cast<std::uint32_t>(halfCycle * static_cast<double>(i)));
        mix.left[i] -= offsetL * s * s;
        mix.right[i] -= offsetR * s * s;
    }
    const double after = peakOf(mix);
    return toClip(mix, after > 0.0 ? peak / after : 0.0, false);
}

void LoopFinisher::measure(const Mix& stretch) {
    if (!measured_) {
        measured_ = true;
        lowL_ = highL_ = stretch.frames() ? stretch.left[0] : 0.0f;
        lowR_ = highR_ = stretch.frames() ? stretch.right[0] : 0.0f;
    }
    for (std::size_t i = 0; i < stretch.frames(); ++i) {
        sumL_ += stretch.left[i];
        sumR_ += stretch.right[i];
        lowL_ = std::min(lowL_, stretch.left[i]);
        highL_ = std::max(highL_, stretch.left[i]);
        lowR_ = std::min(lowR_, stretch.right[i]);
        highR_ = std::max(highR_, stretch.right[i]);
    }
}

void LoopFinisher::write(const Mix& stretch, double peak, std::vector<std::int16_t>& out) {
    if (!writing_) {
        writing_ = true;
        const double frames = static_cast<double>(std::max<std::size_t>(frames_, 1));
        meanL_ = static_cast<float>(sumL_ / frames);
        meanR_ = static_cast<float>(sumR_ / frames);
        // Taking the mean away moves every frame alike, so the loudest frames after it are the
        // highest and the lowest before it.
        const float peakL = std::max({0.0f, std::abs(highL_ - meanL_), std::abs(lowL_ - meanL_)});
        const float peakR = std::max({0.0f, std::abs(highR_ - meanR_), std::abs(lowR_ - meanR_)});
        const double loudest = std::max(peakL, peakR);
        scale_ = static_cast<float>((loudest > 0.0 ? peak / loudest : 0.0) * 32767.0);
    }
    out.resize(2 * stretch.frames());
    for (std::size_t i = 0; i < stretch.frames(); ++i) {
        out[2 * i] = quantize(stretch.left[i] - meanL_, scale_);
        out[2 * i + 1] = quantize(stretch.right[i] - meanR_, scale_);
    }
}

}  // namespace sounds
