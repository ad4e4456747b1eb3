#pragma once
// Fits an object laid out for a 480 x 854 portrait screen to the real one: it scales the
// object by the ratio of the screen's aspect to the reference aspect, and raises or lowers it
// with that ratio. The ratio is published in screenPercentScale for whoever lays out by it
// (the map camera reads it on its own first frame). Computed once, on the first frame.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Resolution : public engine::ComponentOf<Resolution> {
public:
    static inline float screenPercentScale = 1.0f;

    float BASE_WIDTH = 480;
    float BASE_HEIGHT = 854;
    engine::ObjectRef m_tranform;
    float baseRatio = 0;
    float percentScale = 1;

    void start() override;
    void setScale();
};

}  // namespace game
