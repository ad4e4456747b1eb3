#pragma once
// Keeps its object at a fixed offset from another one: the map's coin bar and popups ride
// along with the scrolled camera.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace game {

class CameraFollow : public engine::ComponentOf<CameraFollow> {
public:
    engine::ObjectRef followTarget;
    engine::Vec3 camOffset;

    void start() override;
    void update() override;
};

}  // namespace game
