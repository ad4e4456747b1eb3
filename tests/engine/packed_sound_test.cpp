// Packed sounds come back exactly as they went in, whatever the samples, and play the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/packed_sound.hpp"
#include "engine/audio/packed_sound_file.hpp"

namespace {

using engine::PackedSound;

// Repeatable noise: the same seed gives the same samples, so a failure can be reproduced. The
// unsigned arithmetic wraps by definition, and the upper 16 bits become the sample, covering the
// full signed range.
std::vector<std::int16_t> Noise(std::size_t samples, std::uint32_t seed) {
    std::vector<std::int16_t> out(samples);
    for (auto& s : out) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<std::int16_t>(seed >> 16);
    }
    return out;
}

// In stereo the sides differ in both pitch and loudness, so swapped or mixed-up channels cannot go
// unnoticed. Time is counted at 44100 frames a second whatever rate a test later gives the buffer.
std::vector<std::int16_t> Tone(std::size_t frames, int channels) {
    std::vector<std::int16_t> out;
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / 44100;
        out.push_back(static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * t)));
        if (channels == 2) out.push_back(static_cast<std::int16_t>(9000 * std::sin(2 * 3.14159265 * 660 * t)));
    }
    return out;
}

TEST(PackedSound, ComesBackExactly) {
    std::vector<std::int16_t> extremes;  // the largest misses there are, both sides apart
    for (int i = 0; i < 600; ++i) {
        const std::int16_t high = 32767, low = -32768;
        // Both sides jump between the two limits on every frame, in opposite directions. Each jump
        // is 65535, a difference that does not fit in 16 bits.
        extremes.insert(extremes.end(), {i % 2 ? high : low, i % 2 ? low : high});
    }
    struct Case {
        const char* what;
        std::vector<std::int16_t> samples;
        int channels;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, 2},
        {"one frame", {-5, 7}, 2},
        {"silence", std::vector<std::int16_t>(3000, 0), 1},
        {"a tone, mono, not whole blocks", Tone(1000, 1), 1},
        {"a tone, stereo", Tone(5000, 2), 2},
        {"noise", Noise(2 * 2049, 7), 2},
        {"extremes", extremes, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PackedSound packed = engine::PackSound(c.samples, c.channels);
        EXPECT_EQ(packed.channels, c.channels);
        // The length is kept in frames, so the two samples of the stereo case count as one, and
        // the empty case must come back with zero frames.
        EXPECT_EQ(packed.frames, c.samples.size() / static_cast<std::size_t>(c.channels));
        EXPECT_EQ(engine::UnpackSound(packed), c.samples);
    }
    // The plain second takes 44100 frames * 2 channels * 2 bytes = 176400 bytes, so the limit is
    // 88200.
    EXPECT_LT(engine::PackSound(Tone(44100, 2), 2).bytes.size(), 44100u * 2 * 2 / 2) << "a tone packs to under half";

    // Fed in pieces of any size, the packer makes the same bytes.
    const std::vector<std::int16_t> tone = Tone(3000, 2);
    engine::SoundPacker pieces(2);
    for (std::size_t at = 0; at < 3000;) {
        // The sizes vary with the position: 1, 2, 4, 8 and so on up to 256, then irregular ones of
        // at most 301, the last cut to what is left. Pieces therefore start and end at many
        // different places.
        const std::size_t n = std::min<std::size_t>(3000 - at, 1 + at % 301);
        // The pointer moves by samples, two per frame, while the count passed along is in frames.
        pieces.add(tone.data() + 2 * at, n);
        at += n;
    }
    EXPECT_EQ(pieces.finish().bytes, engine::PackSound(tone, 2).bytes);
}

TEST(PackedSound, PlaysAsThePlainSamplesDoAndLoops) {
    constexpr int kRate = 44100;
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto plain = std::make_shared<engine::SoundBuffer>();
        plain->channels = channels;
        // The extra 17 frames leave a last block that is not full.
        plain->samples = Tone(3 * PackedSound::kBlockFrames + 17, channels);
        auto packed = std::make_shared<engine::SoundBuffer>();
        packed->channels = channels;
        packed->packed = engine::PackSound(plain->samples, channels);
        // A new mixer for every call, so both renderings start from the same state. One buffer is
        // loaded under two names, which makes the music and the effect read the same packed data
        // from different positions at once.
        auto render = [&](std::shared_ptr<engine::SoundBuffer> buffer) {
            engine::Mixer mixer(kRate);
            mixer.load("Music", buffer);
            mixer.load("Pop", buffer);
            mixer.playMusic("Music", 1.0f, true);
            std::vector<std::int16_t> out(2 * 3000);
            mixer.render(out.data(), 1000);
            mixer.playEffect("Pop", 0.7f, false);  // over the music, started halfway through a block
            // The first call filled 1000 frames, which are 2000 samples, so the second continues
            // right behind them.
            mixer.render(out.data() + 2000, 2000);
            return out;
        };
        EXPECT_EQ(render(packed), render(plain));
    }
    // At another rate it is converted as the plain samples are.
    auto plain = std::make_shared<engine::SoundBuffer>();
    // At half the output rate, 2000 frames last for 4000 output frames. Rendering 5000 also
    // compares how the sound ends and the silence after it.
    plain->sampleRate = 22050;
    plain->channels = 2;
    plain->samples = Tone(2000, 2);
    auto packed = std::make_shared<engine::SoundBuffer>(*plain);
    packed->packed = engine::PackSound(plain->samples, 2);
    // The copy brought the rate and channels along but also the plain samples. They have to go, or
    // the test would not show that the packed form is what gets played.
    packed->samples.clear();
    auto render = [&](std::shared_ptr<engine::SoundBuffer> buffer) {
        engine::Mixer mixer(kRate);
        mixer.load("Pop", buffer);
        mixer.playEffect("Pop", 1.0f, false);
        std::vector<std::int16_t> out(2 * 5000);
        mixer.render(out.data(), 5000);
        return out;
    };
    EXPECT_EQ(render(packed), render(plain));
}

TEST(PackedSoundFile, ReadsBackWhatWasWrittenAndNothingElse) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "packed-sound-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, so the pattern holds the real
    // directory name from here on and is turned into a path only afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    // The rev directory does not exist yet, so writing the file has to create it.
    const fs::path dir = pattern, file = dir / "rev" / "Music.hxpk";
    engine::SoundBuffer sound;
    sound.sampleRate = 22050;
    sound.loop = true;
    sound.packed = engine::PackSound(Tone(3000, 2), 2);
    sound.channels = 2;
    engine::SoundBuffer back;
    EXPECT_FALSE(engine::ReadPackedSoundFile(file, back)) << "nothing there yet";
    ASSERT_TRUE(engine::WritePackedSoundFile(file, sound));
    ASSERT_TRUE(engine::ReadPackedSoundFile(file, back));
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.channels, 2);
    EXPECT_TRUE(back.loop);
    EXPECT_EQ(engine::UnpackSound(back.packed), Tone(3000, 2));

    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // True only if the read is refused and the buffer handed in still has no frames, so a failed
    // read may not leave half a sound behind. The temporary stream closes at the end of its
    // statement, which puts the content in the file before it is read.
    auto damaged = [&](const std::string& content) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        engine::SoundBuffer untouched;
        return !engine::ReadPackedSoundFile(file, untouched) && untouched.packed.frames == 0;
    };
    std::string flipped = bytes;
    // Flips a single bit in the middle and leaves the length alone, so the size of the file cannot
    // give the damage away. The cases below change the length instead: one byte short, extra bytes
    // at the end, and nothing at all.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x10);
    EXPECT_TRUE(damaged(flipped));
    EXPECT_TRUE(damaged(bytes.substr(0, bytes.size() - 1)));
    EXPECT_TRUE(damaged(bytes + "tail"));
    EXPECT_TRUE(damaged(""));
    std::error_code ec;
    // The overload with an error code does not throw, so trouble while cleaning up cannot fail the
    // test.
    fs::remove_all(dir, ec);
}

}  // namespace
