#pragma once
// What the endless board needs from the game that runs it: the play state, the shots in
// flight, the danger line, the launcher and the bonus display. The play layer answers it with
// a component of the game scene; the board finds it there.

#include <cstddef>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

class Bubble;

class EndlessHost : public engine::Component {
public:
    using BubbleList = std::vector<engine::Ref<Bubble>>;

    virtual bool GameStarted() const = 0;
    virtual bool GameEnded() const = 0;
    // The pause popup or the shop is open.
    virtual bool GamePaused() const = 0;
    // A tutorial hint is up: the field waits.
    virtual bool Helping() const = 0;
    virtual BubbleList& FlyingBubbles() = 0;
    virtual void AddBubbleToKillList(engine::Ref<Bubble> b) = 0;
    // The field moved: the aiming guide follows it.
    virtual void FieldMoved() = 0;
    virtual float AlertLineY() const = 0;
    // The field's movement limit above and the floor of flight.
    virtual float TopLimit() const = 0;
    virtual float BotWall() const = 0;
    // Ends the game: in the endless mode this is the lose sequence.
    virtual void PlayOn() = 0;
    // The loaded bubble becomes `id`, and the guide takes its colour.
    virtual void TurnLoadedBubble(int id) = 0;
    // The multiplier badges (entries of the goal pictures, centre and corner) and the full
    // time-bonus bar.
    virtual void ShowScoreBonus(std::size_t centreSprite, std::size_t cornerSprite) = 0;
};

}  // namespace game
