#include "content/sounds/music.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "content/sounds/dsp.hpp"

namespace sounds {
namespace {

// 96 BPM in 4/4: eight bars are exactly 20 seconds, a whole number of frames at any rate.
constexpr double kBpm = 96.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;

double beats(double count) { return count * 60.0 / kBpm; }

struct Note {
    double beat;    // from the start of its bar
    double length;  // beats
    int midi;
};

struct Bar {
    std::array<int, 4> chord;  // arpeggio tones, low to high
    int bassRoot;
};

// C, Am, F, G: the band plays it twice under the eight bars of the tune, so it is rendered once.
constexpr int kProgressionBars = 4;
constexpr std::array<Bar, kProgressionBars> kProgression{{
    {{60, 64, 67, 72}, 48}, {{57, 60, 64, 69}, 45}, {{57, 60, 65, 69}, 41}, {{55, 59, 62, 67}, 43},
}};

struct MelodyBar {
    std::array<Note, 6> notes;
    int count;
};

// The tune; bar 8 comes to rest on G so the loop leans back into the opening C.
constexpr std::array<MelodyBar, kBars> kMelody{{
    {{{{0, .5, 67}, {.5, .5, 72}, {1, 1, 76}, {2, .5, 74}, {2.5, .5, 72}, {3, 1, 76}}}, 6},
    {{{{0, 1.5, 81}, {1.5, .5, 79}, {2, 1, 76}, {3, 1, 72}}}, 4},
    {{{{0, .5, 77}, {.5, .5, 79}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}}}, 5},
    {{{{0, 2, 79}, {2, .5, 77}, {2.5, .5, 76}, {3, 1, 74}}}, 4},
    {{{{0, .5, 76}, {.5, .5, 79}, {1, 1, 84}, {2, .5, 83}, {2.5, .5, 81}, {3, 1, 79}}}, 6},
    {{{{0, 1, 84}, {1, .5, 83}, {1.5, .5, 81}, {2, 2, 76}}}, 4},
    {{{{0, .5, 77}, {.5, .5, 81}, {1, 1, 84}, {2, 1, 86}, {3, .5, 84}, {3.5, .5, 81}}}, 6},
    {{{{0, 1, 83}, {1, 1, 86}, {2, 1.5, 79}}}, 3},
}};

constexpr std::array<int, 8> kArpeggio{0, 2, 1, 2, 3, 2, 1, 2};
constexpr std::array<Note, 5> kBassLine{{{0, .9, 0}, {1.5, .45, 0}, {2, .9, 7}, {3, .45, 12}, {3.5, .45, 7}}};

void melody(Mix& m) {
    const Envelope env{.attack = 0.01, .decay = 0.25, .sustain = 0.55, .release = 0.12};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int i = 0; i < kMelody[bar].count; ++i) {
            const Note& n = kMelody[bar].notes[i];
            const double at = beats(bar * kBeatsPerBar + n.beat);
            const double length = beats(n.length) * 0.9;  // a breath between notes
            play(m, at, {.wave = Wave::Triangle, .pitch = midiHz(n.midi), .length = length, .env = env, .gain = 0.28,
                         .pan = -0.15, .vibratoHz = 5.0, .vibratoDepth = 0.003});
            play(m, at, {.pitch = midiHz(n.midi + 12), .length = length, .env = env, .gain = 0.07, .pan = -0.15});
        }
    }
}

void accompaniment(Mix& m) {
    for (int bar = 0; bar < kProgressionBars; ++bar) {
        const Bar& b = kProgression[bar];
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
            const double at = beats(bar * kBeatsPerBar + 0.5 * step);
            play(m, at, {.wave = Wave::Triangle, .pitch = midiHz(b.chord[kArpeggio[step]]), .length = beats(0.4),
                         .env = {.attack = 0.005, .decay = 0.18, .sustain = 0.0, .release = 0.12}, .gain = 0.1,
                         .pan = 0.3});
        }
        for (const Note& n : kBassLine) {
            const double at = beats(bar * kBeatsPerBar + n.beat);
            const Envelope env{.attack = 0.008, .decay = 0.3, .sustain = 0.6, .release = 0.08};
            play(m, at, {.wave = Wave::Triangle, .pitch = midiHz(b.bassRoot + n.midi), .length = beats(n.length),
                         .env = env, .gain = 0.42});
        }
    }
}

void drums(Mix& m) {
    const Envelope kick{.attack = 0.002, .decay = 0.09, .sustain = 0.0, .release = 0.12};
    const Envelope snap{.attack = 0.001, .decay = 0.05, .sustain = 0.0, .release = 0.08};
    const Envelope tick{.attack = 0.001, .decay = 0.02, .sustain = 0.0, .release = 0.03};
    std::uint32_t seed = 1000;
    for (int bar = 0; bar < kProgressionBars; ++bar) {
        const double barStart = bar * kBeatsPerBar;
        const bool turnaround = bar == kProgressionBars - 1;
        for (double beat : {0.0, 2.0, 2.5}) {
            if (beat == 2.5 && !turnaround) continue;
            play(m, beats(barStart + beat), {.pitch = {{0.0, 120.0}, {0.05, 48.0}}, .length = 0.08, .env = kick,
                                             .gain = 0.5});
        }
        for (double beat : {1.0, 3.0}) {
            play(m, beats(barStart + beat), {.wave = Wave::Noise, .length = 0.03, .env = snap, .gain = 0.15,
                                             .filter = Filter::Bandpass, .cutoff = 1800.0, .resonance = 0.9,
                                             .seed = ++seed});
            play(m, beats(barStart + beat), {.pitch = 190.0, .length = 0.02,
                                             .env = {.attack = 0.001, .decay = 0.04, .sustain = 0.0, .release = 0.05},
                                             .gain = 0.1});
        }
        for (int step = 0; step < 8; ++step) {
            const bool offbeat = step % 2 == 1;
            play(m, beats(barStart + 0.5 * step), {.wave = Wave::Noise, .length = 0.01, .env = tick,
                                                   .gain = offbeat ? 0.08 : 0.05, .pan = 0.2,
                                                   .filter = Filter::Highpass, .cutoff = 7000.0, .seed = ++seed});
        }
    }
}

// The loop is made half a second at a time, so that it never lies in memory as floats; it is
// made twice, first to measure it (its mean and peak) and then to write it out.
class MusicMaker {
public:
    explicit MusicMaker(int rate)
        : rate_(rate),
          loopFrames_(framesFor(beats(kBars * kBeatsPerBar), rate)),
          cycleFrames_(framesFor(beats(kProgressionBars * kBeatsPerBar), rate)),
          stretchFrames_(std::max<std::size_t>(framesFor(0.5, rate), 1)),
          lead_(Mix::stretch(rate, 0, stretchFrames_)),
          band_(Mix::stretch(rate, 0, stretchFrames_)),
          past_(Mix::stretch(rate, 0, stretchFrames_)) {}

    // Hands the loop's samples over a stretch at a time, interleaved stereo.
    void make(const std::function<void(const std::vector<std::int16_t>&)>& take) {
        const Echo echo{.leftDelay = beats(0.75), .rightDelay = beats(1.0), .feedback = 0.3, .wet = 0.25,
                        .damping = 3500.0};
        EchoLine warmed(echo, rate_, loopFrames_);
        // Warm-up over the end of the loop, so the repeats that wrap around are in the rings.
        const std::size_t tail = std::min(loopFrames_, EchoLine::tailFrames(echo, rate_));
        for (std::size_t at = loopFrames_ - tail; at < loopFrames_; at += lead_.frames()) {
            makeLead(at, std::min(stretchFrames_, loopFrames_ - at));
            warmed.process(lead_.left.data(), lead_.right.data(), lead_.frames(), false);
        }
        LoopFinisher finisher(loopFrames_);
        std::vector<std::int16_t> samples;
        for (bool writing : {false, true}) {
            EchoLine line = warmed;
            for (std::size_t at = 0; at < loopFrames_; at += lead_.frames()) {
                // A stretch never straddles the band's cycle, so it reads the band in one piece.
                const std::size_t count =
                    std::min({stretchFrames_, loopFrames_ - at, cycleFrames_ - at % cycleFrames_});
                makeLead(at, count);
                line.process(lead_.left.data(), lead_.right.data(), count, true);
                addBand(at, count);
                if (writing) {
                    finisher.write(lead_, 0.8, samples);
                    take(samples);
                } else {
                    finisher.measure(lead_);
                }
            }
        }
    }
    std::size_t frames() const { return loopFrames_; }

private:
    // The tune over [at, at + count), with what rings on past the loop's end added back in.
    void makeLead(std::size_t at, std::size_t count) {
        lead_.restart(at, count);
        melody(lead_);
        past_.restart(at + loopFrames_, count);
        melody(past_);
        fold(lead_, past_);
    }
    // The band cycle, over and over under the tune, likewise folded around its own end.
    void addBand(std::size_t at, std::size_t count) {
        const std::size_t in = at % cycleFrames_;
        band_.restart(in, count);
        accompaniment(band_);
        drums(band_);
        past_.restart(in + cycleFrames_, count);
        accompaniment(past_);
        drums(past_);
        fold(band_, past_);
        fold(lead_, band_);
    }
    static void fold(Mix& into, const Mix& from) {
        for (std::size_t i = 0; i < into.frames(); ++i) {
            into.left[i] += from.left[i];
            into.right[i] += from.right[i];
        }
    }

    int rate_;
    std::size_t loopFrames_, cycleFrames_, stretchFrames_;
    Mix lead_, band_;
    Mix past_;  // what rings on past the end of the loop (or of the band's cycle)
};

}  // namespace

// 96 BPM: the eight bars are exactly 20 seconds and the band's four 10, whole numbers of frames
// at any rate, so band cycles match the loop to the frame.
PcmClip composeMainMusic(int sampleRate) {
    MusicMaker maker(sampleRate);
    PcmClip clip;
    clip.sampleRate = sampleRate;
    clip.loop = true;
    clip.samples.reserve(2 * maker.frames());
    maker.make([&](const std::vector<std::int16_t>& s) { clip.samples.insert(clip.samples.end(), s.begin(), s.end()); });
    return clip;
}

engine::PackedSound composeMainMusicPacked(int sampleRate) {
    MusicMaker maker(sampleRate);
    engine::SoundPacker packer(2, maker.frames());
    maker.make([&](const std::vector<std::int16_t>& s) { packer.add(s.data(), s.size() / 2); });
    return packer.finish();
}

}  // namespace sounds
