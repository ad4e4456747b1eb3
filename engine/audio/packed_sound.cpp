/*
 * Packs 16-bit sound without loss and unpacks it again, a block at a time. Samples given to add
 * gather in a block per channel; packBlock picks a predictor and a shift, writes them as a short
 * header, then writes the misses as codes through put. The unpacker reads the same fields in the
 * same order and makes the same predictions. Both sides start from a zero history and carry it
 * from block to block, so blocks can only be read in sequence, and a change to one side needs its
 * match in the other.
 */
#include "engine/audio/packed_sound.hpp"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

constexpr int kOrderBits = 2, kShiftBits = 5, kMaxShift = 20;
// A code whose quotient would take this many zeros is written raw instead, after them.
constexpr int kEscapeZeros = 24;
constexpr int kRawBits = 21;  // a third-order miss of a 17-bit side, zigzagged, fits
constexpr std::size_t kPadBytes = 8;  // the unpacker reads a word ahead

// Folds the sign into the low bit, so that small misses of either sign give small codes: 0, -1, 1,
// -2 become 0, 1, 2, 3.
std::uint32_t zigzag(std::int32_t r) { return (static_cast<std::uint32_t>(r) << 1) ^ static_cast<std::uint32_t>(r >> 31); }
std::int32_t unzigzag(std::uint32_t u) { return static_cast<std::int32_t>(u >> 1) ^ -static_cast<std::int32_t>(u & 1); }

// The newest sample comes first in h: order 1 repeats it, order 2 carries on a straight line,
// order 3 a parabola. After 1, 4, 9 they give 9, 14 and 16.
std::int32_t predict(int order, const std::array<std::int32_t, 3>& h) {
    switch (order) {
        case 1: return h[0];
        case 2: return 2 * h[0] - h[1];
        default: return 3 * h[0] - 3 * h[1] + h[2];
    }
}

void push(std::array<std::int32_t, 3>& h, std::int32_t x) {
    h[2] = h[1];
    h[1] = h[0];
    h[0] = x;
}

std::size_t codeBits(std::uint32_t u, int k) {
    const std::uint32_t q = u >> k;
    return q < kEscapeZeros ? q + 1 + static_cast<std::size_t>(k) : kEscapeZeros + kRawBits;
}

}  // namespace

SoundPacker::SoundPacker(int channels, std::size_t expectedFrames) {
    out_.channels = std::clamp(channels, 1, 2);
    out_.bytes.reserve(expectedFrames * static_cast<std::size_t>(out_.channels) + kPadBytes);
}

void SoundPacker::add(const std::int16_t* samples, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(out_.channels);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::int32_t left = samples[f * channels];
        block_[0][inBlock_] = left;
        // The right side as its difference from the left, which is small where they are alike.
        if (channels == 2) block_[1][inBlock_] = samples[f * channels + 1] - left;
        if (++inBlock_ == PackedSound::kBlockFrames) packBlock();
    }
    out_.frames += frames;
}

void SoundPacker::packBlock() {
    const std::size_t n = inBlock_;
    inBlock_ = 0;
    if (n == 0) return;
    for (int c = 0; c < out_.channels; ++c) {
        const auto& x = block_[static_cast<std::size_t>(c)];
        auto& history = history_[static_cast<std::size_t>(c)];
        // The order whose misses are smallest in sum, then the best shift near their mean.
        std::array<std::uint64_t, 3> sums{};
        std::array<std::int32_t, 3> h = history;
        for (std::size_t i = 0; i < n; ++i) {
            for (int order = 1; order <= 3; ++order) sums[static_cast<std::size_t>(order - 1)] += zigzag(x[i] - predict(order, h));
            push(h, x[i]);
        }
        const int order = static_cast<int>(std::min_element(sums.begin(), sums.end()) - sums.begin()) + 1;
        const std::uint64_t mean = sums[static_cast<std::size_t>(order - 1)] / n;
        // A mean of 100 has a bit width of 7, so the guess is 6 and shifts 5, 6 and 7 are
        // measured; a tie keeps the smaller.
        const int guess = std::min(kMaxShift, mean > 0 ? static_cast<int>(std::bit_width(mean)) - 1 : 0);
        std::array<std::uint32_t, PackedSound::kBlockFrames> u{};
        h = history;
        for (std::size_t i = 0; i < n; ++i) {
            u[i] = zigzag(x[i] - predict(order, h));
            push(h, x[i]);
        }
        int k = guess;
        std::size_t best = SIZE_MAX;
        for (int tryK = std::max(0, guess - 1); tryK <= std::min(kMaxShift, guess + 1); ++tryK) {
            std::size_t bits = 0;
            for (std::size_t i = 0; i < n; ++i) bits += codeBits(u[i], tryK);
            if (bits < best) {
                best = bits;
                k = tryK;
            }
        }
        put(static_cast<std::uint64_t>(order) << kShiftBits | static_cast<std::uint64_t>(k), kOrderBits + kShiftBits);
        for (std::size_t i = 0; i < n; ++i) putCode(u[i], k);
        history = h;
    }
}

// The value must have no bits above `bits`, or they would spoil those already held. Fewer than 8
// bits stay between calls, so even a put of 44 fits the word; bytes already written drift upwards
// and are cut off by the cast.
void SoundPacker::put(std::uint64_t value, int bits) {
    bits_ = (bits_ << bits) | value;
    count_ += bits;
    while (count_ >= 8) {
        count_ -= 8;
        out_.bytes.push_back(static_cast<std::uint8_t>(bits_ >> count_));
    }
}

void SoundPacker::putCode(std::uint32_t value, int k) {
    const std::uint32_t q = value >> k;
    if (q >= kEscapeZeros) {
        put(0, kEscapeZeros);
        put(value, kRawBits);
        return;
    }
    // q zeros, a one, then the low k bits: 44 bits at most, in one go.
    put((std::uint64_t{1} << k) | (value & ((std::uint64_t{1} << k) - 1)), static_cast<int>(q) + 1 + k);
}

PackedSound SoundPacker::finish() {
    packBlock();
    if (count_ > 0) put(0, 8 - count_);
    out_.bytes.insert(out_.bytes.end(), kPadBytes, 0);
    // A little room to spare costs less than the copy that would give it back.
    if (out_.bytes.capacity() - out_.bytes.size() > out_.bytes.size() / 8) out_.bytes.shrink_to_fit();
    return std::move(out_);
}

PackedSound PackSound(const std::vector<std::int16_t>& samples, int channels) {
    // A trailing sample that does not make a whole frame is dropped: 7 stereo samples give 3
    // frames.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(std::clamp(channels, 1, 2));
    SoundPacker packer(channels, frames);
    packer.add(samples.data(), frames);
    return packer.finish();
}

// Given null, it rewinds the sound it has. The history goes back to zeros because the packer's
// began there.
void SoundUnpacker::restart(const PackedSound* sound) {
    if (sound) sound_ = sound;
    byte_ = 0;
    frame_ = 0;
    bits_ = 0;
    count_ = 0;
    history_ = {};
}

// Leaves at least 57 bits in hand. Holding 13, the fast path takes 51 / 8 = 6 whole bytes and
// counts 61 bits; the three bits beyond the count are the start of the seventh byte.
void SoundUnpacker::refill() {
    const std::size_t size = sound_->bytes.size();
    if (byte_ + 8 <= size) {
        // A whole word: what fits below the bits held joins them; the bits of a byte taken in
        // part are taken again next time, the same bits in the same places.
        std::uint64_t word = 0;
        for (int i = 0; i < 8; ++i) word = (word << 8) | sound_->bytes[byte_ + static_cast<std::size_t>(i)];
        bits_ |= word >> count_;
        const int whole = (64 - count_) / 8;
        byte_ += static_cast<std::size_t>(whole);
        count_ += 8 * whole;
        return;
    }
    // Near the end bytes come one at a time, and zeros stand in past it, so nothing is read
    // outside the vector.
    while (count_ <= 56) {
        const std::uint64_t b = byte_ < size ? sound_->bytes[byte_] : 0;
        ++byte_;
        bits_ |= b << (56 - count_);
        count_ += 8;
    }
}

inline std::uint32_t SoundUnpacker::take(int bits) {
    // Shifting a 64-bit word by 64 is undefined, so zero bits (k = 0) return early.
    if (bits == 0) return 0;
    if (count_ < bits) refill();
    const auto v = static_cast<std::uint32_t>(bits_ >> (64 - bits));
    bits_ <<= bits;
    count_ -= bits;
    return v;
}

inline std::uint32_t SoundUnpacker::code(int k) {
    // 45 bits cover either form, 24 + 21 raw or at most 44 coded, so the takes below need no
    // refill. With k = 2, 000101 has 3 zeros, then 01 after the one, giving 3 << 2 | 1 = 13.
    if (count_ < kEscapeZeros + kRawBits) refill();
    const int zeros = std::countl_zero(bits_);
    if (zeros >= kEscapeZeros) {
        bits_ <<= kEscapeZeros;
        count_ -= kEscapeZeros;
        return take(kRawBits);
    }
    bits_ <<= zeros + 1;
    count_ -= zeros + 1;
    return (static_cast<std::uint32_t>(zeros) << k) | take(k);
}

// Channel 1 adds its difference to the left sample already in out, so channel 0 has to be done
// first. The order is a template argument so that predict's switch can be settled at compile time.
template <int kOrder>
void SoundUnpacker::predictInto(const std::int32_t* misses, std::size_t n, std::size_t c, std::int16_t* out) {
    const auto channels = static_cast<std::size_t>(sound_->channels);
    auto h = history_[c];
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t x = predict(kOrder, h) + misses[i];
        push(h, x);
        out[i * channels + c] = static_cast<std::int16_t>(c == 0 ? x : out[i * channels] + x);
    }
    history_[c] = h;
}

std::size_t SoundUnpacker::next(std::int16_t* out) {
    if (!sound_) return 0;
    const std::size_t n = std::min(PackedSound::kBlockFrames, sound_->frames - frame_);
    if (n == 0) return 0;
    const auto channels = static_cast<std::size_t>(sound_->channels);
    std::array<std::int32_t, PackedSound::kBlockFrames> misses;
    for (std::size_t c = 0; c < channels; ++c) {
        const std::uint32_t header = take(kOrderBits + kShiftBits);
        const int order = static_cast<int>(header >> kShiftBits);
        const int k = static_cast<int>(header & ((1u << kShiftBits) - 1));
        for (std::size_t i = 0; i < n; ++i) misses[i] = unzigzag(code(k));
        switch (order) {
            case 1: predictInto<1>(misses.data(), n, c, out); break;
            case 2: predictInto<2>(misses.data(), n, c, out); break;
            default: predictInto<3>(misses.data(), n, c, out); break;
        }
    }
    frame_ += n;
    return n;
}

std::vector<std::int16_t> UnpackSound(const PackedSound& sound) {
    std::vector<std::int16_t> out(sound.frames * static_cast<std::size_t>(sound.channels));
    SoundUnpacker unpacker(&sound);
    // While frames are left next returns at least one, so the loop ends, and it writes just the
    // frames it counts, so a short last block stays within out.
    for (std::size_t at = 0; at < sound.frames;) {
        at += unpacker.next(out.data() + at * static_cast<std::size_t>(sound.channels));
    }
    return out;
}

}  // namespace engine
