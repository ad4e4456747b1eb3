/*
 * Renders one voice and adds it to a mix. play() works in blocks: an oscillator or noise source
 * fills a signal, an optional filter shapes it, an envelope with optional tremolo sets the levels,
 * and the result is panned into left and right. Phases, curve cursors, filter memory and envelope
 * decay carry over between blocks, so blocks run in order from the voice's first frame, even when
 * the mix takes only a later part.
 */
#include "content/sounds/dsp.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "content/sounds/wavetable.hpp"

namespace sounds {

namespace {

// Filters retune every few frames while their cutoff glides; per-frame tan() would dominate.
constexpr int kRetuneFrames = 16;

// Walks a Curve frame by frame with one multiply per frame.
class CurveCursor {
public:
    // Needs at least one point. The cursor refers to the points rather than copying them, so they
    // must outlive it. Until the first point's time, the first value holds.
    CurveCursor(const Curve& curve, int rate) : points_(curve.points()), rate_(rate) {
        value_ = clampPositive(points_.front().second);
        boundary_ = frameOf(points_.front().first);
        enter();
    }
    double value() const { return value_; }
    bool gliding() const { return mul_ != 1.0; }
    bool constant() const { return points_.size() == 1; }
    void next() {
        value_ *= mul_;
        ++frame_;
        enter();
    }

private:
    // Glides multiply by a ratio, so both ends must be above zero; a zero start would divide by
    // zero.
    static double clampPositive(double v) { return std::max(v, 1e-3); }
    std::size_t frameOf(double seconds) const {
        return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * rate_));
    }
    // Loads the segment starting at the frame just reached. It loops because several points may
    // round to the same frame; they are entered in turn and the last one wins. Taking the value
    // afresh from the point also drops rounding error gathered on the way.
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
                    // The same ratio every frame: 400 to 100 over 2 frames gives 0.25^(1/2) = 0.5,
                    // so the frames read 400, 200, 100.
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
    // Attack and release last at least one frame so that their reciprocals stay finite. With a
    // gate of no frames, releaseFrom_ stays 0 and every level is 0.
    EnvelopeCursor(const Envelope& env, double gateSeconds, int rate)
        : sustain_(env.sustain),
          gate_(framesFor(gateSeconds, rate)),
          attack_(std::max<std::size_t>(1, framesFor(env.attack, rate))),
          release_(std::max<std::size_t>(1, framesFor(env.release, rate))),
          perAttackFrame_(1.0 / static_cast<double>(attack_)),
          perReleaseFrame_(1.0 / static_cast<double>(release_)) {
        // The part above sustain shrinks to 1/e in env.decay seconds. Without decay the factor is
        // 0: one frame at full level after the attack, then sustain.
        const double decayMul = env.decay > 0.0 ? std::exp(-1.0 / (env.decay * rate)) : 0.0;
        powers_[0] = 1.0;
        for (std::size_t i = 1; i <= kBlock; ++i) powers_[i] = powers_[i - 1] * decayMul;
        // The release starts from the last gated level, so a gate shorter than the attack fades
        // from wherever the rise had got to.
        if (gate_ > 0) releaseFrom_ = levelInGate(gate_ - 1, decayMul);
    }
    std::size_t frames() const { return gate_ + release_; }

    // Levels of frames [first, first + count), count <= kBlock; blocks come in order.
    void fill(std::size_t first, std::size_t count, float* out) {
        const std::size_t end = first + count;
        std::size_t f = first;
        for (; f < std::min(end, std::min(attack_, gate_)); ++f) {
            out[f - first] = static_cast<float>(static_cast<double>(f) * perAttackFrame_);
        }
        const std::size_t decayEnd = std::min(end, gate_);
        if (f < decayEnd) {
            const std::size_t from = f;
            const double sustain = sustain_, span = (1.0 - sustain_) * decay_;
            const double* powers = powers_.data();
            for (; f < decayEnd; ++f) out[f - first] = static_cast<float>(sustain + span * powers[f - from]);
            // Moves the decay on by the frames just written, as the next block's powers start
            // again at 0. A skipped or repeated block would shift it.
            decay_ *= powers_[decayEnd - from];
        }
        for (; f < end; ++f) {
            // A squared fall: over 4 release frames u is 1, 0.75, 0.5, 0.25, giving 1, 0.5625,
            // 0.25 and 0.0625 of releaseFrom_. Beyond frames() the square would rise again, so
            // callers stop there.
            const double u = 1.0 - static_cast<double>(f - gate_) * perReleaseFrame_;
            out[f - first] = static_cast<float>(releaseFrom_ * u * u);
        }
    }

private:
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
    // Changes the coefficients but not the filter's memory, so it can run in mid-sound. It must
    // run before the first process(), as the coefficients start at zero. The cutoff stops at 0.45
    // of the rate because tan() grows without bound towards half of it.
    void tune(double hz, double q, int rate) {
        const double fc = std::clamp(hz, 10.0, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * fc / rate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // v1 leads to the band-pass output and v2 is the low-pass; the high-pass is the input less
    // both. ic1_ and ic2_ carry the state onwards, so feed every frame once, in order.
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

}  // namespace

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880.
double midiHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

void play(Mix& mix, double atSeconds, const Voice& voice) {
    const int rate = mix.rate;
    const std::size_t start = mix.frameAt(atSeconds);
    // Each stage runs over a short block, which keeps the inner loops small and fast.
    constexpr std::size_t kBlock = 256;
    EnvelopeCursor<kBlock> envelope(voice.env, voice.length, rate);
    const std::size_t total = envelope.frames();
    mix.ensureFrames(start + total);
    // The voice's frames [from, to) land in the mix; a stretch of a longer piece takes only
    // those inside it. The voice runs from its start all the same, for its state.
    const std::size_t first = std::max(start, mix.origin), last = std::min(start + total, mix.origin + mix.frames());
    if (first >= last) return;
    const std::size_t from = first - start, to = last - start;

    const Table& table = tableFor(voice.wave);
    const Table& sine = tableFor(Wave::Sine);
    const bool noisy = voice.wave == Wave::Noise;
    Rng noise(voice.seed);
    CurveCursor pitch(voice.pitch, rate);
    CurveCursor cutoff(voice.cutoff, rate);
    Svf filter;
    // Tunes once up front, because the loop below retunes only while the cutoff glides.
    if (voice.filter != Filter::Off) filter.tune(cutoff.value(), voice.resonance, rate);

    // Panning only turns down the far side: pan 0.25 gives 0.75 of the gain on the left and all of
    // it on the right. Beyond -1 to 1 a gain would change sign.
    const float gainL = static_cast<float>(voice.gain * (voice.pan > 0.0 ? 1.0 - voice.pan : 1.0));
    const float gainR = static_cast<float>(voice.gain * (voice.pan < 0.0 ? 1.0 + voice.pan : 1.0));
    // Past 0.99 of the rate a step would no longer fit one cycle; nothing we play goes near that.
    const double maxHz = 0.99 * rate;
    // Phase units per frame for 1 Hz; at a rate of 44100, 440 Hz moves about 20.4 table entries a
    // frame.
    const double stepPerHz = kPhaseUnit / rate;
    const std::uint32_t vibratoStep = phaseOffset(voice.vibratoHz / rate);
    const std::uint32_t tremoloStep = phaseOffset(voice.tremoloHz / rate);
    std::uint32_t phase = 0, fmPhase = 0, vibratoPhase = 0;
    std::uint32_t tremoloPhase = 1u << 30;  // a quarter cycle in: the tremolo starts at full level

    std::array<double, kBlock> hz{};
    std::array<float, kBlock> signal{};
    std::array<float, kBlock> level{};
    for (std::size_t base = 0; base < to; base += kBlock) {
        const std::size_t n = std::min(kBlock, total - base);
        if (noisy) {
            // Frames outside the mix draw numbers too, so a stretch gets the noise the whole piece
            // has there.
            for (std::size_t i = 0; i < n; ++i) signal[i] = noise.noise();
        } else if (pitch.constant() && voice.vibratoDepth == 0.0 && voice.fmIndex == 0.0) {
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
                    hz[i] *= 1.0 + voice.vibratoDepth * lookup(sine, vibratoPhase);
                    vibratoPhase += vibratoStep;
                }
            }
            if (voice.fmIndex != 0.0) {
                for (std::size_t i = 0; i < n; ++i) {
                    const double step = std::min(hz[i], maxHz) * stepPerHz;
                    // The modulator shifts only where the table is read, by up to fmIndex cycles
                    // either way; the carrier's own phase is untouched. Its step derives from the
                    // carrier's, so it follows glides and vibrato.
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
                // Counted from the voice's start, so retunes fall on the same frames wherever the
                // mix's origin lies.
                if (cutoff.gliding() && (base + i) % kRetuneFrames == 0) filter.tune(cutoff.value(), voice.resonance, rate);
                signal[i] = static_cast<float>(filter.process(signal[i], voice.filter));
                cutoff.next();
            }
        }
        envelope.fill(base, n, level.data());
        if (voice.tremoloDepth != 0.0) {
            const float depth = static_cast<float>(voice.tremoloDepth);
            for (std::size_t i = 0; i < n; ++i) {
                // The level swings between full and 1 - depth: a depth of 0.4 dips to 0.6.
                level[i] *= 1.0f - depth * (0.5f - 0.5f * lookup(sine, tremoloPhase));
                tremoloPhase += tremoloStep;
            }
        }
        // Only the part of the block that lands in the mix (all of it, but in a stretch).
        const std::size_t skip = std::min(n, from > base ? from - base : 0);
        const std::size_t end = std::min(n, to - base);
        float* left = mix.left.data();
        float* right = mix.right.data();
        // With start 1000 and origin 1300, from is 300: the first block is skipped whole, and the
        // second has skip 44, so at = 1000 + 256 + 44 - 1300 = 0.
        for (std::size_t i = skip, at = start + base + skip - mix.origin; i < end; ++i, ++at) {
            const float s = signal[i] * level[i];
            left[at] += s * gainL;
            right[at] += s * gainR;
        }
    }
}

}  // namespace sounds
