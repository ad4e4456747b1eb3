#pragma once
// The cross-promotion catalogue as read: one product, and the whole catalogue with what the
// game made of it (the products to list, the one to promote and the pictures loaded so far).

#include <optional>
#include <string>
#include <vector>

namespace game {

struct AdsItem {
    int appId = 0;
    std::optional<std::string> name;
    std::optional<std::string> appUrl;
    std::optional<std::string> appImg;
    std::optional<std::string> buttonImg;
    std::optional<std::string> bannerImg;
    std::vector<int> groups;
};

// Pictures are named as the renderer knows them (engine::PictureStore); empty = none yet.
struct ZembraAds {
    std::vector<AdsItem> Products;
    std::vector<int> Promotes;
    std::vector<int> Groups;
    std::vector<std::string> ProductSprites;
    std::optional<AdsItem> PromoteProduct;
    std::string promoteSprite;
    std::string promoteButtonSprite;
    bool isPromote = true;
    bool isMoreApp = true;
};

}  // namespace game
