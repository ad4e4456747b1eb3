/*
 * Turns catalogue text into a ZembraAds and picks the product to promote from it. The constructor
 * walks the products once: the game's own entry supplies the groups and the two flags, and the
 * others become the products to list. PickPromote later draws from that result. `ads` is set only
 * when the whole text was read, so a caller tests it to learn whether parsing worked.
 */
#include "game/ads/ads_parse.hpp"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "game/ads/json_text.hpp"

namespace game {

namespace {

using nlohmann::json;

// Thrown from inside the helpers and caught in the constructor, so one bad list abandons the whole
// catalogue.
struct NotAnInteger : std::runtime_error {
    NotAnInteger() : std::runtime_error("not an integer") {}
};

std::optional<std::string> textAt(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? std::nullopt : promo_json::Text(*it);
}

std::vector<int> integers(const json& list) {
    std::vector<int> out;
    if (!list.is_array()) throw NotAnInteger();
    for (const json& v : list) {
        const auto n = promo_json::Integer(v);
        if (!n) throw NotAnInteger();
        out.push_back(*n);
    }
    return out;
}

AdsItem readItem(const json& o) {
    AdsItem item;
    // Milder than the groups below: an appId that cannot be read becomes 0 and the product stays.
    if (auto it = o.find("appId"); it != o.end()) item.appId = promo_json::Integer(*it).value_or(0);
    item.name = textAt(o, "name");
    item.appUrl = textAt(o, "appUrl");
    item.appImg = textAt(o, "appImg");
    item.buttonImg = textAt(o, "buttonImg");
    item.bannerImg = textAt(o, "bannerImg");
    if (auto it = o.find("groups"); it != o.end()) item.groups = integers(*it);
    return item;
}

// A missing or unreadable flag leaves the caller's default standing, which is true for both flags
// in ZembraAds.
void readFlag(const json& o, const char* key, bool& flag) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (const auto b = promo_json::Boolean(*it)) flag = *b;
}

bool contains(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

}  // namespace

AdsParse::AdsParse(std::string_view text, int ownId) {
    const auto doc = promo_json::ParseObject(text);
    if (!doc) return;
    ZembraAds out;
    try {
        if (auto products = doc->find("products"); products != doc->end() && products->is_array()) {
            for (const json& element : *products) {
                if (!element.is_object()) continue;
                AdsItem item = readItem(element);
                // The own entry is never listed. With own id 5 and groups 5, 7 and 9, Groups
                // becomes 7 and 9; of the entries that follow, 7 is kept and 8 is left out.
                // Without groups every other product is kept. The filter applies only from the own
                // entry onwards, so the order of the catalogue matters.
                if (item.appId == ownId) {
                    for (int g : item.groups) {
                        if (g != ownId) out.Groups.push_back(g);
                    }
                    readFlag(element, "isPromote", out.isPromote);
                    readFlag(element, "isMoreApp", out.isMoreApp);
                } else if (out.Groups.empty() || contains(out.Groups, item.appId)) {
                    out.Products.push_back(std::move(item));
                }
            }
        }
        if (auto promotes = doc->find("promotes"); promotes != doc->end()) out.Promotes = integers(*promotes);
    } catch (const NotAnInteger&) {
        return;
    }
    ads = std::move(out);
}

std::optional<AdsItem> AdsParse::PickPromote(const ZembraAds& ads, int ownId, engine::Random& random) {
    if (!ads.isPromote || ads.Products.empty()) return std::nullopt;
    if (ads.Groups.empty()) {
        const AdsItem& item = ads.Products[static_cast<std::size_t>(random.range(0, static_cast<int>(ads.Products.size())))];
        if (item.appId == ownId) return std::nullopt;
        return item;
    }
    // Groups is known to be non-empty here. The draw is made over group ids, not products, so an
    // id with no matching product yields no promotion.
    const int wanted = random.pick(std::span<const int>(ads.Groups));
    for (const AdsItem& item : ads.Products) {
        if (item.appId == wanted && item.appId != ownId) return item;
    }
    return std::nullopt;
}

}  // namespace game
