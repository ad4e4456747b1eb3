/*
 * Stores the status flag and refreshes the controls before the label on every write through the
 * setter, even when the value has not changed.
 */
#include "game/ui/base_controller.hpp"

namespace game {

void BaseController::IsStatusOK(bool value) {
    isStatusOK = value;
    UpdateControlsState();
    UpdateStatusLabel();
}

void BaseController::awake() {
    RegisterEvents();
    Init();
}

void BaseController::start() {
    UpdateControlsState();
    UpdateStatusLabel();
}

void BaseController::UpdateStatusLabel() {
    if (engine::TextLabel* l = statusLabel.get()) l->text = StatusName() + ": " + (isStatusOK ? "True" : "False");
}

}  // namespace game
