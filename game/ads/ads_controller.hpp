#pragma once
// The more-apps document: downloaded once a run and kept (AdsController, which lives for the
// whole run), and read into its list of apps (Parse). Also the internet check the win
// sequence asks before offering the rating prompt.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

struct MoreAppItem {
    std::optional<std::string> appname;
    std::optional<std::string> iconUrl;
    std::optional<std::string> description;
    std::optional<std::string> storeUrl;
    std::string iconSprite;  // the icon once loaded, shared by every row of the item
};

using MoreAppList = std::vector<std::shared_ptr<MoreAppItem>>;

class Parse {
public:
    static constexpr const char* RATE_KEY = "rate";
    static constexpr const char* MOREAPP_KEY = "moreapp";
    static constexpr const char* URL = "url";
    static constexpr const char* APP_NAME = "appname";
    static constexpr const char* ICON_URL = "iconUrl";
    static constexpr const char* DESCRIPTION = "description";
    static constexpr const char* STOREURL = "storeUrl";
    // A panel of apps, not a store: entries past this many are left out.
    static constexpr std::size_t kMaxApps = 40;

    // Nothing for an empty text, a text that is not an object, a missing or non-list
    // "moreapp", an entry that is not an object or a value that is not a string. The rating
    // link goes to `rateUrl` when there is one.
    static std::optional<MoreAppList> GetMoreApp(std::string_view strJson, std::string* rateUrl);
};

class AdsController : public engine::ComponentOf<AdsController> {
public:
    static inline engine::Ref<AdsController> load;
    static inline bool isConnectedToInternet = false;

    std::string AdsUrl;
    std::string adsData;
    std::optional<MoreAppList> MoreApps;
    std::string appName;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void GetAds();
    static bool IsInternetConnection();

private:
    engine::Routine IEGetAds(std::string url);
};

}  // namespace game
