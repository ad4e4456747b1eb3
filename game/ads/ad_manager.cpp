#include "game/ads/ad_manager.hpp"

void AdManager::LogScreen(const std::string& s) { lastScreen = s; }

void AdManager::ShowBanner() { bannerShown = true; }

void AdManager::HideBanner() { bannerShown = false; }

void AdManager::ShowInterstitial() { ++interstitialRequests; }
