#include "game/ads/ad_manager.hpp"

#include "engine/core/log.hpp"

void AdManager::LogScreen(const std::string& s) { lastScreen = s; }

void AdManager::ShowBanner() { bannerShown = true; }

void AdManager::HideBanner() { bannerShown = false; }

void AdManager::ShowInterstitial() { ++interstitialRequests; }

void AdManager::ShowMoreApp() { engine::logMessage("AdManager ShowMoreApp"); }

void AdManager::HideMoreApp() { engine::logMessage("AdManager HideMoreApp"); }

void AdManager::Showpromote() { engine::logMessage("AdManager Showpromote"); }

void AdManager::HidePromote() { engine::logMessage("AdManager HidePromote"); }
