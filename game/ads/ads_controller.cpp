/*
 * Downloads the more-apps document at start and turns it into a list of apps. The first instance
 * to wake claims `load` and is kept across scenes; its routine waits frame by frame, stores the
 * raw text in adsData and passes it to Parse. A failed request leaves MoreApps as it was, and a
 * rejected text leaves it without a value.
 */
#include "game/ads/ads_controller.hpp"

#include "engine/core/connectivity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/net/web_requests.hpp"
#include "game/ads/json_text.hpp"

namespace game {

// All or nothing: one malformed entry rejects the whole list, and rateUrl is then untouched, since
// it is written only after every entry has passed.
std::optional<MoreAppList> Parse::GetMoreApp(std::string_view strJson, std::string* rateUrl) {
    if (strJson.empty()) return std::nullopt;
    const auto doc = promo_json::ParseObject(strJson);
    if (!doc) return std::nullopt;
    auto apps = doc->find(MOREAPP_KEY);
    if (apps == doc->end() || !apps->is_array()) return std::nullopt;
    MoreAppList list;
    for (const nlohmann::json& element : *apps) {
        if (!element.is_object()) return std::nullopt;
        auto item = std::make_shared<MoreAppItem>();
        for (auto [key, field] : {std::pair{APP_NAME, &item->appname}, std::pair{ICON_URL, &item->iconUrl},
                                  std::pair{DESCRIPTION, &item->description}, std::pair{STOREURL, &item->storeUrl}}) {
            auto it = element.find(key);
            // A missing key just leaves the field unset, while a key holding null or a number
            // rejects the document.
            if (it == element.end()) continue;
            if (!it->is_string()) return std::nullopt;
            *field = it->get<std::string>();
        }
        // The limit is applied after the checks, so a malformed 41st entry still rejects the list
        // although it would not have been added.
        if (list.size() < kMaxApps) list.push_back(std::move(item));
    }
    if (auto rate = doc->find(RATE_KEY); rateUrl && rate != doc->end() && rate->is_object()) {
        if (auto url = rate->find(URL); url != rate->end() && url->is_string()) *rateUrl = url->get<std::string>();
    }
    return list;
}

void AdsController::awake() {
    if (load && load.get() != this) {
        world().destroy(gameObject());
        return;
    }
    load = this;
    world().dontDestroyOnLoad(gameObject());
}

void AdsController::onDestroy() {
    if (load.get() == this) load = nullptr;
}

void AdsController::start() {
    if (load.get() == this) GetAds();
}

void AdsController::GetAds() {
    if (AdsUrl.empty()) return;
    startRoutine(IEGetAds(AdsUrl));
}

// Takes the URL by value because the coroutine runs on after the call returns and needs its own
// copy.
engine::Routine AdsController::IEGetAds(std::string url) {
    auto request = world().service<engine::WebRequests>().get(url);
    while (!request->isDone()) co_await engine::NextFrame{};
    if (!request->ok()) {
        engine::logMessage("more-apps list not loaded: " + request->error());
        co_return;
    }
    adsData = request->text();
    engine::logMessage("more apps: " + engine::quoteShort(adsData, 120));
    MoreApps = Parse::GetMoreApp(adsData, &appName);
}

bool AdsController::IsInternetConnection() {
    isConnectedToInternet = engine::isOnline();
    return isConnectedToInternet;
}

}  // namespace game
