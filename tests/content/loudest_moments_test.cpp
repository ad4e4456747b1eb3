// The game's loudest moments, rendered offline through the mixer with every volume at full:
// no combination of its sounds may clip, and an ordinary moment must pass the limiter
// untouched.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/sounds/synth.hpp"
#include "engine/audio/mixer.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kFullScale = 32767;

const std::map<std::string, std::shared_ptr<engine::SoundBuffer>>& Buffers() {
    static const auto buffers = [] {
        std::map<std::string, std::shared_ptr<engine::SoundBuffer>> all;
        for (const std::string& name : SoundNames()) {
            PcmClip clip = SynthesizeSound(name, kRate);
            auto b = std::make_shared<engine::SoundBuffer>();
            b->sampleRate = clip.sampleRate;
            b->channels = clip.channels;
            b->samples = std::move(clip.samples);
            b->loop = clip.loop;
            all.emplace(name, std::move(b));
        }
        return all;
    }();
    return buffers;
}

struct Cue {
    double at;  // seconds
    std::string sound;
};

struct Moment {
    const char* name;
    std::vector<Cue> cues;
    double seconds;
};

void Repeat(std::vector<Cue>& cues, const std::string& sound, double from, double every, int times) {
    for (int i = 0; i < times; ++i) cues.push_back({from + every * i, sound});
}

std::vector<Moment> LoudestMoments() {
    std::vector<Moment> moments;

    // The win sequence: bonus bubbles dropping into the slots, the fanfare with the popup, the
    // stars one by one, then the coins counted up one sound each.
    Moment win{"win fanfare", {}, 4.0};
    Repeat(win.cues, "Drop", 0.0, 0.12, 8);
    win.cues.push_back({1.0, "Win"});
    win.cues.push_back({1.76, "StarGive1"});
    win.cues.push_back({2.06, "StarGive2"});
    win.cues.push_back({2.36, "StarGive3"});
    Repeat(win.cues, "CoinSound", 2.66, 0.05, 30);
    moments.push_back(std::move(win));

    // A last shot that sets off fire and lightning, then the lose popup with its clicks.
    Moment popup{"lose popup over a big last shot", {}, 2.0};
    popup.cues.push_back({0.0, "Bomb"});
    popup.cues.push_back({0.0, "Lighting"});
    Repeat(popup.cues, "Break", 0.02, 0.03, 8);
    Repeat(popup.cues, "Drop", 0.1, 0.02, 8);
    popup.cues.push_back({0.45, "Lose"});
    popup.cues.push_back({0.5, "Click"});
    popup.cues.push_back({0.5, "Click"});
    moments.push_back(std::move(popup));

    Moment all{"every effect at once", {}, 2.5};
    for (const std::string& name : SoundNames()) {
        if (name != "MainMusic") all.cues.push_back({0.0, name});
    }
    moments.push_back(std::move(all));

    // More than the mixer has voices: the oldest give way.
    Moment fire{"a field of fire", {}, 1.5};
    Repeat(fire.cues, "Bomb", 0.0, 0.0, 20);
    Repeat(fire.cues, "Bomb", 0.03, 0.0, 20);
    moments.push_back(std::move(fire));
    return moments;
}

std::size_t Frames(const engine::SoundBuffer& b) { return b.samples.size() / static_cast<std::size_t>(b.channels); }

// The i-th sample of the buffer as interleaved stereo: a mono one is heard on both sides.
int Sample(const engine::SoundBuffer& b, std::size_t i) { return b.channels == 2 ? b.samples[i] : b.samples[i / 2]; }

// The moment through the mixer, the music under it from the start.
std::vector<std::int16_t> RenderThroughMixer(const Moment& m) {
    engine::Mixer mixer(kRate);
    for (const auto& [name, buffer] : Buffers()) mixer.load(name, buffer);
    mixer.playMusic("MainMusic", 1.0f, true);
    std::vector<Cue> cues = m.cues;
    std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });
    const auto total = static_cast<std::size_t>(m.seconds * kRate);
    std::vector<std::int16_t> out(total * 2);
    std::size_t done = 0;
    for (const Cue& c : cues) {
        const auto at = std::min(total, static_cast<std::size_t>(c.at * kRate));
        mixer.render(out.data() + 2 * done, at - done);
        done = at;
        mixer.playEffect(c.sound, 1.0f, false);
    }
    mixer.render(out.data() + 2 * done, total - done);
    return out;
}

// The same sounds simply added at their own levels.
double PlainSumPeak(const Moment& m) {
    const auto total = static_cast<std::size_t>(m.seconds * kRate) * 2;
    std::vector<double> sum(total, 0.0);
    auto add = [&](const engine::SoundBuffer& b, std::size_t from) {
        for (std::size_t i = 0; i < 2 * Frames(b) && from + i < total; ++i) sum[from + i] += Sample(b, i);
    };
    add(*Buffers().at("MainMusic"), 0);
    for (const Cue& c : m.cues) add(*Buffers().at(c.sound), 2 * static_cast<std::size_t>(c.at * kRate));
    double peak = 0;
    for (double v : sum) peak = std::max(peak, std::abs(v));
    return peak;
}

TEST(LoudestMoments, NoCombinationOfSoundsClips) {
    for (const Moment& m : LoudestMoments()) {
        ASSERT_GT(PlainSumPeak(m), kFullScale) << m.name << " is not a moment that would clip";
        const std::vector<std::int16_t> out = RenderThroughMixer(m);
        int peak = 0;
        int fullScale = 0;
        for (std::int16_t s : out) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            fullScale += std::abs(static_cast<int>(s)) >= kFullScale;
        }
        EXPECT_EQ(fullScale, 0) << m.name;
        EXPECT_LE(peak, static_cast<int>(engine::Mixer::kCeiling * kFullScale) + 1) << m.name;
        EXPECT_GT(peak, kFullScale / 4) << m.name << ": limited into near silence";
    }
}

TEST(LoudestMoments, AnyOneEffectOverTheMusicPassesUntouched) {
    const engine::SoundBuffer& music = *Buffers().at("MainMusic");
    for (const std::string& name : SoundNames()) {
        if (name == "MainMusic") continue;
        const engine::SoundBuffer& effect = *Buffers().at(name);
        engine::Mixer mixer(kRate);
        mixer.load("MainMusic", Buffers().at("MainMusic"));
        mixer.load(name, Buffers().at(name));
        mixer.playMusic("MainMusic", 1.0f, true);
        mixer.playEffect(name, 1.0f, false);
        const std::size_t lag = mixer.latencyFrames() * 2;
        std::vector<std::int16_t> out(2 * Frames(effect) + lag);
        mixer.render(out.data(), out.size() / 2);
        int worst = 0;
        for (std::size_t i = 0; i < 2 * Frames(effect); ++i) {
            const double plain = music.samples[i] * engine::Mixer::kMusicHeadroom + Sample(effect, i) * engine::Mixer::kSoundHeadroom;
            worst = std::max(worst, static_cast<int>(std::abs(out[i + lag] - plain)));
        }
        EXPECT_LE(worst, 1) << name;
    }
}

}  // namespace
