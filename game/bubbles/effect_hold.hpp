#pragma once
// Held by a pop, a fall or a goal effect until what it brings has counted (score, goal
// counter). While any is held, the board does not decide a win or a loss: the shot that
// reaches the goal must be seen to reach it. The hold lets go when released or destroyed,
// so a routine or tween that is stopped never keeps the decision waiting.

#include "engine/core/handle.hpp"

namespace game {

class BubbleGame;

class EffectHold {
public:
    explicit EffectHold(engine::Ref<BubbleGame> game);
    ~EffectHold() { release(); }
    EffectHold(const EffectHold&) = delete;
    EffectHold& operator=(const EffectHold&) = delete;

    void release();

private:
    engine::Ref<BubbleGame> game_;
};

}  // namespace game
