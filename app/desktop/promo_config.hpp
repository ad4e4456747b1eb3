#pragma once
// The addresses of the cross-promotion catalogue and the more-apps document: read from
// $XDG_CONFIG_HOME/hexdrop/hexdrop.conf (by default ~/.config/hexdrop/hexdrop.conf), lines of
// "key = value" with "#" comments, keys "catalogue", "more-apps" and "app-id"; the command
// line's --catalogue and --more-apps win over the file. Missing file: both empty.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct PromoConfig {
    std::string catalogue;
    std::string moreApps;
    std::optional<int> appId;
};

// Only http and https addresses are taken.
bool IsWebAddress(const std::string& url);
// Problems (an unknown key, a bad value) are appended to `warnings` as "FILE:LINE: message";
// the rest of the file still counts.
PromoConfig ParsePromoConfig(const std::string& text, const std::string& origin, std::vector<std::string>& warnings);
std::filesystem::path PromoConfigPath();
// Reads the file when there is one, warns on stderr, then applies the given overrides and
// hands the result to the game.
void ApplyPromoConfig(const std::string& catalogueFlag, const std::string& moreAppsFlag);

}  // namespace desktop
