/*
 * Stores a packed sound as a fixed header followed by its bytes, and reads it back only after
 * checking both. The reader rejects a header out of range before it makes room for the bytes, then
 * requires the file to end where they do and their checksum to match. The caller's buffer is
 * filled only after the last check.
 */
#include "engine/audio/packed_sound_file.hpp"

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/whole_file.hpp"

namespace engine {
namespace {

constexpr std::uint32_t kMagic = 0x4b505848;  // "HXPK"
constexpr std::uint64_t kMaxBytes = 64u << 20;

// Goes to disk as it lies in memory, 40 bytes without padding, so the order and types of the
// fields are the format.
struct Header {
    std::uint32_t magic = kMagic;
    std::uint32_t rate = 0, channels = 0, loop = 0;
    std::uint64_t frames = 0, bytes = 0, checksum = 0;
};

// FNV-1a: a damaged file does not pass for a sound.
std::uint64_t checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
    return h;
}

}  // namespace

bool ReadPackedSoundFile(const std::filesystem::path& file, SoundBuffer& out) {
    std::ifstream in(file, std::ios::binary);
    Header h;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    // A sample's code takes at least one bit, so 100 bytes hold at most 800 frames; bytes is
    // bounded first, which keeps the multiplication from overflowing.
    if (h.magic != kMagic || (h.channels != 1 && h.channels != 2) || h.rate < 8000 || h.rate > 384000 || h.loop > 1 ||
        h.bytes > kMaxBytes || h.frames == 0 || h.frames > h.bytes * 8) {
        return false;
    }
    std::vector<std::uint8_t> bytes(h.bytes);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    if (in.peek() != std::char_traits<char>::eof() || checksum(bytes) != h.checksum) return false;
    out.sampleRate = static_cast<int>(h.rate);
    out.channels = static_cast<int>(h.channels);
    out.loop = h.loop != 0;
    out.samples.clear();
    out.packed.channels = out.channels;
    out.packed.frames = h.frames;
    out.packed.bytes = std::move(bytes);
    return true;
}

bool WritePackedSoundFile(const std::filesystem::path& file, const SoundBuffer& sound) {
    Header h;
    h.rate = static_cast<std::uint32_t>(sound.sampleRate);
    h.channels = static_cast<std::uint32_t>(sound.packed.channels);
    h.loop = sound.loop ? 1 : 0;
    h.frames = sound.packed.frames;
    h.bytes = sound.packed.bytes.size();
    h.checksum = checksum(sound.packed.bytes);
    return WriteFileWhole(file, {{reinterpret_cast<const char*>(&h), sizeof h},
                                 {reinterpret_cast<const char*>(sound.packed.bytes.data()), sound.packed.bytes.size()}});
}

}  // namespace engine
