/*
 * Switches the pause button's touches through the current bar; without a bar or button it does
 * nothing.
 */
#include "game/play/booster_panel.hpp"

namespace game {

void BoosterPanel::SetPauseButton(bool receivesTouches) {
    BoosterPanel* bar = current.get();
    if (bar && bar->btn_Pause) bar->btn_Pause->interactable = receivesTouches;
}

}  // namespace game
