#pragma once
// For a start-up scene: on its first frame it starts loading the scene named LevelName in
// the background, and nothing else.

#include <memory>
#include <string>

#include "engine/core/component.hpp"

namespace engine {
struct AsyncOperation;
}

namespace game {

class LevelLoader : public engine::ComponentOf<LevelLoader> {
public:
    std::string LevelName = "Menu";
    std::shared_ptr<engine::AsyncOperation> async;

    void start() override;
};

}  // namespace game
