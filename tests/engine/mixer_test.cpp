// The mixer and its limiter, rendered offline: what comes out for what goes in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/limiter.hpp"
#include "engine/audio/mixer.hpp"

using engine::Limiter;
using engine::Mixer;

namespace {

constexpr int kRate = 44100;

float peakOf(const std::vector<float>& v) {
    float p = 0;
    for (float s : v) p = std::max(p, std::abs(s));
    return p;
}

// Stereo frames of `seconds` from a function of the time in seconds.
template <class Fn>
std::vector<float> signal(double seconds, Fn fn) {
    // The right channel is the left one negated, so a peak of either sign shows up on both sides.
    // Callers that look at one channel read the even samples.
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const float v = fn(static_cast<double>(i) / kRate);
        out.push_back(v);
        out.push_back(-v);
    }
    return out;
}

TEST(Limiter, NothingLeavesAboveTheCeilingAndQuietSignalsPassUntouched) {
    const float ceiling = 0.891f;
    struct Case {
        const char* name;
        std::vector<float> in;
    };
    const Case loud[] = {
        {"a square wave at four times full scale",
         signal(0.5, [](double t) { return std::sin(2 * std::numbers::pi * 220 * t) > 0 ? 4.0f : -4.0f; })},
        {"a click of 10 out of silence", signal(0.2, [](double t) { return t > 0.1 && t < 0.1001 ? 10.0f : 0.0f; })},
        {"a sine just over the ceiling", signal(0.5, [](double t) { return static_cast<float>(0.95 * std::sin(2 * std::numbers::pi * 440 * t)); })},
        {"a loud tone fading out",
         signal(0.5, [](double t) { return static_cast<float>(4 * std::exp(-6 * t) * std::sin(2 * std::numbers::pi * 30 * t)); })},
    };
    for (const Case& c : loud) {
        Limiter limiter(kRate, ceiling, 0.0015, 0.15);
        std::vector<float> out = c.in;
        // Works in place on interleaved stereo and counts frames, hence half the number of
        // samples.
        limiter.process(out.data(), out.size() / 2);
        EXPECT_LE(peakOf(out), ceiling) << c.name;
        EXPECT_GT(peakOf(out), 0.8f * ceiling) << c.name << ": limited far more than needed";
        // Turned down, never cut off: the gain moves by at most one attack step a frame, where
        // flattening the peaks would make it follow each sample.
        const std::size_t lag = limiter.latencyFrames();
        // The output trails the input by the latency, so frame f is compared with input frame f -
        // lag, and the first lag frames have no input to compare with. At this step the gain would
        // need lag frames to go from 1 to 0.
        const float step = 1.0f / static_cast<float>(lag);
        float last = -1;
        for (std::size_t f = lag; f < out.size() / 2; ++f) {
            const float in = c.in[2 * (f - lag)];
            // Close to zero the division would blow up rounding errors, and in silence it would
            // divide by zero. The last gain is kept, so the next comparison spans the skipped
            // frames.
            if (std::abs(in) < 0.05f) continue;
            const float gain = out[2 * f] / in;
            if (last >= 0) {
                ASSERT_LE(std::abs(gain - last), step * 1.01f) << c.name << ", frame " << f;
            }
            last = gain;
        }
    }

    Limiter limiter(kRate, ceiling, 0.0015, 0.15);
    const std::vector<float> quiet = signal(0.3, [](double t) { return static_cast<float>(0.8 * std::sin(2 * std::numbers::pi * 330 * t)); });
    std::vector<float> out = quiet;
    limiter.process(out.data(), out.size() / 2);
    // Counted in samples here, two per frame, unlike the lag in frames above. A peak of 0.8 stays
    // below the ceiling, so the delayed samples must match exactly and not just nearly.
    const std::size_t lag = 2 * limiter.latencyFrames();
    for (std::size_t i = 0; i + lag < out.size(); ++i) ASSERT_EQ(out[i + lag], quiet[i]) << "sample " << i;
}

TEST(Limiter, TheGainComesBackAfterALoudMoment) {
    Limiter limiter(kRate, 0.891f, 0.0015, 0.15);
    std::vector<float> burst = signal(0.1, [](double t) { return static_cast<float>(3 * std::sin(2 * std::numbers::pi * 200 * t)); });
    limiter.process(burst.data(), burst.size() / 2);
    // A peak of 3 needs a gain of about 0.891 / 3 = 0.297 to fit under the ceiling. The same
    // limiter then takes the quiet second, as its gain carries over from call to call.
    EXPECT_LT(limiter.gain(), 0.35f);
    std::vector<float> quiet = signal(1.0, [](double t) { return static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 200 * t)); });
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_GT(limiter.gain(), 0.99f);
}

// With every sample equal, any output frame can be checked without knowing the exact position of
// the voice. The sample count is whole frames times channels.
std::shared_ptr<engine::SoundBuffer> constant(std::int16_t value, int rate, int channels, double seconds, bool loop = false) {
    auto b = std::make_shared<engine::SoundBuffer>();
    b->sampleRate = rate;
    b->channels = channels;
    b->loop = loop;
    b->samples.assign(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels), value);
    return b;
}

// Each call moves the playing voices on, so some tests call it just to let time pass and drop the
// result.
std::vector<std::int16_t> render(Mixer& mixer, double seconds) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kRate) * 2);
    mixer.render(out.data(), out.size() / 2);
    return out;
}

TEST(Mixer, EachVoiceIsHeardAtItsVolumeTimesItsBusAndHeadroom) {
    Mixer mixer(kRate);
    mixer.load("Pop", constant(16384, kRate, 2, 1.0));           // half scale
    mixer.load("Hum", constant(16384, kRate / 2, 1, 1.0, true));  // mono, half the rate
    mixer.setBusVolumes(1.0f, 0.5f);
    mixer.playEffect("Pop", 0.5f, false);
    std::vector<std::int16_t> out = render(mixer, 0.1);
    // The factors are the half-scale sample, the voice volume and the effects bus, the second of
    // the two bus volumes: 32767 / 8 is about 4096 before headroom. The index is even, so this is
    // a left sample from the middle of the buffer, and the tolerance of 2 leaves room for
    // rounding.
    EXPECT_NEAR(out[out.size() / 2], 32767 * 0.5 * 0.5 * 0.5 * Mixer::kSoundHeadroom, 2);

    // Pop has played just 0.1 s of its second and would otherwise be mixed into the music measured
    // next.
    mixer.stopEffects();
    mixer.playMusic("Hum", 1.0f, true);
    out = render(mixer, 0.1);
    EXPECT_NEAR(out[out.size() / 2], 32767 * 0.5 * Mixer::kMusicHeadroom, 2);
    EXPECT_EQ(out[out.size() / 2], out[out.size() / 2 + 1]) << "mono is heard on both sides";
    // Longer than the buffer: the music loops, the effect that ended is gone.
    render(mixer, 2.5);
    EXPECT_TRUE(mixer.musicPlaying());

    mixer.playEffect("Pop", 1.0f, false);
    // Slightly more than the one second Pop lasts, so its voice has run out and must no longer be
    // counted. An unknown name, tried next, must not start a voice either.
    render(mixer, 1.1);
    EXPECT_EQ(mixer.effectsPlaying(), 0);
    mixer.playEffect("NoSuchSound", 1.0f, false);
    EXPECT_EQ(mixer.effectsPlaying(), 0);
}

}  // namespace
