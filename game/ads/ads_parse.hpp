#pragma once
// Reads the catalogue's JSON. The game's own entry is not listed: it names the groups of
// products to show and whether to promote at all. Products before the own entry are listed
// whatever the groups say, because the groups are only known once it is reached.

#include <optional>
#include <string_view>

#include "engine/core/random.hpp"
#include "game/ads/ads_item.hpp"

namespace game {

class AdsParse {
public:
    // `ads` stays empty for text that is not a JSON object, or with a "groups" or "promotes"
    // element that is not an integer.
    AdsParse(std::string_view text, int ownId);
    std::optional<ZembraAds> ads;

    // The product to promote, drawn with the game's random source; none when promoting is
    // off or nothing fits.
    static std::optional<AdsItem> PickPromote(const ZembraAds& ads, int ownId, engine::Random& random);
};

}  // namespace game
