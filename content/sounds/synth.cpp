/*
 * Composes short sound effects from layered tone and noise voices and returns them as 16-bit
 * samples, plain or packed. A table pairs each effect's name with a composer function and a peak
 * level. The composer plays its voices into an empty Mix, with any echo applied last, and
 * finishEffect then trims, fades and scales the mix to that peak, so gains inside a composer set
 * only the balance between its layers. MainMusic is not in the table and goes to the music
 * composer instead.
 */
#include "content/sounds/synth.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "content/sounds/dsp.hpp"
#include "content/sounds/music.hpp"

namespace sounds {
namespace {

// Shorter effects are padded with silence up to this length, which is 2205 frames at 44100 Hz.
constexpr double kMinEffectSeconds = 0.05;
// A longer tail is cut here; finishEffect fades out after cutting, so the cut does not click.
constexpr double kMaxEffectSeconds = 2.5;

// Percussive shape: quick attack, exponential fall with time constant `decay`, no sustain.
Voice struck(Voice v, double decay, double attack = 0.002) {
    // Replaces whatever env and length the caller put in v, so neither is worth setting on a voice
    // passed in here.
    v.env = {.attack = attack, .decay = decay, .sustain = 0.0, .release = decay};
    // After 2.5 time constants an exponential fall is at about 8% of its start, and the release
    // takes over from there. With decay 0.1 and attack 0.002 the length is 0.252 s.
    v.length = attack + 2.5 * decay;
    return v;
}

// Bell-like ding: harmonic partials plus a slightly stretched one; the upper partials fade first.
void chime(Mix& m, double at, double hz, double gain, double decay, double pan = 0.0) {
    // Each row is frequency ratio, level and share of the decay. For hz 1000, gain 0.4 and decay
    // 0.3 the last row gives 4160 Hz at gain 0.04 with decay 0.075.
    static constexpr std::array<std::array<double, 3>, 4> kPartials{
        {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.55}, {3.0, 0.18, 0.35}, {4.16, 0.1, 0.25}}};
    for (const auto& [ratio, level, fall] : kPartials) {
        play(m, at, struck({.pitch = hz * ratio, .gain = gain * level, .pan = pan}, decay * fall, 0.0015));
    }
}

// Tiny high sine glints scattered over `span` seconds, on notes of the C major pentatonic.
void sparkle(Mix& m, double at, double span, int count, int lowNote, double gain, std::uint32_t seed) {
    // Semitones above the octave's lowest note.
    static constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / count;
        // The first term runs from 0 to 7 as u goes from 0 towards 1, and the random one adds up
        // to 2, so the highest step is 9.
        const int step = static_cast<int>(u * 8.0) + static_cast<int>(rng.next() % 3);  // drifts upward
        // Five steps make an octave: step 9 is one octave plus entry 4, so lowNote 96 gives 96 +
        // 12 + 9 = 117.
        const int note = lowNote + 12 * (step / 5) + kPentatonic[step % 5];
        // Every glint has its own slot of span / count seconds and a random offset inside it,
        // which keeps the spacing uneven without bunching. With 14 glints over 0.65 s a slot is
        // about 46 ms.
        const double when = at + u * span + rng.uniform(0.0, span / count);
        play(m, when, struck({.pitch = midiHz(note), .gain = gain * (1.0 - 0.5 * u), .pan = rng.uniform(-0.6, 0.6),
                              .fmRatio = 2.0, .fmIndex = 0.08},
                             rng.uniform(0.04, 0.09), 0.001));
    }
}

void click(Mix& m) {
    // The length comes to 0.0015 + 2.5 * 0.006 = 16.5 ms, so the 12 ms pitch fall is complete
    // before the release.
    play(m, 0.0, struck({.pitch = {{0.0, 2400.0}, {0.012, 1200.0}}, .gain = 0.6}, 0.006, 0.0015));
    play(m, 0.0, struck({.wave = Wave::Noise, .gain = 0.35, .filter = Filter::Bandpass, .cutoff = 3500.0,
                         .resonance = 1.2, .seed = 11},
                        0.003, 0.0005));
}

// Two rising blips, the second higher and longer. The first lasts 0.06 s plus a 0.03 s release, so
// its end runs under the second's start at 0.07 s.
void useItem(Mix& m) {
    const Envelope blip{.attack = 0.003, .decay = 0.05, .sustain = 0.6, .release = 0.03};
    play(m, 0.0, {.wave = Wave::SoftSquare, .pitch = {{0.0, midiHz(76)}, {0.03, midiHz(79)}}, .length = 0.06,
                  .env = blip, .gain = 0.35, .filter = Filter::Lowpass, .cutoff = 3000.0});
    const Envelope ring{.attack = 0.003, .decay = 0.12, .sustain = 0.4, .release = 0.08};
    play(m, 0.07, {.wave = Wave::SoftSquare, .pitch = {{0.0, midiHz(84)}, {0.03, midiHz(88)}}, .length = 0.1,
                   .env = ring, .gain = 0.35, .filter = Filter::Lowpass, .cutoff = 4000.0});
    // Doubles the second blip an octave up, with the same start, slide time and envelope so that
    // the two fuse into one tone.
    play(m, 0.07, {.pitch = {{0.0, midiHz(96)}, {0.03, midiHz(100)}}, .length = 0.1, .env = ring, .gain = 0.15});
    // Has to follow the voices: applyEcho works on what the mix already holds, so a voice played
    // later would stay dry. With wrap false it lengthens the mix for the repeats, here by (4.98 +
    // 1) * 0.12, about 0.72 s.
    applyEcho(m, {.leftDelay = 0.09, .rightDelay = 0.12, .feedback = 0.25, .wet = 0.2}, false);
}

void touchBall(Mix& m) {
    play(m, 0.0, struck({.pitch = {{0.0, 520.0}, {0.05, 190.0}}, .gain = 0.8}, 0.035));
    // Starts an octave above the body and dies about three times as fast, so it colours only the
    // attack.
    play(m, 0.0, struck({.wave = Wave::Triangle, .pitch = {{0.0, 1040.0}, {0.03, 400.0}}, .gain = 0.15}, 0.012, 0.001));
    play(m, 0.0, struck({.wave = Wave::Noise, .gain = 0.2, .filter = Filter::Lowpass, .cutoff = 1200.0, .seed = 21},
                        0.005, 0.001));
}

void iceBreak(Mix& m) {
    play(m, 0.0, struck({.wave = Wave::Noise, .gain = 0.9, .filter = Filter::Highpass, .cutoff = 2500.0,
                         .resonance = 0.8, .seed = 31},
                        0.015, 0.0005));
    // A seed of its own keeps this layer from being the same noise as the one above under a
    // different filter.
    play(m, 0.0, struck({.wave = Wave::Noise, .gain = 0.5, .filter = Filter::Bandpass, .cutoff = 5000.0,
                         .resonance = 2.0, .seed = 32},
                        0.03, 0.001));
    play(m, 0.05, struck({.wave = Wave::Noise, .gain = 0.5, .filter = Filter::Highpass, .cutoff = 3500.0, .seed = 33},
                         0.01, 0.0005));
    play(m, 0.0, struck({.pitch = {{0.0, 300.0}, {0.03, 150.0}}, .gain = 0.2}, 0.02, 0.001));
    // Shards: glassy, slightly inharmonic pings tinkling after the crack.
    Rng rng(34);
    for (int i = 0; i < 8; ++i) {
        // Shard i starts between 5 + 20i and 20 + 20i ms. The jitter is smaller than the 20 ms
        // step, so the shards stay in order and the gain below falls steadily in time.
        const double at = 0.005 + i * 0.02 + rng.uniform(0.0, 0.015);
        const double hz = rng.uniform(2500.0, 7000.0);
        const double decay = rng.uniform(0.03, 0.07);
        // Falls from 0.25 for the first shard to 0.075 for the last; i / 10.0 has to stay a
        // floating-point division.
        const double gain = 0.25 * (1.0 - i / 10.0);
        const double pan = rng.uniform(-0.5, 0.5);
        play(m, at, struck({.pitch = hz, .gain = gain, .pan = pan}, decay, 0.0005));
        // A fainter partial at a ratio that is not whole, sharing the shard's start and pan so
        // that both are heard as one piece of glass.
        play(m, at, struck({.pitch = hz * 2.76, .gain = gain * 0.3, .pan = pan}, decay * 0.5, 0.0005));
    }
}

void getStar(Mix& m) {
    const std::array<int, 4> notes{84, 88, 91, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        // The notes come 60 ms apart, alternating left and right; the last one is louder and rings
        // twice as long.
        chime(m, 0.06 * i, midiHz(notes[i]), last ? 0.4 : 0.3, last ? 0.5 : 0.25, i % 2 ? 0.3 : -0.3);
    }
    // Enters together with the last chime, at 3 * 0.06 = 0.18 s.
    sparkle(m, 0.18, 0.3, 6, 96, 0.12, 41);
    applyEcho(m, {.leftDelay = 0.12, .rightDelay = 0.15, .feedback = 0.3, .wet = 0.25}, false);
}

// Root then fifth, a touch of octave on top; each star sits higher than the one before.
void starGive(Mix& m, int root) {
    chime(m, 0.0, midiHz(root), 0.4, 0.3, -0.2);
    chime(m, 0.07, midiHz(root + 7), 0.3, 0.35, 0.2);
    chime(m, 0.14, midiHz(root + 12), 0.12, 0.3);
    applyEcho(m, {.leftDelay = 0.11, .rightDelay = 0.14, .feedback = 0.28, .wet = 0.22}, false);
}
// The table stores plain pointers to functions taking only a Mix, so each root needs a wrapper of
// its own.
void starGive1(Mix& m) { starGive(m, 84); }
void starGive2(Mix& m) { starGive(m, 88); }
void starGive3(Mix& m) { starGive(m, 91); }

void swapBall(Mix& m) {
    // With sustain at full level the decay has nothing to fall to: the sound swells for 70 ms,
    // holds until 90 ms and then releases.
    const Envelope swell{.attack = 0.07, .decay = 1.0, .sustain = 1.0, .release = 0.09};
    // The left half of the whoosh; the right half follows 30 ms later with a different seed, which
    // makes the sound cross from left to right. The cutoff keeps rising until 0.16 s, past the
    // length, so the sweep goes on during the release.
    play(m, 0.0, {.wave = Wave::Noise, .length = 0.09, .env = swell, .gain = 0.8, .pan = -0.4,
                  .filter = Filter::Bandpass, .cutoff = {{0.0, 700.0}, {0.16, 4500.0}}, .resonance = 2.5, .seed = 51});
    play(m, 0.03, {.wave = Wave::Noise, .length = 0.09, .env = swell, .gain = 0.8, .pan = 0.4,
                   .filter = Filter::Bandpass, .cutoff = {{0.0, 900.0}, {0.16, 5000.0}}, .resonance = 2.5, .seed = 52});
    play(m, 0.0, {.pitch = {{0.0, 400.0}, {0.16, 900.0}}, .length = 0.09, .env = swell, .gain = 0.05});
}

void sameSound(Mix& m) {
    sparkle(m, 0.0, 0.65, 14, 96, 0.3, 61);
    play(m, 0.0, {.pitch = {{0.0, 1000.0}, {0.4, 3000.0}}, .length = 0.3,
                  .env = {.attack = 0.1, .decay = 0.2, .sustain = 0.3, .release = 0.2}, .gain = 0.08});
    play(m, 0.0, {.wave = Wave::Noise, .length = 0.4, .env = {.attack = 0.1, .decay = 0.3, .sustain = 0.2, .release = 0.3},
                  .gain = 0.1, .filter = Filter::Highpass, .cutoff = 6000.0, .seed = 62});
    applyEcho(m, {.leftDelay = 0.11, .rightDelay = 0.17, .feedback = 0.4, .wet = 0.35}, false);
}

void lose(Mix& m) {
    // Four notes falling by semitones. They start 0.27 s apart and last 0.24 s plus a 0.06 s
    // release, so each of the first three slightly overlaps the next.
    struct Step { int note; double at, length; };
    const std::array<Step, 4> steps{{{72, 0.0, 0.24}, {71, 0.27, 0.24}, {70, 0.54, 0.24}, {69, 0.81, 0.5}}};
    for (const auto& s : steps) {
        // Compares addresses, which works because s is a reference into the array; with a copy no
        // note would count as the last.
        const bool last = &s == &steps.back();
        // Both curves below start 2% sharp and settle within 60 ms. The last note then drops 4% by
        // 0.7 s, which is its 0.5 s length plus its 0.2 s release.
        const double hz = midiHz(s.note);
        // Each note leans in a little sharp and settles; the last one sags like a sigh.
        const Curve pitch = last ? Curve{{0.0, hz * 1.02}, {0.06, hz}, {0.3, hz}, {0.7, hz * 0.96}}
                                 : Curve{{0.0, hz * 1.02}, {0.06, hz}};
        const Envelope env{.attack = 0.03, .decay = 0.2, .sustain = 0.8, .release = last ? 0.2 : 0.06};
        // The filter opens within 80 ms and closes again by the end of the note. A step shorter
        // than 0.08 s would put the curve's last point before its second.
        play(m, s.at, {.wave = Wave::SoftSquare, .pitch = pitch, .length = s.length, .env = env, .gain = 0.4,
                       .vibratoHz = last ? 5.0 : 0.0, .vibratoDepth = last ? 0.006 : 0.0, .filter = Filter::Lowpass,
                       .cutoff = {{0.0, 600.0}, {0.08, 1800.0}, {s.length, 700.0}}});
        play(m, s.at, {.pitch = pitch, .length = s.length, .env = env, .gain = 0.25});
    }
}

void win(Mix& m) {
    struct Step { int note; double at, length; };
    // Five short notes lead up to the held one at 0.7 s, where the chord, bass and drum hit below
    // come in too; moving that note means moving them.
    const std::array<Step, 6> lead{{{67, 0.0, 0.08}, {72, 0.1, 0.08}, {76, 0.2, 0.08},
                                    {79, 0.3, 0.22}, {76, 0.55, 0.1}, {79, 0.7, 0.85}}};
    for (const auto& s : lead) {
        const bool last = &s == &lead.back();
        const Envelope env{.attack = 0.01, .decay = 0.3, .sustain = 0.7, .release = last ? 0.3 : 0.06};
        play(m, s.at, {.wave = Wave::SoftSquare, .pitch = midiHz(s.note), .length = s.length, .env = env, .gain = 0.35,
                       .vibratoHz = last ? 5.5 : 0.0, .vibratoDepth = last ? 0.004 : 0.0, .filter = Filter::Lowpass,
                       .cutoff = 3500.0});
        play(m, s.at, {.pitch = midiHz(s.note + 12), .length = s.length, .env = env, .gain = 0.1});
    }
    const Envelope pad{.attack = 0.02, .decay = 0.5, .sustain = 0.5, .release = 0.3};
    for (int note : {60, 64, 67, 72}) {
        // The pan spreads the chord by pitch: note 60 lands at -0.5, 67 near the middle at about
        // 0.08 and 72 at 0.5.
        play(m, 0.7, {.wave = Wave::Triangle, .pitch = midiHz(note), .length = 0.85, .env = pad, .gain = 0.08,
                      .pan = (note - 66) / 12.0});
    }
    play(m, 0.7, {.wave = Wave::Triangle, .pitch = midiHz(48), .length = 0.85, .env = pad, .gain = 0.2});
    play(m, 0.7, struck({.pitch = {{0.0, 130.0}, {0.06, 50.0}}, .gain = 0.3}, 0.08));
    play(m, 0.7, struck({.wave = Wave::Noise, .gain = 0.15, .filter = Filter::Highpass, .cutoff = 5000.0, .seed = 71},
                        0.25, 0.002));
    sparkle(m, 0.75, 0.6, 8, 96, 0.15, 72);
    applyEcho(m, {.leftDelay = 0.15, .rightDelay = 0.2, .feedback = 0.25, .wet = 0.2}, false);
}

void coinSound(Mix& m) {
    // The first tone fades out just as the second begins, so the two never stack up.
    play(m, 0.0, {.wave = Wave::SoftSquare, .pitch = midiHz(83), .length = 0.07,
                  .env = {.attack = 0.002, .decay = 1.0, .sustain = 1.0, .release = 0.005}, .gain = 0.35,
                  .filter = Filter::Lowpass, .cutoff = 6000.0});
    // The start is the first tone's length plus its release, 0.07 + 0.005, so the three values
    // have to change together.
    play(m, 0.075, {.wave = Wave::SoftSquare, .pitch = midiHz(88), .length = 0.4,
                    .env = {.attack = 0.003, .decay = 0.15, .sustain = 0.0, .release = 0.1}, .gain = 0.35,
                    .filter = Filter::Lowpass, .cutoff = 6000.0});
}

void breakBall(Mix& m) {
    // The pitch jumps up in 20 ms while the triangle layer below falls towards it, and the two
    // together make the pop.
    play(m, 0.0, struck({.pitch = {{0.0, 700.0}, {0.02, 1900.0}}, .gain = 0.8}, 0.025, 0.001));
    play(m, 0.0, struck({.wave = Wave::Noise, .gain = 0.5, .filter = Filter::Bandpass, .cutoff = 2800.0,
                         .resonance = 1.5, .seed = 81},
                        0.004, 0.0005));
    play(m, 0.0, struck({.wave = Wave::Triangle, .pitch = {{0.0, 2400.0}, {0.02, 1500.0}}, .gain = 0.2}, 0.015, 0.001));
}

void shootDragon(Mix& m) {
    // A cartoon "rawr": up, then down; the fast tremolo gives the growl, the moving lowpass the vowel.
    const Curve pitch{{0.0, 120.0}, {0.12, 200.0}, {0.5, 110.0}};
    // Used as the cutoff of both pitched voices, and turning at the same 0.12 s as the pitch, so
    // the mouth seems to open as the voice rises.
    const Curve vowel{{0.0, 500.0}, {0.12, 1800.0}, {0.5, 600.0}};
    const Envelope env{.attack = 0.03, .decay = 0.3, .sustain = 0.7, .release = 0.15};
    play(m, 0.0, {.wave = Wave::Saw, .pitch = pitch, .length = 0.5, .env = env, .gain = 0.6, .vibratoHz = 6.0,
                  .vibratoDepth = 0.02, .tremoloHz = 28.0, .tremoloDepth = 0.5, .fmRatio = 0.5, .fmIndex = 0.2,
                  .filter = Filter::Lowpass, .cutoff = vowel, .resonance = 2.0});
    // Exactly twice the pitch curve above at every point, with the same vibrato, so it stays an
    // octave up; a change to one curve has to be made to the other.
    play(m, 0.0, {.wave = Wave::SoftSquare, .pitch = {{0.0, 240.0}, {0.12, 400.0}, {0.5, 220.0}}, .length = 0.5,
                  .env = env, .gain = 0.2, .vibratoHz = 6.0, .vibratoDepth = 0.02, .filter = Filter::Lowpass,
                  .cutoff = vowel, .resonance = 2.0});
    // Tremolo at the same 28 Hz as the main voice lets the breath noise pulse with the growl.
    play(m, 0.0, {.wave = Wave::Noise, .length = 0.45,
                  .env = {.attack = 0.05, .decay = 0.25, .sustain = 0.4, .release = 0.15}, .gain = 0.3,
                  .tremoloHz = 28.0, .tremoloDepth = 0.4, .filter = Filter::Lowpass, .cutoff = 1500.0, .seed = 91});
}

void powerShoot(Mix& m) {
    // The slow attack takes up nearly all of the 0.35 s, so the charge keeps growing until just
    // before the hit.
    const Envelope rise{.attack = 0.3, .decay = 1.0, .sustain = 1.0, .release = 0.03};
    play(m, 0.0, {.wave = Wave::Noise, .length = 0.35, .env = rise, .gain = 0.7, .filter = Filter::Bandpass,
                  .cutoff = {{0.0, 300.0}, {0.35, 5000.0}}, .resonance = 1.2, .seed = 101});
    play(m, 0.0, {.wave = Wave::SoftSquare, .pitch = {{0.0, 200.0}, {0.35, 1200.0}}, .length = 0.35, .env = rise,
                  .gain = 0.12, .filter = Filter::Lowpass, .cutoff = 3000.0});
    // Equal to the length of the two rising voices and to the last time in their curves; if it
    // changes, those have to follow, or a gap or overlap appears before the impact.
    constexpr double hit = 0.35;
    play(m, hit, struck({.pitch = {{0.0, 180.0}, {0.08, 55.0}}, .gain = 1.0}, 0.12, 0.001));
    play(m, hit, struck({.wave = Wave::Noise, .gain = 0.6, .filter = Filter::Lowpass,
                         .cutoff = {{0.0, 6000.0}, {0.2, 800.0}}, .seed = 102},
                        0.06, 0.001));
    chime(m, hit, midiHz(91), 0.3, 0.2);
}

void powerFull(Mix& m) {
    const std::array<int, 7> notes{72, 76, 79, 84, 88, 91, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = 0.04 * i;
        const double hz = midiHz(notes[i]);
        // The main tone and its slightly sharp copy sit on opposite sides and swap with every
        // note. The 0.4% offset makes them beat, about four times a second at 1000 Hz.
        const double pan = i % 2 ? 0.35 : -0.35;
        play(m, at, struck({.wave = Wave::Triangle, .pitch = hz, .gain = 0.25, .pan = pan}, 0.25, 0.003));
        play(m, at, struck({.pitch = hz * 1.004, .gain = 0.15, .pan = -pan}, 0.25, 0.003));
    }
    // The "charged" hum: a chord shimmering through fast tremolo.
    const Envelope hold{.attack = 0.05, .decay = 0.3, .sustain = 0.6, .release = 0.3};
    for (int note : {84, 91, 96}) {
        // Begins one 40 ms step after the last note of the run, which starts at 6 * 0.04 = 0.24 s.
        play(m, 0.28, {.wave = Wave::Triangle, .pitch = midiHz(note), .length = 0.45, .env = hold, .gain = 0.12,
                       .tremoloHz = 12.0, .tremoloDepth = 0.5});
    }
    play(m, 0.0, {.wave = Wave::Noise, .length = 0.5, .env = {.attack = 0.4, .decay = 1.0, .sustain = 1.0, .release = 0.3},
                  .gain = 0.06, .filter = Filter::Highpass, .cutoff = 4000.0, .seed = 111});
    applyEcho(m, {.leftDelay = 0.09, .rightDelay = 0.13, .feedback = 0.35, .wet = 0.3}, false);
}

void lighting(Mix& m) {
    // The FM ratio is not whole, which puts the sidebands off the harmonic series and makes the
    // falling zap harsh rather than musical.
    play(m, 0.0, {.wave = Wave::Saw, .pitch = {{0.0, 1800.0}, {0.25, 150.0}}, .length = 0.25,
                  .env = {.attack = 0.002, .decay = 0.15, .sustain = 0.5, .release = 0.1}, .gain = 0.4,
                  .tremoloHz = 45.0, .tremoloDepth = 0.8, .fmRatio = 2.37, .fmIndex = 1.5, .filter = Filter::Highpass,
                  .cutoff = 300.0});
    play(m, 0.0, struck({.pitch = {{0.0, 3000.0}, {0.08, 500.0}}, .gain = 0.3}, 0.03, 0.001));
    // Crackle: short bright noise sparks at irregular moments.
    Rng rng(121);
    for (int i = 0; i < 10; ++i) {
        // The starts are independent draws, so sparks can overlap and come in any order. The gain
        // falls with i and not with time, from 0.6 to 0.15, so a loud spark can come late.
        const double at = rng.uniform(0.0, 0.4);
        // A separate seed for each spark, 122 to 131, keeps overlapping ones from repeating the
        // same noise.
        play(m, at, struck({.wave = Wave::Noise, .gain = 0.6 * (1.0 - i / 12.0), .pan = rng.uniform(-0.5, 0.5),
                            .filter = Filter::Highpass, .cutoff = 2000.0, .seed = 122 + static_cast<std::uint32_t>(i)},
                           rng.uniform(0.003, 0.01), 0.0005));
    }
}

void drop(Mix& m) {
    play(m, 0.0, struck({.pitch = {{0.0, 360.0}, {0.02, 300.0}}, .gain = 0.8}, 0.03, 0.001));
    // A short, fixed-pitch knock over the falling body; its decay is less than half as long, so it
    // marks only the contact.
    play(m, 0.0, struck({.pitch = 1180.0, .gain = 0.35}, 0.012, 0.0005));
    play(m, 0.0, struck({.wave = Wave::Noise, .gain = 0.4, .filter = Filter::Bandpass, .cutoff = 1800.0,
                         .resonance = 3.0, .seed = 131},
                        0.003, 0.0005));
}

void dragonRescue(Mix& m) {
    struct Step { int note; double at, length; };
    const std::array<Step, 7> tune{{{79, 0.0, 0.1}, {83, 0.12, 0.1}, {86, 0.24, 0.1}, {91, 0.36, 0.3},
                                    {88, 0.72, 0.1}, {90, 0.84, 0.1}, {91, 0.96, 0.4}}};
    for (const auto& s : tune) {
        // The factor 0.89 below is close to 2^(-2/12), two semitones down.
        const double hz = midiHz(s.note);
        // Every note chirps up into place from a whole tone below.
        const Curve pitch{{0.0, hz * 0.89}, {0.025, hz}};
        const Envelope env{.attack = 0.004, .decay = 0.2, .sustain = 0.5, .release = 0.08};
        play(m, s.at, {.wave = Wave::Triangle, .pitch = pitch, .length = s.length, .env = env, .gain = 0.3});
        play(m, s.at, {.wave = Wave::SoftSquare, .pitch = pitch, .length = s.length, .env = env, .gain = 0.08,
                       .filter = Filter::Lowpass, .cutoff = 4000.0});
    }
    // Two pairs of chirps, one during each long note of the tune: 0.36 to 0.66 s on the left and
    // 0.96 to 1.36 s on the right.
    for (double at : {0.5, 0.56, 1.25, 1.31}) {
        play(m, at, struck({.pitch = {{0.0, 2500.0}, {0.04, 4200.0}}, .gain = 0.15, .pan = at < 1.0 ? -0.5 : 0.5},
                           0.015, 0.003));
    }
    const Envelope pad{.attack = 0.03, .decay = 0.4, .sustain = 0.5, .release = 0.25};
    // A chord under the final note, starting with it at 0.96 s.
    for (int note : {67, 71, 74}) {
        play(m, 0.96, {.wave = Wave::Triangle, .pitch = midiHz(note), .length = 0.45, .env = pad, .gain = 0.1});
    }
    applyEcho(m, {.leftDelay = 0.12, .rightDelay = 0.16, .feedback = 0.25, .wet = 0.2}, false);
}

void cloudBreak(Mix& m) {
    const Envelope puff{.attack = 0.08, .decay = 0.2, .sustain = 0.3, .release = 0.35};
    // Opens quickly and then closes until 0.5 s, which is the 0.15 s length plus the 0.35 s
    // release of puff.
    const Curve open{{0.0, 400.0}, {0.12, 2800.0}, {0.5, 700.0}};
    play(m, 0.0, {.wave = Wave::Noise, .length = 0.15, .env = puff, .gain = 0.9, .pan = -0.4,
                  .filter = Filter::Lowpass, .cutoff = open, .seed = 141});
    // The same puff on the other side, 10 ms later and with its own noise, so the two sides differ
    // and the cloud sounds wide.
    play(m, 0.01, {.wave = Wave::Noise, .length = 0.15, .env = puff, .gain = 0.9, .pan = 0.4,
                   .filter = Filter::Lowpass, .cutoff = open, .seed = 142});
    play(m, 0.0, {.wave = Wave::Noise, .length = 0.12, .env = puff, .gain = 0.3, .filter = Filter::Bandpass,
                  .cutoff = 1200.0, .resonance = 0.8, .seed = 143});
    play(m, 0.0, struck({.pitch = {{0.0, 180.0}, {0.06, 90.0}}, .gain = 0.25}, 0.06, 0.01));
}

void bomb(Mix& m) {
    // The gains in this composer add up to 3.0. The mix holds floats and is scaled only at the
    // end, so they can go past full scale here.
    play(m, 0.0, {.pitch = {{0.0, 140.0}, {0.35, 38.0}}, .length = 0.6,
                  .env = {.attack = 0.002, .decay = 0.35, .sustain = 0.0, .release = 0.3}, .gain = 1.0});
    play(m, 0.0, struck({.wave = Wave::Noise, .gain = 0.8, .filter = Filter::Lowpass, .cutoff = 4000.0, .seed = 151},
                        0.004, 0.0005));
    play(m, 0.0, {.wave = Wave::Noise, .length = 0.9, .env = {.attack = 0.003, .decay = 0.35, .sustain = 0.0, .release = 0.4},
                  .gain = 0.8, .filter = Filter::Lowpass, .cutoff = {{0.0, 4000.0}, {1.0, 250.0}}, .seed = 152});
    play(m, 0.0, {.wave = Wave::Saw, .pitch = {{0.0, 55.0}, {0.8, 35.0}}, .length = 0.8,
                  .env = {.attack = 0.01, .decay = 0.4, .sustain = 0.0, .release = 0.3}, .gain = 0.4,
                  .filter = Filter::Lowpass, .cutoff = 200.0});
}

// The name is the key that SynthesizeSound compares exactly, case included. The peak is a fraction
// of full scale: 0.45 brings the loudest sample to about 14745 of 32767.
struct Effect {
    const char* name;
    void (*compose)(Mix&);
    double peak;  // loudness relative to the others; UI ticks stay soft, the bomb is loudest
};

// The order here is the order of SoundNames(). The size has to match the number of rows: with too
// few, the rest would hold null names and null functions, which the lookups below do not check
// for.
constexpr std::array<Effect, 22> kEffects{{
    {"Click", click, 0.45},
    {"UseItem", useItem, 0.6},
    {"TouchBall", touchBall, 0.55},
    {"IceBreak", iceBreak, 0.7},
    {"GetStar", getStar, 0.7},
    {"SwapBall", swapBall, 0.5},
    {"SameSound", sameSound, 0.6},
    {"Lose", lose, 0.6},
    {"Win", win, 0.8},
    {"CoinSound", coinSound, 0.5},
    {"Break", breakBall, 0.65},
    {"StarGive1", starGive1, 0.65},
    {"StarGive2", starGive2, 0.65},
    {"StarGive3", starGive3, 0.65},
    {"ShootDragon", shootDragon, 0.75},
    {"PowerShoot", powerShoot, 0.85},
    {"PowerFull", powerFull, 0.7},
    {"Lighting", lighting, 0.7},
    {"Drop", drop, 0.6},
    {"DragonRescue", dragonRescue, 0.75},
    {"CloudBreak", cloudBreak, 0.55},
    {"Bomb", bomb, 0.89},
}};

}  // namespace
}  // namespace sounds

// Samples are interleaved, so the count is divided by the channels first: 88200 samples in stereo
// at 44100 Hz are 1 second. A clip without a rate or channels gives 0 instead of dividing by zero.
double PcmClip::seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0;
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

const std::vector<std::string>& SoundNames() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& effect : sounds::kEffects) all.emplace_back(effect.name);
        all.emplace_back("MainMusic");
        return all;
    }();
    return names;
}

PcmClip SynthesizeSound(const std::string& name, int sampleRate) {
    // A rate below telephone quality is a caller error; it gets the same empty clip as an unknown name.
    if (sampleRate < 8000) return {};
    // Has to come before the table search, which would not find the music and would return an
    // empty clip.
    if (name == "MainMusic") return sounds::composeMainMusic(sampleRate);
    const auto it = std::find_if(sounds::kEffects.begin(), sounds::kEffects.end(),
                                 [&](const sounds::Effect& e) { return name == e.name; });
    if (it == sounds::kEffects.end()) return {};
    // Only reserves memory, 3.5 s for each channel. The extra second leaves room for tails that
    // finishEffect cuts off later; a longer mix still grows.
    sounds::Mix mix(sampleRate, sounds::kMaxEffectSeconds + 1.0);
    it->compose(mix);
    PcmClip clip = sounds::finishEffect(std::move(mix), it->peak, sounds::kMinEffectSeconds, sounds::kMaxEffectSeconds);
    // A sound the same on both sides is kept once: the mixer plays it on both.
    bool mono = true;
    // Stops at the first pair that differs. Reading i + 1 stays in range because finishEffect
    // always returns stereo pairs.
    for (std::size_t i = 0; mono && i < clip.samples.size(); i += 2) mono = clip.samples[i] == clip.samples[i + 1];
    if (mono) {
        // Packs in place going forward: the read at 2 * i is never behind the write at i, so no
        // sample is overwritten before it is read. For example, 5 5 9 9 becomes 5 9.
        for (std::size_t i = 0; i < clip.samples.size() / 2; ++i) clip.samples[i] = clip.samples[2 * i];
        clip.samples.resize(clip.samples.size() / 2);
        // Shrinking the size alone keeps the stereo capacity, so this asks for the unused half
        // back.
        clip.samples.shrink_to_fit();
        // Goes together with the halved sample count; left at 2, the clip would count as half as
        // long.
        clip.channels = 1;
    }
    return clip;
}

PackedClip SynthesizePackedSound(const std::string& name, int sampleRate) {
    // This route does not pass through SynthesizeSound, so it checks the rate itself. Music at a
    // lower rate falls through to the call below and comes back empty.
    if (name == "MainMusic" && sampleRate >= 8000) return {sampleRate, true, sounds::composeMainMusicPacked(sampleRate)};
    const PcmClip clip = SynthesizeSound(name, sampleRate);
    // An unknown name or a rate that is too low ends here as a default PackedClip, and the packer
    // is not called.
    if (clip.samples.empty()) return {};
    return {clip.sampleRate, clip.loop, engine::PackSound(clip.samples, clip.channels)};
}

const char* SoundRevision() { return HEXDROP_SOUND_REVISION; }
