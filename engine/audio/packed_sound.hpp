#pragma once
// Sound samples packed without loss, to about half their size, so that every sound can stay
// in memory ready to play: each channel is predicted from its last samples (a stereo sound's
// right side as its difference from the left), and what the prediction misses is written in
// Rice codes chosen per block. An unpacker reads a sound from its start, a block at a time,
// with no allocation, which is all a voice playing it needs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PackedSound {
    static constexpr std::size_t kBlockFrames = 256;
    int channels = 0;  // 1 or 2
    std::size_t frames = 0;
    std::vector<std::uint8_t> bytes;
};

// Takes interleaved frames in order, as many at a time as come. Told how many will come, it
// makes room up front for a byte a sample (most sounds pack smaller), so that a long sound
// is not copied as its bytes grow.
class SoundPacker {
public:
    explicit SoundPacker(int channels, std::size_t expectedFrames = 0);
    void add(const std::int16_t* samples, std::size_t frames);
    PackedSound finish();

private:
    void packBlock();
    void put(std::uint64_t value, int bits);
    void putCode(std::uint32_t value, int k);

    PackedSound out_;
    std::array<std::array<std::int32_t, PackedSound::kBlockFrames>, 2> block_{};
    std::size_t inBlock_ = 0;
    std::array<std::array<std::int32_t, 3>, 2> history_{};
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

PackedSound PackSound(const std::vector<std::int16_t>& samples, int channels);

class SoundUnpacker {
public:
    SoundUnpacker() = default;
    explicit SoundUnpacker(const PackedSound* sound) { restart(sound); }
    // From the first frame again (of another sound, if given one).
    void restart(const PackedSound* sound);
    // The next block, interleaved into `out` (room for kBlockFrames frames); its frame count,
    // 0 at the end.
    std::size_t next(std::int16_t* out);

private:
    std::uint32_t take(int bits);
    std::uint32_t code(int k);
    void refill();
    template <int kOrder>
    void predictInto(const std::int32_t* misses, std::size_t n, std::size_t c, std::int16_t* out);

    const PackedSound* sound_ = nullptr;
    std::size_t byte_ = 0;
    std::size_t frame_ = 0;
    std::uint64_t bits_ = 0;  // next bits at the top
    int count_ = 0;
    std::array<std::array<std::int32_t, 3>, 2> history_{};
};

std::vector<std::int16_t> UnpackSound(const PackedSound& sound);

}  // namespace engine
