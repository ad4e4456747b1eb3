#include "game/shop/support_bubble_controller.hpp"

#include "engine/store/prefs.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/saved_keys.hpp"

void SupportBubbleController::awake() {
    supportButton = this;
    CurrentMoney = engine::Prefs::getInt(SavedKeys::Gold, 0);
    NumberRainbow = engine::Prefs::getInt(SavedKeys::NumberRainbow, 0);
    NumberColumn = engine::Prefs::getInt(SavedKeys::NumberColumn, 0);
    NumberRow = engine::Prefs::getInt(SavedKeys::NumberRow, 0);
    NumberHammer = engine::Prefs::getInt(SavedKeys::NumberHammer, 0);
    NumberFire = engine::Prefs::getInt(SavedKeys::NumberFire, 0);
}

void SupportBubbleController::onDestroy() {
    if (supportButton.get() == this) supportButton = nullptr;
}

void SupportBubbleController::ChoosePower(int power) {
    if (GameplayController::Instance) GameplayController::Instance->Power(power);
}

void SupportBubbleController::RunFast() {
    const engine::Ref<GameplayController>& gc = GameplayController::Instance;
    if (gc && gc->_board && gc->_board->isDoneLoading()) gc->runNextPhase = true;
}
