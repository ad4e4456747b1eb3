#pragma once
// The game in progress as the board sees it: what a bubble sees of it, the board itself, the
// calls a settled field decides with, and the signals that the launcher and the aiming guide
// follow. The scene's gameplay controller implements it.

#include "engine/core/handle.hpp"
#include "game/bubbles/bubble_game.hpp"

namespace game {

class IBubbleBoard;

class BoardGame : public BubbleGame {
public:
    // The game of the scene, for a board that has not looked it up yet.
    static BoardGame* Current();

    engine::Ref<IBubbleBoard> _board;
    // Effects of the neighbour reactions and combos: a cloud uncovering a colour, cracking
    // ice, and the swirl of a double-score combo.
    engine::Ref<engine::ParticleEmitter> PartHole;
    engine::Ref<engine::ParticleEmitter> PartCloud;
    engine::Ref<engine::ParticleEmitter> PartIce;

    // Whether a shot is still loaded, waiting or in flight.
    virtual bool ChanceToWin() const = 0;
    virtual void Win() = 0;
    // Out of shots or time with coins enough to buy more: the offer to play on.
    virtual void PlayOn() = 0;
    // Lost for good.
    virtual void Lose() = 0;
    // A contact test met this bubble; the hammer breaks the last one met.
    virtual void BubbleMet(Bubble& touched) = 0;
    // The field has slid (the aiming guide is drawn again) or changed (the launcher's colours
    // are checked against it again).
    virtual void BoardMoved() = 0;
    virtual void BoardChanged() = 0;

    void DelayBoardMoving(float seconds) override;
    void RecheckBoard() override;
    engine::GameObject* BoardObject() const override;
};

}  // namespace game
