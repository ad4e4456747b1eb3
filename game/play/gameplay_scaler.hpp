#pragma once
// Fits the play field to the screen's shape, once, when it is made: the side walls go to the
// screen's edges, and the object it sits on is scaled by how much wider or narrower than the
// 480 x 800 reference the screen is. Scaling both axes also scales the bubbles' collision
// radius and the field's slide, so play stays the same at any size.

#include "engine/core/component.hpp"

namespace game {

// How much wider a w x h screen is than one of the base shape at the same height.
float RatioToReference(float w, float h, float baseWidth, float baseHeight);

class GameplayScaler : public engine::ComponentOf<GameplayScaler> {
public:
    enum class ScalePolicy { WIDTH_ONLY = 0, HEIGHT_ONLY = 1, BOTH_SIDE = 2 };

    static inline float BASE_WIDTH = 480;
    static inline float BASE_HEIGHT = 800;
    // The contact distance of a fitted field on the reference screen: a little under the
    // unfitted default, so shots slip through narrow gaps more easily.
    static inline float BASE_BUBBLE_COLLIDE_RADIUS = 0.33f;
    // Inset of the side walls from the screen's edges.
    static constexpr float WALL_INSET = 0.35f;
    static constexpr float WALL_INSET_ENDLESS = 0.25f;

    engine::GameObject* m_tranform = nullptr;
    float baseRatio = 0;
    float percentScale = 1;
    ScalePolicy scalePolicy = ScalePolicy::BOTH_SIDE;

    // The policy is a scene value: it is given when the scaler is added, because the scaler
    // runs as soon as it is.
    explicit GameplayScaler(ScalePolicy policy = ScalePolicy::BOTH_SIDE) : scalePolicy(policy) {}

    void awake() override;
    void setScale();
};

}  // namespace game
