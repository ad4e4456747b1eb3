#pragma once
// Stretches the object it sits on sideways by how much wider or narrower than its base shape
// the screen is, once, on its first frame, and publishes the factor for other code.

#include "engine/core/component.hpp"

namespace game {

class MultiResolution : public engine::ComponentOf<MultiResolution> {
public:
    static inline float screenPercentScale = 1;

    engine::GameObject* m_tranform = nullptr;
    float BASE_WIDTH = 480;
    float BASE_HEIGHT = 800;
    float baseRatio = 0;
    float percentScale = 1;

    void start() override;
    void setScale();
};

}  // namespace game
