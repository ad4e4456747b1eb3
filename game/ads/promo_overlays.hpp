#pragma once

namespace game {

// What the home screen's two overlays show, for AdManager to call: the more-apps board holds
// the catalogue's list when there is one, else the more-apps panel's rows; the promotion panel
// holds the promoted product's picture.

namespace PromoOverlays {

void ShowMoreApp();
void HideMoreApp();
void ShowPromote();
void HidePromote();
// The promotion's own button: opens the promoted product's store link.
void PromoteClick();

}  // namespace PromoOverlays

}  // namespace game
