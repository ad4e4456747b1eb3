/*
 * Reads picture sizes from PNG and JPEG headers, decodes pictures within given bounds, and keeps
 * pictures in a process-wide table under generated names. decodeBounded() probes the header first,
 * so a picture whose header exceeds the bounds never reaches the decoder. The table has no lock,
 * so callers must keep their calls from overlapping across threads.
 */
#include "engine/net/picture.hpp"

#include <map>

namespace engine {
namespace {

// Does no bounds check; callers test the length first. The unsigned char casts stop bytes from
// 0x80 up from sign-extending: 0x01 0xE0 gives 256 + 224 = 480.
unsigned be16(std::string_view b, std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 8) | static_cast<unsigned char>(b[at + 1]);
}

unsigned be32(std::string_view b, std::size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }

std::optional<PictureSize> pngSize(std::string_view b) {
    static constexpr std::string_view kMagic("\x89PNG\r\n\x1a\n", 8);
    // The height occupies bytes 20 to 23, hence the minimum of 24.
    if (b.size() < 24 || b.substr(0, 8) != kMagic || b.substr(12, 4) != "IHDR") return std::nullopt;
    const unsigned w = be32(b, 16), h = be32(b, 20);
    // A larger value would turn negative as an int and slip under the caller's maximum.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
std::optional<PictureSize> jpegSize(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        // Extra 0xFF bytes may pad the space before a marker, so step over one and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const unsigned length = be16(b, at + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC fall inside the range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The width's last byte is at + 8.
            if (at + 9 > b.size()) return std::nullopt;
            const unsigned h = be16(b, at + 5), w = be16(b, at + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return PictureSize{static_cast<int>(w), static_cast<int>(h)};
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

struct Store {
    std::map<std::string, PictureStore::Entry, std::less<>> entries;
    std::uint64_t next = 1;
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

std::optional<PictureSize> probePictureSize(std::string_view bytes) {
    if (auto s = pngSize(bytes)) return s;
    return jpegSize(bytes);
}

std::optional<Picture> decodeBounded(const PictureDecoder& decoder, std::string_view bytes, int maxWidth,
                                     int maxHeight) {
    const auto size = probePictureSize(bytes);
    if (!size || size->width > maxWidth || size->height > maxHeight) return std::nullopt;
    auto picture = decoder.decode(bytes);
    // The header and the decoder must agree, or the header lied about what it let through.
    if (!picture || picture->width != size->width || picture->height != size->height ||
        picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) {
        return std::nullopt;
    }
    return picture;
}

std::string PictureStore::add(std::shared_ptr<const Picture> picture, float pivotX, float pivotY) {
    Store& s = store();
    // The counter survives clear(), so an old name never comes to mean another picture.
    std::string name = "web/" + std::to_string(s.next++);
    s.entries[name] = Entry{std::move(picture), pivotX, pivotY, 100};
    return name;
}

// The pointer stays valid while pictures are added, as map nodes do not move, but not past
// clear().
const PictureStore::Entry* PictureStore::find(std::string_view name) {
    const Store& s = store();
    auto it = s.entries.find(name);
    return it == s.entries.end() ? nullptr : &it->second;
}

void PictureStore::clear() { store().entries.clear(); }

}  // namespace engine
