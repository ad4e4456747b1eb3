/*
 * Asks the menu view for its loading overlay on Init.
 */
#include "game/ui/store_controller.hpp"

#include "game/ui/menu_view.hpp"

namespace game {

void StoreController::Init() { MenuView::SetLoadingOverlayVisiblity(true); }

}  // namespace game
