/*
 * Checks the synthesized game sounds as raw samples: their names, lengths, levels, offsets, edges,
 * loop seam, pitch trends and repeatability. Clips() renders the catalogue once and the tests read
 * those shared clips, calling the synthesizer again only to compare repeat runs, the packed form,
 * unknown names or another sample rate. Channel() hides the difference between mono and stereo
 * from the measurements. The last two tests leave the catalogue and run the echo on a small
 * hand-made mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/dsp.hpp"
#include "content/sounds/synth.hpp"

namespace {

constexpr double kFullScale = 32767.0;

// Synthesizing is the slow part, so every test reads the same clips.
const std::map<std::string, PcmClip>& Clips() {
    // Built on the first call and kept until the program ends, so references into the map stay
    // valid between tests. A test that wants to alter a clip has to copy it.
    static const std::map<std::string, PcmClip> clips = [] {
        std::map<std::string, PcmClip> all;
        for (const std::string& name : SoundNames()) all.emplace(name, SynthesizeSound(name));
        return all;
    }();
    return clips;
}

bool IsMusic(const std::string& name) { return name == "MainMusic"; }

// A mono clip's one channel is both sides.
std::vector<int> Channel(const PcmClip& clip, int channel) {
    std::vector<int> out;
    const auto step = static_cast<std::size_t>(clip.channels);
    // The start index is capped at the last channel. Channel 1 of a stereo clip reads samples 1,
    // 3, 5 and so on, while for a mono clip it starts at 0 with a step of 1 and reads them all.
    for (std::size_t i = static_cast<std::size_t>(std::min(channel, clip.channels - 1)); i < clip.samples.size(); i += step) {
        out.push_back(clip.samples[i]);
    }
    return out;
}

// Twice the dominant frequency, roughly: sign changes per second over the first `seconds`.
double CrossingsPerSecond(const PcmClip& clip, double seconds) {
    const std::vector<int> left = Channel(clip, 0);
    // A clip shorter than the requested time is measured over its own length, and the division
    // below uses that same frame count. The clip must not be empty.
    const std::size_t frames = std::min(left.size(), static_cast<std::size_t>(seconds * clip.sampleRate));
    int crossings = 0;
    // Zero counts as positive, so touching zero from above is no crossing. A 440 Hz sine crosses
    // about 880 times a second.
    for (std::size_t i = 1; i < frames; ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
    return crossings / (static_cast<double>(frames) / clip.sampleRate);
}

TEST(SoundCatalogue, ListsEveryGameSoundOnce) {
    const std::set<std::string> expected{
        "Click",     "UseItem",     "TouchBall",  "IceBreak",   "GetStar",      "SwapBall",   "SameSound", "Lose",
        "Win",       "CoinSound",   "Break",      "StarGive1",  "StarGive2",    "StarGive3",  "ShootDragon",
        "PowerShoot", "PowerFull",  "Lighting",   "Drop",       "DragonRescue", "CloudBreak", "Bomb",      "MainMusic"};
    const std::vector<std::string>& names = SoundNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    // The set above swallows duplicates, so only the count shows a name listed twice.
    EXPECT_EQ(names.size(), expected.size());
}

TEST(SoundClips, EveryClipIsOfPlausibleLengthAndMonoOnlyWhenBothSidesAreAlike) {
    for (const auto& [name, clip] : Clips()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(clip.sampleRate, 44100);
        // Fatal, because the channel count is used as a step and a divisor further on.
        ASSERT_TRUE(clip.channels == 1 || clip.channels == 2);
        if (clip.channels == 2) {
            EXPECT_NE(Channel(clip, 0), Channel(clip, 1)) << "alike on both sides, kept twice";
        }
        ASSERT_FALSE(clip.samples.empty());
        // A stereo clip must not end in the middle of a frame.
        EXPECT_EQ(clip.samples.size() % static_cast<std::size_t>(clip.channels), 0u);
        EXPECT_EQ(clip.loop, IsMusic(name));
        if (IsMusic(name)) {
            EXPECT_GE(clip.seconds(), 16.0);
            EXPECT_LE(clip.seconds(), 30.0);
        } else {
            EXPECT_GE(clip.seconds(), 0.05);
            EXPECT_LE(clip.seconds(), 2.5);
        }
    }
}

TEST(SoundClips, LengthsFitTheirRole) {
    struct Case { const char* name; double minSeconds, maxSeconds; };
    // Tighter bounds than the general 0.05 to 2.5 seconds that effects have to meet.
    const Case cases[] = {{"Click", 0.05, 0.12}, {"Break", 0.05, 0.3}, {"TouchBall", 0.05, 0.3},
                          {"Drop", 0.05, 0.3},   {"Win", 1.6, 2.5},    {"Lose", 1.2, 1.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double seconds = Clips().at(c.name).seconds();
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

TEST(SoundClips, LevelsStayAboveSilenceAndBelowClipping) {
    for (const auto& [name, clip] : Clips()) {
        SCOPED_TRACE(name);
        // A mono clip is simply measured twice. For stereo, each side has to meet both limits, so
        // one nearly silent side cannot hide behind the other.
        for (int channel = 0; channel < 2; ++channel) {
            const std::vector<int> x = Channel(clip, channel);
            int peak = 0;
            for (int v : x) peak = std::max(peak, std::abs(v));
            EXPECT_LE(peak, 0.9 * kFullScale) << "channel " << channel;
            EXPECT_GE(peak, 0.1 * kFullScale) << "channel " << channel;
        }
    }
}

TEST(SoundClips, HaveNoDcOffset) {
    for (const auto& [name, clip] : Clips()) {
        SCOPED_TRACE(name);
        for (int channel = 0; channel < 2; ++channel) {
            const std::vector<int> x = Channel(clip, channel);
            double sum = 0.0;
            for (int v : x) sum += v;
            // The mean may sit at most about 16 sample steps from zero.
            EXPECT_LT(std::abs(sum / x.size()), 0.0005 * kFullScale) << "channel " << channel;
        }
    }
}

TEST(SoundClips, EffectsStartAndEndAtSilence) {
    for (const auto& [name, clip] : Clips()) {
        if (IsMusic(name)) continue;
        SCOPED_TRACE(name);
        // The index n - 4 cannot wrap around for a clip of the required minimum length, as 0.05 s
        // at 44100 Hz is already 2205 samples. For a mono clip the eight positions are four frames
        // at each end.
        const std::size_t n = clip.samples.size();
        // The first and last two frames of both channels.
        for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, n - 4, n - 3, n - 2, n - 1}) {
            EXPECT_LE(std::abs(clip.samples[i]), 0.003 * kFullScale) << "sample " << i;
        }
    }
}

TEST(SoundMusic, LoopSeamIsNoLouderThanOrdinarySteps) {
    const PcmClip& music = Clips().at("MainMusic");
    ASSERT_TRUE(music.loop);
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel);
        const std::vector<int> x = Channel(music, channel);
        std::vector<int> steps;
        for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        // Puts the 99th percentile in its sorted place without sorting the rest: with 1000 steps
        // that is index 990. The other entries end up in no useful order.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        // The jump heard when playback goes from the last sample back to the first.
        const int seam = std::abs(x.front() - x.back());
        EXPECT_LE(seam, typicalLargeStep);
        // An absolute cap of about 983, so music full of large steps cannot excuse a large seam.
        EXPECT_LE(seam, 0.03 * kFullScale);
    }
}

TEST(SoundPitch, StarRewardsRiseFromOneToThree) {
    // Crossing rates stand in for pitch here. They are only compared with one another, so a rough
    // measure is enough.
    const double one = CrossingsPerSecond(Clips().at("StarGive1"), 0.3);
    const double two = CrossingsPerSecond(Clips().at("StarGive2"), 0.3);
    const double three = CrossingsPerSecond(Clips().at("StarGive3"), 0.3);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
}

TEST(SoundPitch, LoseDescends) {
    const PcmClip& lose = Clips().at("Lose");
    PcmClip tail = lose;
    // The count is kept even so that a stereo tail begins on a left sample: 10 samples give 5,
    // then 2, then 4 to drop.
    const std::size_t half = lose.samples.size() / 2 / 2 * 2;  // whole frames, mono or stereo
    tail.samples.erase(tail.samples.begin(), tail.samples.begin() + static_cast<std::ptrdiff_t>(half));
    // Sets the opening quarter second against the quarter second that starts halfway through.
    EXPECT_GT(CrossingsPerSecond(lose, 0.25), CrossingsPerSecond(tail, 0.25));
}

TEST(SoundSynthesis, IsDeterministic) {
    for (const std::string& name : SoundNames()) {
        SCOPED_TRACE(name);
        // A fresh rendering against the shared one, sample for sample.
        EXPECT_EQ(SynthesizeSound(name).samples, Clips().at(name).samples);
    }
}

TEST(SoundSynthesis, PackedForPlayingTheyAreTheSameSamples) {
    for (const auto& [name, clip] : Clips()) {
        SCOPED_TRACE(name);
        const PackedClip packed = SynthesizePackedSound(name);
        EXPECT_EQ(packed.sampleRate, clip.sampleRate);
        EXPECT_EQ(packed.loop, clip.loop);
        EXPECT_EQ(packed.sound.channels, clip.channels);
        // Packing has to be lossless, as the unpacked samples are compared exactly.
        EXPECT_EQ(engine::UnpackSound(packed.sound), clip.samples);
    }
    EXPECT_EQ(SynthesizePackedSound("NoSuchSound").sound.frames, 0u);
}

TEST(SoundSynthesis, UnknownNamesGiveEmptyClips) {
    // "click" shows that case matters, and "MainMusic2" that a known name followed by more text
    // does not match.
    for (const char* name : {"", "click", "Explosion", "MainMusic2"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SynthesizeSound(name).samples.empty());
    }
}

TEST(SoundSynthesis, HonoursTheSampleRate) {
    for (const char* name : {"Click", "Bomb", "MainMusic"}) {
        SCOPED_TRACE(name);
        const PcmClip low = SynthesizeSound(name, 22050);
        const PcmClip& normal = Clips().at(name);
        EXPECT_EQ(low.sampleRate, 22050);
        // Effects may differ by 2 percent, since their lengths round to whole frames at each rate.
        EXPECT_NEAR(low.seconds(), normal.seconds(), 0.02 * normal.seconds());
        int peak = 0;
        for (auto v : low.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LE(peak, 0.9 * kFullScale);
        // The loop is a whole number of bars, so its length does not depend on the rate.
        if (IsMusic(name)) {
            EXPECT_DOUBLE_EQ(low.seconds(), normal.seconds());
        }
    }
}

// Loudest sample of the left channel in [fromSeconds, toSeconds).
float PeakBetween(const sounds::Mix& mix, double fromSeconds, double toSeconds) {
    float peak = 0.0f;
    // The end is capped at the length of the mix, so a range wholly past the end gives 0.
    for (std::size_t i = mix.frameAt(fromSeconds); i < std::min(mix.frames(), mix.frameAt(toSeconds)); ++i) {
        peak = std::max(peak, std::abs(mix.left[i]));
    }
    return peak;
}

// A 20 ms beep at 0.9 s in a one-second mix; the echo repeats it after 0.25 s.
sounds::Mix BeepNearTheEnd() {
    sounds::Mix mix(8000);
    // Fixes the length at one second, with silence after the beep, so the looped echo has a
    // definite end to wrap at.
    mix.ensureFrames(8000);
    sounds::play(mix, 0.9, {.pitch = 1000.0, .length = 0.02,
                            .env = {.attack = 0.002, .decay = 1.0, .sustain = 1.0, .release = 0.005}});
    return mix;
}

TEST(SoundEcho, LoopRepeatsComeBackAroundToTheStart) {
    sounds::Mix mix = BeepNearTheEnd();
    // The beep at frame 7200 repeats 2000 frames later, at 9200, which wraps to 1200 or 0.15 s.
    // The next repeat lands at 0.40 s, outside both windows checked below.
    sounds::applyEcho(mix, {.leftDelay = 0.25, .rightDelay = 0.25, .feedback = 0.3, .wet = 0.5}, true);
    EXPECT_EQ(mix.frames(), 8000u);
    EXPECT_GT(PeakBetween(mix, 0.15, 0.18), 0.3f);  // first repeat, wrapped past the end
    EXPECT_LT(PeakBetween(mix, 0.0, 0.14), 0.01f);
}

TEST(SoundEcho, EffectRepeatsExtendTheMix) {
    sounds::Mix mix = BeepNearTheEnd();
    sounds::applyEcho(mix, {.leftDelay = 0.25, .rightDelay = 0.25, .feedback = 0.3, .wet = 0.5}, false);
    // Without the loop the mix has to grow by more than one delay of 2000 frames, leaving room for
    // the repeat at 0.9 + 0.25 = 1.15 s.
    EXPECT_GT(mix.frames(), 8000u + 2000u);
    EXPECT_GT(PeakBetween(mix, 1.15, 1.18), 0.3f);
    EXPECT_LT(PeakBetween(mix, 0.0, 0.85), 0.01f);  // nothing comes back before the beep
}

}  // namespace
