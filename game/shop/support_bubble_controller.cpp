/*
 * Connects the booster bar to saved progress and to play. On awake it registers itself and loads
 * the balance and the five booster counts, each 0 when nothing is saved. Button calls are then
 * forwarded to the gameplay controller, or to the cart controller after a short wait.
 */
#include "game/shop/support_bubble_controller.hpp"

#include "engine/store/prefs.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/store_manager.hpp"

namespace game {

void SupportBubbleController::awake() {
    supportButton = this;
    current = this;
    CurrentMoney = StoreManager::Balance();
    NumberRainbow = engine::Prefs::getInt(SavedKeys::NumberRainbow, 0);
    NumberColumn = engine::Prefs::getInt(SavedKeys::NumberColumn, 0);
    NumberRow = engine::Prefs::getInt(SavedKeys::NumberRow, 0);
    NumberHammer = engine::Prefs::getInt(SavedKeys::NumberHammer, 0);
    NumberFire = engine::Prefs::getInt(SavedKeys::NumberFire, 0);
}

void SupportBubbleController::onDestroy() {
    // Each reference is cleared only while it still names this bar. If a newer bar has registered
    // before this one is destroyed, its registration stays.
    if (supportButton.get() == this) supportButton = nullptr;
    if (current.get() == this) current = nullptr;
}

void SupportBubbleController::ChoosePower(int power) {
    if (GameplayController::Instance) GameplayController::Instance->Power(power);
}

void SupportBubbleController::RunFast() {
    const engine::Ref<GameplayController>& gc = GameplayController::Instance;
    // A request made without a controller or board, or before loading is done, is dropped rather
    // than kept for later.
    if (gc && gc->_board && gc->_board->isDoneLoading()) gc->runNextPhase = true;
}

void SupportBubbleController::ShowNotEnoughMoneyClassic() {
    AudioController::PlaySFX("Click");
    // The click sounds at once; the popup follows from the routine after timeShowOffPopup, 0.5
    // seconds unless changed.
    startRoutine(WaitShowNotEnoughMoneyClassic());
}

engine::Routine SupportBubbleController::WaitShowNotEnoughMoneyClassic() {
    co_await engine::WaitSeconds{GameManager::timeShowOffPopup};
    CartController::ShowInAppPopup();
}

}  // namespace game
