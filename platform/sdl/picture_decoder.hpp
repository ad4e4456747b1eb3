#pragma once
// Downloaded pictures decoded by SDL_image, PNG and JPEG only. Safe on the web worker thread:
// it makes its own surfaces and touches no renderer. SDL_image is opened and started at the
// first picture, so a game that downloads none never loads it.

#include "engine/net/picture.hpp"

namespace platform {

class SdlPictureDecoder : public engine::PictureDecoder {
public:
    std::optional<engine::Picture> decode(std::string_view bytes) const override;
};

}  // namespace platform
