#include "game/ui/pause_on_focus_loss.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"
#include "game/ui/game_scene_controller.hpp"

namespace game {

void PauseOnFocusLoss::update() {
    if (!world().service<engine::Input>().focusLost()) return;
    GameSceneController* scene = GameSceneController::instance.get();
    const GameplayController* gc = GameplayController::Instance.get();
    // Only running play pauses: an open shop or popup holds the game already, an ended game
    // has nothing to hold, and a tutorial hint owns the screen.
    if (!scene || !gc || !gc->GameStarted || gc->GameEnded || gc->GamePaused || Help::Helping()) return;
    scene->Pause();
}

}  // namespace game
