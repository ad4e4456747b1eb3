// Boosters, the power meter and the hammer. These accept their calls and change nothing yet:
// the booster rules arrive with the booster bar and the shop.

#include "game/play/gameplay_controller.hpp"

void GameplayController::Power(int) {}

engine::Routine GameplayController::LightPower(int) { co_return; }

void GameplayController::NumberOfPower() {}

void GameplayController::runFillAmount() {}

engine::Routine GameplayController::fillamout() { co_return; }

void GameplayController::PickUpHammer(engine::Vec3) {}

void GameplayController::DragHammer(engine::Vec3) {}

void GameplayController::ReleaseHammer(engine::Vec3) {}
