#pragma once
// Gives a dragon picture made of four parts one of three colour variants, chosen once when it
// first shows.

#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DragonColor : public engine::ComponentOf<DragonColor> {
public:
    static constexpr int kVariants = 3;
    using Variants = std::array<std::string, kVariants>;

    engine::Ref<engine::SpriteRenderer> sr_Body, sr_LeftWing, sr_RightWing, sr_Tail;
    Variants Body, LeftWings, RightWings, Tail;
    int rand = 0;

    void start() override;
};

}  // namespace game
