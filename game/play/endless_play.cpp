/*
 * Forwards what the endless board asks of play to the gameplay controller. Each controller query
 * and command copes with a missing controller: the game then reads as not started and already
 * ended, the flying list is empty, and commands do nothing. The limits and the help state don't go
 * through the controller reference.
 */
#include "game/play/endless_play.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/renderables.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"

namespace game {

bool EndlessPlay::GameStarted() const { return controller && controller->GameStarted; }

// The default is the opposite of the other two state queries: with no controller the game counts
// as ended, so nothing takes it for a running one.
bool EndlessPlay::GameEnded() const { return !controller || controller->GameEnded; }

bool EndlessPlay::GamePaused() const { return controller && controller->GamePaused; }

bool EndlessPlay::Helping() const { return Help::Helping(); }

// Handed out by reference, so a caller's changes reach the controller's own list.
EndlessPlay::BubbleList& EndlessPlay::FlyingBubbles() {
    GameplayController* gc = controller.get();
    return gc ? gc->_flyingBubble : none_;
}

void EndlessPlay::AddBubbleToKillList(engine::Ref<Bubble> b) {
    if (GameplayController* gc = controller.get()) gc->AddBubbleToKillList(b);
}

void EndlessPlay::FieldMoved() {
    if (GameplayController* gc = controller.get()) gc->needUpdateArrowPosition = true;
}

float EndlessPlay::AlertLineY() const {
    const GameplayController* gc = controller.get();
    return gc && gc->AlertLine ? gc->AlertLine->position().y : 0.0f;
}

float EndlessPlay::TopLimit() const { return GameplayController::topLimit; }

float EndlessPlay::BotWall() const { return GameplayController::botWall; }

void EndlessPlay::PlayOn() {
    if (GameplayController* gc = controller.get()) gc->PlayOn();
}

void EndlessPlay::TurnLoadedBubble(int id) {
    GameplayController* gc = controller.get();
    Bubble* loaded = gc ? gc->_loadedBubble.get() : nullptr;
    if (!loaded) return;
    loaded->SetBubbleColor(id, false);
    // The guide takes the ID the bubble holds after the recolouring, so the dots match the bubble
    // itself.
    if (ArrowController* guide = gc->_shootArrow.get()) guide->UpdateDotColor(loaded->ID);
}

void EndlessPlay::ShowScoreBonus(std::size_t centreSprite, std::size_t cornerSprite) {
    GameplayController* gc = controller.get();
    if (!gc) return;
    const auto& pictures = gc->arrImgCondition;
    if (engine::SpriteRenderer* centre = gc->imgScoreCenter.get()) {
        centre->gameObject()->setActive(true);
        // An index past the end keeps the sprite already shown.
        if (centreSprite < pictures.size()) centre->sprite = pictures[centreSprite];
    }
    if (engine::Image* corner = gc->imgScore.get()) {
        corner->gameObject()->setActive(true);
        if (cornerSprite < pictures.size()) corner->sprite = pictures[cornerSprite];
    }
    // Starts full; the controller's update drains it while the time bonus runs.
    if (engine::Image* bar = gc->StarFill.get()) bar->fillAmount = 1;
}

}  // namespace game
