#pragma once
// Downloaded pictures decoded by SDL_image, PNG and JPEG only. Safe on the web worker thread:
// it makes its own surfaces and touches no renderer.

#include "engine/net/picture.hpp"

namespace platform {

class SdlPictureDecoder : public engine::PictureDecoder {
public:
    // Loads the PNG and JPEG support on the calling (main) thread.
    SdlPictureDecoder();
    std::optional<engine::Picture> decode(std::string_view bytes) const override;
};

}  // namespace platform
