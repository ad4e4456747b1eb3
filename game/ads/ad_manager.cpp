#include "game/ads/ad_manager.hpp"

#include "engine/core/log.hpp"
#include "game/ads/promo_overlays.hpp"

void AdManager::LogScreen(const std::string& s) { lastScreen = s; }

void AdManager::ShowBanner() { bannerShown = true; }

void AdManager::HideBanner() { bannerShown = false; }

void AdManager::ShowInterstitial() { ++interstitialRequests; }

void AdManager::ShowMoreApp() { PromoOverlays::ShowMoreApp(); }

void AdManager::HideMoreApp() { PromoOverlays::HideMoreApp(); }

void AdManager::Showpromote() { PromoOverlays::ShowPromote(); }

void AdManager::HidePromote() { PromoOverlays::HidePromote(); }

void AdManager::PromoteClick() { PromoOverlays::PromoteClick(); }
