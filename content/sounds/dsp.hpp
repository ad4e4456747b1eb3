#pragma once
// Building blocks the sound recipes are made of: a stereo float mix, one "voice" (oscillator or
// noise, envelope, pitch and filter glides), an echo, and the conversion to a finished clip.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "content/sounds/synth.hpp"

namespace sounds {

// xorshift32: our own fixed-seed generator, the same numbers on every platform and run.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // White noise sample in [-1, 1).
    float noise() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() >> 8) / 16777216.0; }

private:
    std::uint32_t state_;
};

// Rounded to the nearest frame; negative times count as zero.
std::size_t framesFor(double seconds, int rate);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(double note);

// A value that glides exponentially between breakpoints; times are seconds from the voice start.
// Before the first point and after the last one it holds.
class Curve {
public:
    // A plain number reads as a flat curve, which keeps the recipes short.
    Curve(double constant) : points_{{0.0, constant}} {}
    Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}
    const std::vector<std::pair<double, double>>& points() const { return points_; }

private:
    std::vector<std::pair<double, double>> points_;
};

// Attack ramps up linearly, decay falls exponentially (time constant `decay`) toward `sustain`,
// and after the gate the level fades to silence over `release` with a soft curve.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0.0;
    double release = 0.03;
};

enum class Wave { Sine, Triangle, SoftSquare, Saw, Noise };
enum class Filter { Off, Lowpass, Highpass, Bandpass };

struct Voice {
    Wave wave = Wave::Sine;
    Curve pitch = 440.0;         // Hz; ignored for noise
    double length = 0.2;         // gate in seconds; the voice sounds for length + env.release
    Envelope env{};
    double gain = 1.0;
    double pan = 0.0;            // -1 left .. +1 right
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;   // fraction of the pitch
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;   // 0..1 of the level
    double fmRatio = 0.0;        // sine modulator at pitch * ratio, phase-modulating the carrier
    double fmIndex = 0.0;        // modulation depth in cycles
    Filter filter = Filter::Off;
    Curve cutoff = 2000.0;       // Hz
    double resonance = 0.707;    // filter Q
    std::uint32_t seed = 1;      // noise stream, so each noisy voice sounds the same every run
};

// Stereo float buffer that grows as voices are added past its end; or a fixed stretch of a
// longer piece, frames [origin, origin + frames()) of it, which takes of every voice only what
// falls inside, so that a long piece can be made a stretch at a time in little memory.
struct Mix {
    // Room for `expectedSeconds` up front spares the regrowth while voices are added.
    explicit Mix(int sampleRate, double expectedSeconds = 0.0);
    static Mix stretch(int sampleRate, std::size_t origin, std::size_t frames);
    int rate;
    std::vector<float> left;
    std::vector<float> right;
    std::size_t origin = 0;
    bool fixed = false;

    std::size_t frames() const { return left.size(); }
    std::size_t frameAt(double seconds) const;
    void ensureFrames(std::size_t count);
    void add(const Mix& other, double gain = 1.0);
    // A stretch again, silent, of `count` frames from `from` (no more than it was made with).
    void restart(std::size_t from, std::size_t count);
};

void play(Mix& mix, double atSeconds, const Voice& voice);

struct Echo {
    double leftDelay = 0.25;   // seconds
    double rightDelay = 0.31;
    double feedback = 0.35;
    double wet = 0.3;
    double damping = 5000.0;   // repeats lose treble through a lowpass at this frequency
};

// Effects: the mix grows by the echo tail. Loops (`wrap`): the repeats run around the loop, so
// the result stays seamless.
void applyEcho(Mix& mix, const Echo& echo, bool wrap);

// The echo as a stream: stretches go through it in order, each one's repeats carried on into
// the next. `loopFrames` bounds the delays as the whole piece's length does in applyEcho.
class EchoLine {
public:
    EchoLine(const Echo& echo, int rate, std::size_t loopFrames);
    // Adds the repeats into the frames (when `output`); either way the frames feed them.
    void process(float* left, float* right, std::size_t frames, bool output);
    // How far before a loop's end the repeats still reach past it.
    static std::size_t tailFrames(const Echo& echo, int rate);

private:
    std::vector<float> ringL_, ringR_;
    std::size_t atL_ = 0, atR_ = 0;
    double dampedL_ = 0.0, dampedR_ = 0.0;
    double a_, b_, feedback_, wet_;
};

// Trims the silent tail, keeps the length within [minSeconds, maxSeconds], fades the edges,
// removes DC and scales to `peak` (fraction of full scale).
PcmClip finishEffect(Mix mix, double peak, double minSeconds, double maxSeconds);
// A loop made a stretch at a time, twice over: every stretch is shown first to measure(), then
// to write(), in order, the same frames both times. Removes DC and scales to `peak` without
// touching the edges, and marks the clip as a loop.
class LoopFinisher {
public:
    explicit LoopFinisher(std::size_t frames) : frames_(frames) {}
    void measure(const Mix& stretch);
    // The stretch's samples, interleaved stereo, into `out`.
    void write(const Mix& stretch, double peak, std::vector<std::int16_t>& out);

private:
    std::size_t frames_;
    double sumL_ = 0.0, sumR_ = 0.0;
    float lowL_ = 0.0f, highL_ = 0.0f, lowR_ = 0.0f, highR_ = 0.0f;
    bool measured_ = false, writing_ = false;
    float scale_ = 0.0f, meanL_ = 0.0f, meanR_ = 0.0f;
};

}  // namespace sounds
