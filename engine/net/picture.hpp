#pragma once
// Pictures that arrive at run time (downloaded promotion art), as opposed to the shipped art
// painted by content. Decoding is the platform's job behind PictureDecoder; the engine only
// bounds what it lets a decoder see and keeps the decoded pictures where the renderer can
// find them by name.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Straight-alpha RGBA, 8 bits a channel, rows top to bottom.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct PictureSize {
    int width = 0, height = 0;
};

// Reads the size from a PNG or JPEG header without decoding; nothing for any other format
// or a header that does not hold together. Only these two formats are decoded at all.
std::optional<PictureSize> probePictureSize(std::string_view bytes);

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Called on the web worker thread: implementations must not touch main-thread state.
    virtual std::optional<Picture> decode(std::string_view bytes) const = 0;
};

// Decodes `bytes` when its header says it is a PNG or JPEG of at most maxWidth x maxHeight,
// so an oversized picture never reaches the decoder's allocations.
std::optional<Picture> decodeBounded(const PictureDecoder& decoder, std::string_view bytes, int maxWidth,
                                     int maxHeight);

// Decoded pictures by name, for the renderer. Main thread only. Names are "web/N", never
// reused; `pixelsPerUnit` sets the world size a picture has at scale 1.
class PictureStore {
public:
    struct Entry {
        std::shared_ptr<const Picture> picture;
        float pivotX = 0.5f, pivotY = 0.5f;
        float pixelsPerUnit = 100;
    };
    static std::string add(std::shared_ptr<const Picture> picture, float pivotX = 0.5f, float pivotY = 0.5f);
    static const Entry* find(std::string_view name);
    static void clear();
};

}  // namespace engine
