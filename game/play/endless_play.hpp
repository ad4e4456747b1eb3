#pragma once
// The game scene's answer to what the endless board asks of play (EndlessHost): the
// controller's state, its shots in flight, the danger line, the launcher and the badges.

#include "engine/core/handle.hpp"
#include "game/board/endless_host.hpp"

namespace game {

class GameplayController;

class EndlessPlay : public engine::ComponentOf<EndlessPlay, EndlessHost> {
public:
    engine::Ref<GameplayController> controller;

    bool GameStarted() const override;
    bool GameEnded() const override;
    bool GamePaused() const override;
    bool Helping() const override;
    BubbleList& FlyingBubbles() override;
    void AddBubbleToKillList(engine::Ref<Bubble> b) override;
    void FieldMoved() override;
    float AlertLineY() const override;
    float TopLimit() const override;
    float BotWall() const override;
    void PlayOn() override;
    void TurnLoadedBubble(int id) override;
    void ShowScoreBonus(std::size_t centreSprite, std::size_t cornerSprite) override;

private:
    BubbleList none_;  // the flying list when there is no controller
};

}  // namespace game
