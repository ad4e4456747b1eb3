#pragma once
// The score meter of the level modes: the controller fills the bar from its left edge, reaching
// the right edge at the score target; this places the meter's three stars where the star rule
// earns them and lights each once the score has passed it.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
}

namespace game {

class ScoreMeter : public engine::ComponentOf<ScoreMeter> {
public:
    // The bar; its object sits at the bar's left edge, and the stars are its siblings.
    engine::Ref<engine::Image> fill;
    // One, two and three stars. Each one's first child is its lit picture, hidden until the
    // score passes the star; it plays "StarLit" as it lights.
    std::vector<engine::ObjectRef> marks;

    void update() override;
};

}  // namespace game
