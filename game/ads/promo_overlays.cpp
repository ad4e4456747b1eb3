/*
 * Routes the home screen's overlay calls to the AdsLoader and, for more apps, also to the separate
 * panel of rows. Each call looks its target up afresh and does nothing when it is absent, so no
 * set-up order is needed here.
 */
#include "game/ads/promo_overlays.hpp"

#include "engine/core/game_object.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/ads/ads_loader.hpp"
#include "game/ads/more_app.hpp"

namespace game {

namespace PromoOverlays {
namespace {

// False while there is no loader, no parsed catalogue or an empty one; each of these lets the
// panel's rows take over.
bool catalogueListed() {
    const AdsLoader* l = AdsLoader::loader.get();
    return l && l->ads && !l->ads->Products.empty();
}

bool moreAppsListed() {
    const AdsController* c = AdsController::load.get();
    return c && c->MoreApps && !c->MoreApps->empty();
}

}  // namespace

void ShowMoreApp() {
    if (AdsLoader* l = AdsLoader::loader.get()) l->ShowMoreApp();
    MoreAppController* panel = MoreAppController::controller.get();
    if (!panel) return;
    // The rows appear only when the catalogue has no products, so the two lists are not shown
    // together.
    if (!catalogueListed() && moreAppsListed()) {
        panel->ShowMoreApp();
    } else if (panel->MoreAppParent) {
        // Hidden directly, not through the panel's HideMoreApp, which would also play a click.
        panel->MoreAppParent->setActive(false);
    }
}

void HideMoreApp() {
    if (AdsLoader* l = AdsLoader::loader.get()) l->HideMoreApp();
    if (MoreAppController* panel = MoreAppController::controller.get(); panel && panel->MoreAppParent) {
        panel->MoreAppParent->setActive(false);
    }
}

void ShowPromote() {
    if (AdsLoader* l = AdsLoader::loader.get()) l->ShowPromote();
}

void HidePromote() {
    if (AdsLoader* l = AdsLoader::loader.get()) l->HidePromote();
}

void PromoteClick() {
    if (AdsLoader* l = AdsLoader::loader.get()) l->OpenPromoted();
}

}  // namespace PromoOverlays

}  // namespace game
