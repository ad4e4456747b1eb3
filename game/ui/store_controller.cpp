#include "game/ui/store_controller.hpp"

#include "game/ui/menu_view.hpp"

void StoreController::Init() { MenuView::SetLoadingOverlayVisiblity(true); }
