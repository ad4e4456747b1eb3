/*
 * Renders synthesized voices into stereo float mixes and turns a finished mix into a 16-bit clip.
 * play() sums one voice at a time into a Mix, growing it when the voice runs past the end, so
 * voices can be added in any order. applyEcho, foldLoop and repeatLoop then rework the whole
 * buffer in place, and finishEffect or finishLoop removes DC, scales to the wanted peak and
 * quantizes. The wrapping echo takes the current length of the mix as the loop length, so a loop
 * has to be folded to its final length before its echo is added. The wave tables are built once
 * and shared by all voices, while oscillator, filter and envelope state lives only for one play()
 * call.
 */
#include "content/sounds/dsp.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kTableBits = 11;
constexpr int kTableSize = 1 << kTableBits;
// The top 11 bits of a phase pick the table entry and the other 21 are the position between two
// entries. Changing kTableBits moves both together.
constexpr int kFractionBits = 32 - kTableBits;
// Oscillator phases are 32-bit fixed point: one cycle is 2^32, so wrapping is free.
constexpr double kPhaseUnit = 4294967296.0;
// Filters retune every few frames while their cutoff glides; per-frame tan() would dominate.
constexpr int kRetuneFrames = 16;

using Table = std::array<float, kTableSize + 1>;  // one guard entry for interpolation

// Additive, band-limited shapes: the harmonic counts keep notes up to about 2 kHz free of
// aliasing, and the Lanczos factor rounds the corners of square and saw so they sound soft.
Table buildTable(Wave wave) {
    // Harmonics are summed in double and narrowed to float only after scaling, so rounding does
    // not pile up over the passes.
    std::array<double, kTableSize> raw{};
    auto addHarmonics = [&](int count, bool oddOnly, auto amplitude) {
        for (int n = 1; n <= count; ++n) {
            if (oddOnly && n % 2 == 0) continue;
            const double a = amplitude(n);
            for (int i = 0; i < kTableSize; ++i) raw[i] += a * std::sin(kTwoPi * n * i / kTableSize);
        }
    };
    // The factor falls from near 1 toward 0, which it would reach at n = count + 1. With count 9,
    // the fifth harmonic has x = pi / 2 and keeps 0.64 of its 1/5 amplitude. n starts at 1, so x
    // is never zero.
    auto lanczos = [](int n, int count) {
        const double x = std::numbers::pi * n / (count + 1);
        return std::sin(x) / x;
    };
    switch (wave) {
        case Wave::Triangle:
            // Odd harmonics with alternating sign and 1/n^2 amplitude: 1, -1/9, 1/25 and so on.
            // Without the sign changes the sum would have the same spectrum but not the triangle's
            // outline.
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
    // Scaling by the measured peak gives each shape a largest magnitude of 1, so a voice's gain
    // means the same peak for each wave. Each case adds a fundamental, so the divisor is not zero.
    double peak = 0.0;
    for (double v : raw) peak = std::max(peak, std::abs(v));
    Table table{};
    for (int i = 0; i < kTableSize; ++i) table[i] = static_cast<float>(raw[i] / peak);
    // The guard repeats entry 0, so interpolating from the last entry runs smoothly into the next
    // cycle and lookup needs no index wrap.
    table[kTableSize] = table[0];
    return table;
}

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference. The indices below must match the order of this initializer. Noise gets the sine table
// merely as a valid reference; play() does not read it for noisy voices.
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

// Linear interpolation between neighbouring entries. Phase 2^30, a quarter cycle, gives index 512
// and fraction 0. The index cannot exceed 2047, so i + 1 reaches the guard entry at most.
float lookup(const Table& table, std::uint32_t phase) {
    const std::uint32_t i = phase >> kFractionBits;
    const float frac = static_cast<float>(phase & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
    return table[i] + frac * (table[i + 1] - table[i]);
}

// Cycles (any sign, any size) to a phase offset; the conversion wraps modulo one cycle.
std::uint32_t phaseOffset(double cycles) {
    // The step through a signed 64-bit integer is needed because converting a negative double
    // straight to unsigned is undefined. For example, -0.25 cycles becomes -2^30, which wraps to 3
    // * 2^30, three quarters of a cycle.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(cycles * kPhaseUnit));
}

std::size_t framesFor(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * rate));
}

// Walks a Curve frame by frame with one multiply per frame.
class CurveCursor {
public:
    // Keeps a reference to the curve's points, so the curve must outlive the cursor, and it must
    // hold at least one point. Until the first point's frame is reached, mul_ stays 1 and the
    // first value holds.
    CurveCursor(const Curve& curve, int rate) : points_(curve.points()), rate_(rate) {
        value_ = clampPositive(points_.front().second);
        boundary_ = frameOf(points_.front().first);
        enter();
    }
    double value() const { return value_; }
    bool gliding() const { return mul_ != 1.0; }
    bool constant() const { return points_.size() == 1; }
    // Must be called once per frame, since the position is known only by counting calls.
    void next() {
        value_ *= mul_;
        ++frame_;
        enter();
    }

private:
    // The floor keeps values above zero, because an exponential glide needs a finite, positive
    // ratio between its two ends.
    static double clampPositive(double v) { return std::max(v, 1e-3); }
    std::size_t frameOf(double seconds) const {
        return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * rate_));
    }
    // Starts the segment that begins at the current frame. The value is set from the point itself,
    // so rounding gathered by the repeated multiplications ends at each breakpoint. It loops
    // because several points can fall on one frame: the last of them wins, which makes two points
    // at the same time a jump.
    void enter() {
        while (frame_ >= boundary_) {
            if (next_ >= points_.size()) {
                mul_ = 1.0;
                boundary_ = std::numeric_limits<std::size_t>::max();
                return;
            }
            value_ = clampPositive(points_[next_].second);
            mul_ = 1.0;
            boundary_ = std::numeric_limits<std::size_t>::max();
            if (next_ + 1 < points_.size()) {
                const std::size_t end = frameOf(points_[next_ + 1].first);
                const std::size_t begin = frameOf(points_[next_].first);
                if (end > begin) {
                    const double target = clampPositive(points_[next_ + 1].second);
                    // The per-frame factor is the n-th root of the whole ratio. From 400 to 100 in
                    // 2 frames it is 0.25^(1/2) = 0.5, giving 400, 200, 100.
                    mul_ = std::pow(target / value_, 1.0 / static_cast<double>(end - begin));
                }
                boundary_ = end;
            }
            ++next_;
        }
    }

    const std::vector<std::pair<double, double>>& points_;
    int rate_;
    double value_ = 0.0;
    double mul_ = 1.0;
    std::size_t frame_ = 0;
    std::size_t boundary_ = 0;
    std::size_t next_ = 0;
};

// Fills an Envelope block by block. Each stage is a closed form of the frame index, so the
// loops carry no dependency from one frame to the next.
template <std::size_t kBlock>
class EnvelopeCursor {
public:
    // Attack and release last at least one frame, so their reciprocals are finite. The gate may be
    // zero frames; releaseFrom_ then stays 0 and the voice is silent throughout.
    EnvelopeCursor(const Envelope& env, double gateSeconds, int rate)
        : sustain_(env.sustain),
          gate_(framesFor(gateSeconds, rate)),
          attack_(std::max<std::size_t>(1, framesFor(env.attack, rate))),
          release_(std::max<std::size_t>(1, framesFor(env.release, rate))),
          perAttackFrame_(1.0 / static_cast<double>(attack_)),
          perReleaseFrame_(1.0 / static_cast<double>(release_)) {
        // After `decay` seconds the part above sustain has shrunk to 1/e. With a decay of zero the
        // factor is 0, so the level is full for the first frame after the attack and at sustain
        // from the next one.
        const double decayMul = env.decay > 0.0 ? std::exp(-1.0 / (env.decay * rate)) : 0.0;
        powers_[0] = 1.0;
        for (std::size_t i = 1; i <= kBlock; ++i) powers_[i] = powers_[i - 1] * decayMul;
        // The release starts from the level of the last gated frame, so a gate that ends during
        // the attack or decay fades from where it was instead of jumping.
        if (gate_ > 0) releaseFrom_ = levelInGate(gate_ - 1, decayMul);
    }
    std::size_t frames() const { return gate_ + release_; }

    // Levels of frames [first, first + count), count <= kBlock; blocks come in order.
    void fill(std::size_t first, std::size_t count, float* out) {
        const std::size_t end = first + count;
        std::size_t f = first;
        // The ramp starts at 0 and stops early if the gate is shorter than the attack. A stage
        // that has no frames in this block is skipped by its loop condition.
        for (; f < std::min(end, std::min(attack_, gate_)); ++f) {
            out[f - first] = static_cast<float>(static_cast<double>(f) * perAttackFrame_);
        }
        const std::size_t decayEnd = std::min(end, gate_);
        if (f < decayEnd) {
            const std::size_t from = f;
            for (; f < decayEnd; ++f) {
                out[f - first] = static_cast<float>(sustain_ + (1.0 - sustain_) * decay_ * powers_[f - from]);
            }
            // Carries the decay over to the next block, which is why blocks must come in order and
            // none may be repeated. A block of kBlock decaying frames uses powers_[kBlock], hence
            // the extra array entry.
            decay_ *= powers_[decayEnd - from];
        }
        for (; f < end; ++f) {
            // The squared ramp flattens out toward the end. With a release of 4 frames the factors
            // are 1, 0.5625, 0.25 and 0.0625.
            const double u = 1.0 - static_cast<double>(f - gate_) * perReleaseFrame_;
            out[f - first] = static_cast<float>(releaseFrom_ * u * u);
        }
    }

private:
    // Closed form of the same attack and decay that fill() produces, needed up front because the
    // release level must be known before the blocks reach it.
    double levelInGate(std::size_t frame, double decayMul) const {
        if (frame < attack_) return static_cast<double>(frame) / attack_;
        return sustain_ + (1.0 - sustain_) * std::pow(decayMul, static_cast<double>(frame - attack_));
    }

    double sustain_;
    std::size_t gate_, attack_, release_;
    double perAttackFrame_, perReleaseFrame_;
    std::array<double, kBlock + 1> powers_{};  // decay factor raised to 0..kBlock
    double decay_ = 1.0;                       // decay level at the next decaying frame
    double releaseFrom_ = 0.0;
};

// Trapezoidal state-variable filter: stable while its cutoff moves, which the sweeps need.
class Svf {
public:
    // Changes only the coefficients and leaves the two integrator states alone, so retuning in
    // mid-sound does not restart the filter. It has to run before the first process() call.
    void tune(double hz, double q, int rate) {
        // The tangent grows without bound at half the sample rate, so the cutoff stops at 0.45 of
        // it.
        const double fc = std::clamp(hz, 10.0, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * fc / rate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // One step yields band (v1) and low (v2) outputs together, and the highpass is what is left of
    // the input after both. The states advance the same way whichever mode is returned.
    double process(double x, Filter mode) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode) {
            case Filter::Lowpass: return v2;
            case Filter::Highpass: return x - k_ * v1 - v2;
            case Filter::Bandpass: return k_ * v1;  // unity gain at the centre
            case Filter::Off: break;
        }
        return x;
    }

private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

class OnePoleLowpass {
public:
    // a_ and b_ add up to 1, so a constant input settles at its own level. b_ is computed from a_,
    // so a_ must stay declared first.
    OnePoleLowpass(double hz, int rate) : a_(1.0 - std::exp(-kTwoPi * hz / rate)), b_(1.0 - a_) {}
    // Written so only one multiply and one add sit on the frame-to-frame path.
    double process(double x) { return y_ = a_ * x + b_ * y_; }

private:
    double a_, b_;
    double y_ = 0.0;
};


double peakOf(const Mix& mix) {
    // Left and right in separate running maxima, which lets the two comparisons overlap.
    float peakL = 0.0f, peakR = 0.0f;
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        peakL = std::max(peakL, std::abs(mix.left[i]));
        peakR = std::max(peakR, std::abs(mix.right[i]));
    }
    return std::max(peakL, peakR);
}

// Interleaves left and right and limits samples to +/-32767, so -32768 does not occur and a gain
// that is too high clips instead of wrapping around.
PcmClip toClip(const Mix& mix, double gain, bool loop) {
    PcmClip clip;
    clip.sampleRate = mix.rate;
    clip.channels = 2;
    clip.loop = loop;
    clip.samples.resize(mix.frames() * 2);
    const float scale = static_cast<float>(gain * 32767.0);
    auto quantize = [scale](float v) {
        // Shifted positive, truncation rounds to nearest without a branch on the sign.
        const float s = std::clamp(v * scale, -32767.0f, 32767.0f) + 32768.5f;
        return static_cast<std::int16_t>(static_cast<int>(s) - 32768);
    };
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        clip.samples[2 * i] = quantize(mix.left[i]);
        clip.samples[2 * i + 1] = quantize(mix.right[i]);
    }
    return clip;
}

// Long enough for the repeats to fall 60 dB.
std::size_t echoTailFrames(const Echo& echo, int rate) {
    // A feedback of 0.35 needs about 6.6 repeats; one more is added because the first repeat has
    // not been through the feedback yet. With a longest delay of 0.31 s the tail is about 2.35 s.
    // The clamp keeps the logarithm finite and nonzero, and affects only this length, not the
    // feedback that is heard.
    const double repeats = std::log(0.001) / std::log(std::clamp(echo.feedback, 0.01, 0.95));
    return framesFor((repeats + 1.0) * std::max(echo.leftDelay, echo.rightDelay), rate);
}

}  // namespace

double midiHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

// Only capacity is reserved; the mix still starts with zero frames.
Mix::Mix(int sampleRate, double expectedSeconds) : rate(sampleRate) {
    left.reserve(framesFor(expectedSeconds, rate));
    right.reserve(framesFor(expectedSeconds, rate));
}

std::size_t Mix::frameAt(double seconds) const { return framesFor(seconds, rate); }

// Grows but never shrinks, and fills the new frames with silence. Both channels must have equal
// length, as only the left one is checked. Growth can move the buffers, so sample pointers must be
// taken afterwards.
void Mix::ensureFrames(std::size_t count) {
    if (left.size() >= count) return;
    left.resize(count, 0.0f);
    right.resize(count, 0.0f);
}

// Lines up both mixes at frame 0 and does not resample, so their rates must match.
void Mix::add(const Mix& other, double gain) {
    ensureFrames(other.frames());
    const float g = static_cast<float>(gain);
    for (std::size_t i = 0; i < other.frames(); ++i) {
        left[i] += g * other.left[i];
        right[i] += g * other.right[i];
    }
}

void play(Mix& mix, double atSeconds, const Voice& voice) {
    const int rate = mix.rate;
    const std::size_t start = mix.frameAt(atSeconds);
    // Each stage runs over a short block, which keeps the inner loops small and fast.
    constexpr std::size_t kBlock = 256;
    EnvelopeCursor<kBlock> envelope(voice.env, voice.length, rate);
    const std::size_t total = envelope.frames();
    // All the room is made before the block loop, which lets the loop write through raw pointers.
    mix.ensureFrames(start + total);

    const Table& table = tableFor(voice.wave);
    const Table& sine = tableFor(Wave::Sine);
    const bool noisy = voice.wave == Wave::Noise;
    Rng noise(voice.seed);
    CurveCursor pitch(voice.pitch, rate);
    CurveCursor cutoff(voice.cutoff, rate);
    Svf filter;
    if (voice.filter != Filter::Off) filter.tune(cutoff.value(), voice.resonance, rate);

    // Panning only turns down the far side: pan 0.25 gives 0.75 on the left and 1.0 on the right,
    // so the centre plays at full gain on both.
    const float gainL = static_cast<float>(voice.gain * (voice.pan > 0.0 ? 1.0 - voice.pan : 1.0));
    const float gainR = static_cast<float>(voice.gain * (voice.pan < 0.0 ? 1.0 + voice.pan : 1.0));
    // Past 0.99 of the rate a step would no longer fit one cycle; nothing we play goes near that.
    const double maxHz = 0.99 * rate;
    const double stepPerHz = kPhaseUnit / rate;
    const std::uint32_t vibratoStep = phaseOffset(voice.vibratoHz / rate);
    const std::uint32_t tremoloStep = phaseOffset(voice.tremoloHz / rate);
    std::uint32_t phase = 0, fmPhase = 0, vibratoPhase = 0;
    std::uint32_t tremoloPhase = 1u << 30;  // a quarter cycle in: the tremolo starts at full level

    std::array<double, kBlock> hz{};
    std::array<float, kBlock> signal{};
    std::array<float, kBlock> level{};
    for (std::size_t base = 0; base < total; base += kBlock) {
        const std::size_t n = std::min(kBlock, total - base);
        if (noisy) {
            for (std::size_t i = 0; i < n; ++i) signal[i] = noise.noise();
        } else if (pitch.constant() && voice.vibratoDepth == 0.0 && voice.fmIndex == 0.0) {
            // At a rate of 48000, 480 Hz gives a step of about 2^32 / 100, so the phase wraps
            // after 100 frames.
            const auto step = static_cast<std::uint32_t>(std::min(pitch.value(), maxHz) * stepPerHz);
            for (std::size_t i = 0; i < n; ++i) {
                signal[i] = lookup(table, phase);
                phase += step;
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                hz[i] = pitch.value();
                pitch.next();
            }
            if (voice.vibratoDepth != 0.0) {
                for (std::size_t i = 0; i < n; ++i) {
                    // A depth of 0.01 moves 440 Hz between 435.6 and 444.4. This comes before the
                    // FM branch, so the modulator follows the vibrato along with the carrier.
                    hz[i] *= 1.0 + voice.vibratoDepth * lookup(sine, vibratoPhase);
                    vibratoPhase += vibratoStep;
                }
            }
            if (voice.fmIndex != 0.0) {
                for (std::size_t i = 0; i < n; ++i) {
                    const double step = std::min(hz[i], maxHz) * stepPerHz;
                    // The modulation shifts only the point that is read, not the running phase, so
                    // the carrier keeps its pitch however deep it is.
                    signal[i] = lookup(table, phase + phaseOffset(voice.fmIndex * lookup(sine, fmPhase)));
                    phase += static_cast<std::uint32_t>(step);
                    fmPhase += static_cast<std::uint32_t>(std::min(step * voice.fmRatio, maxHz * stepPerHz));
                }
            } else {
                for (std::size_t i = 0; i < n; ++i) {
                    signal[i] = lookup(table, phase);
                    phase += static_cast<std::uint32_t>(std::min(hz[i], maxHz) * stepPerHz);
                }
            }
        }
        if (voice.filter != Filter::Off) {
            for (std::size_t i = 0; i < n; ++i) {
                // Counting from the start of the voice keeps the retuning grid independent of
                // blocks. The cursor still moves every frame, so the value read here is the
                // current one.
                if (cutoff.gliding() && (base + i) % kRetuneFrames == 0) filter.tune(cutoff.value(), voice.resonance, rate);
                signal[i] = static_cast<float>(filter.process(signal[i], voice.filter));
                cutoff.next();
            }
        }
        // The envelope is applied after the filter, so it also fades whatever the filter is still
        // ringing with.
        envelope.fill(base, n, level.data());
        if (voice.tremoloDepth != 0.0) {
            const float depth = static_cast<float>(voice.tremoloDepth);
            for (std::size_t i = 0; i < n; ++i) {
                // The sine is mapped to 0..1 and only ever lowers the level: a depth of 0.4 swings
                // it between 1.0 and 0.6.
                level[i] *= 1.0f - depth * (0.5f - 0.5f * lookup(sine, tremoloPhase));
                tremoloPhase += tremoloStep;
            }
        }
        float* left = mix.left.data() + start + base;
        float* right = mix.right.data() + start + base;
        for (std::size_t i = 0; i < n; ++i) {
            const float s = signal[i] * level[i];
            left[i] += s * gainL;
            right[i] += s * gainR;
        }
    }
}

void applyEcho(Mix& mix, const Echo& echo, bool wrap) {
    const std::size_t dry = mix.frames();
    if (dry == 0) return;
    if (!wrap) mix.ensureFrames(dry + echoTailFrames(echo, mix.rate));
    const std::size_t frames = mix.frames();
    // At least one frame of delay means a tap reads a frame that is already written; at most
    // `frames` keeps the wrapped index in range.
    auto delayFrames = [&](double seconds) { return std::clamp<std::size_t>(framesFor(seconds, mix.rate), 1, frames); };
    const std::size_t delayL = delayFrames(echo.leftDelay), delayR = delayFrames(echo.rightDelay);
    std::vector<float> lineL(frames), lineR(frames);
    // Repeats lose treble through a lowpass in the feedback path.
    OnePoleLowpass dampL(echo.damping, mix.rate), dampR(echo.damping, mix.rate);
    const double feedback = echo.feedback, wet = echo.wet;
    // The line stores the dry sample plus the fed-back repeat, so it must be written before the
    // channel gets its wet part; otherwise the wet signal would feed back as well. When wrapping,
    // a read before frame 0 comes from the end of the previous lap: with 1000 frames and a delay
    // of 300, frame 0 reads line[700], which this lap has not overwritten yet.
    auto tap = [&](std::vector<float>& line, float* channel, std::size_t delay, OnePoleLowpass& damp,
                   std::size_t i, bool output) {
        const float past = i >= delay ? line[i - delay] : (wrap ? line[i + frames - delay] : 0.0f);
        const double repeat = damp.process(past);
        line[i] = static_cast<float>(channel[i] + feedback * repeat);
        if (output) channel[i] = static_cast<float>(channel[i] + wet * repeat);
    };
    // Both channels in one pass, so their filters overlap in time.
    auto run = [&](std::size_t from, bool output) {
        for (std::size_t i = from; i < frames; ++i) {
            tap(lineL, mix.left.data(), delayL, dampL, i, output);
            tap(lineR, mix.right.data(), delayR, dampR, i, output);
        }
    };
    if (wrap) {
        // Warm-up over the end of the loop, so the repeats that wrap around are in the line; only
        // the stretch whose repeats are still audible at the seam matters.
        run(frames - std::min(frames, echoTailFrames(echo, mix.rate)), false);
    }
    run(0, true);
}

// Adds whatever rings past the loop's end back onto its start, going round more than once if
// needed: with 1000 loop frames, frame 2100 lands on 100. A shorter mix is padded with silence.
// loopFrames is the divisor, so it must not be zero.
void foldLoop(Mix& mix, std::size_t loopFrames) {
    mix.ensureFrames(loopFrames);
    for (std::size_t i = loopFrames; i < mix.frames(); ++i) {
        mix.left[i % loopFrames] += mix.left[i];
        mix.right[i % loopFrames] += mix.right[i];
    }
    mix.left.resize(loopFrames);
    mix.right.resize(loopFrames);
}

// `times` counts the original pass, so 1 or less leaves the mix as it is.
void repeatLoop(Mix& mix, int times) {
    const std::size_t frames = mix.frames();
    const auto copies = static_cast<std::size_t>(std::max(times, 1));
    for (auto* channel : {&mix.left, &mix.right}) {
        channel->resize(frames * copies);
        for (std::size_t copy = 1; copy < copies; ++copy) {
            std::copy_n(channel->begin(), frames, channel->begin() + static_cast<std::ptrdiff_t>(copy * frames));
        }
    }
}

PcmClip finishEffect(Mix mix, double peak, double minSeconds, double maxSeconds) {
    const double loudest = peakOf(mix);
    // Silence has no peak to scale to, so it is returned at its full length, untrimmed.
    if (loudest <= 0.0) return toClip(mix, 0.0, false);

    // Cut where the tail has fallen 60 dB below the peak, but never past the length limit.
    const float quiet = static_cast<float>(loudest * 1e-3);
    std::size_t end = mix.frames();
    while (end > 0 && std::abs(mix.left[end - 1]) < quiet && std::abs(mix.right[end - 1]) < quiet) --end;
    end = std::min(mix.frames(), std::min(end + framesFor(0.005, mix.rate), framesFor(maxSeconds, mix.rate)));
    // The minimum is applied last, so it wins over the maximum and can extend the clip with
    // silence beyond the end of the mix.
    end = std::max(end, framesFor(minSeconds, mix.rate));
    mix.left.resize(end, 0.0f);
    mix.right.resize(end, 0.0f);

    // A quarter of the length at most keeps the two fades from overlapping in very short clips: 40
    // frames get 10 each. The fades come before the DC step because they change the mean.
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
    // The window sum turns the sample total into an offset that cancels it. With 101 frames and a
    // total of 5, the weight is 50 and the offset 0.1, which under the window takes out 0.1 * 50 =
    // 5.
    const double weight = std::max(0.5 * static_cast<double>(end - 1), 1.0);
    const float offsetL = static_cast<float>(sumL / weight), offsetR = static_cast<float>(sumR / weight);
    const Table& sine = tableFor(Wave::Sine);
    // The phase runs from 0 to 2^31 at the last frame, half a sine cycle, so the window closes at
    // both ends.
    const double halfCycle = 0.5 * kPhaseUnit / static_cast<double>(std::max<std::size_t>(end - 1, 1));
    for (std::size_t i = 0; i < end; ++i) {
        const float s = lookup(sine, static_cast<std::uint32_t>(halfCycle * static_cast<double>(i)));
        mix.left[i] -= offsetL * s * s;
        mix.right[i] -= offsetR * s * s;
    }
    // Measured again because the cut, the fades and the DC removal may have changed the peak. With
    // a peak of 0.8 wanted and 0.4 found, the gain is 2.
    const double after = peakOf(mix);
    return toClip(mix, after > 0.0 ? peak / after : 0.0, false);
}

// Subtracts the plain mean from every frame. A constant shift moves both sides of the seam
// equally, so it adds no step there, while a fade or window would be heard as a dip on each pass.
PcmClip finishLoop(Mix mix, double peak) {
    double sumL = 0.0, sumR = 0.0;
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        sumL += mix.left[i];
        sumR += mix.right[i];
    }
    const double frames = static_cast<double>(std::max<std::size_t>(mix.frames(), 1));
    const float meanL = static_cast<float>(sumL / frames), meanR = static_cast<float>(sumR / frames);
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        mix.left[i] -= meanL;
        mix.right[i] -= meanR;
    }
    // The peak is taken after the mean is gone, since the shift changes it. A mix with no signal
    // left gets gain 0 instead of a division by zero.
    const double loudest = peakOf(mix);
    return toClip(mix, loudest > 0.0 ? peak / loudest : 0.0, true);
}

}  // namespace sounds
