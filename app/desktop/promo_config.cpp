/*
 * Turns a small text file and two command-line strings into the static settings the adverts code
 * reads. ApplyPromoConfig drives the rest: it asks PromoConfigPath for the place, has
 * ParsePromoConfig turn the text into a PromoConfig plus warnings, and lays the flags on top.
 * Nothing here stops the game: a missing file, an unreadable one or a bad line costs at most a log
 * message.
 */
#include "app/desktop/promo_config.hpp"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "app/app_name.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "game/ads/promo_settings.hpp"

using namespace game;

namespace desktop {
namespace {

constexpr std::size_t kMaxConfigBytes = 64 * 1024;

// Takes "\r" too, so a file with CRLF line ends parses the same; getline has already removed the
// "\n". The early return matters: for a blank line `first` is npos, and substr would throw.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

bool IsWebAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s(scheme);
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) {
            return url.find_first_of(" \t\r\n") == std::string::npos;
        }
    }
    return false;
}

PromoConfig ParsePromoConfig(const std::string& text, const std::string& origin, std::vector<std::string>& warnings) {
    PromoConfig c;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto warn = [&](const std::string& m) { warnings.push_back(origin + ":" + std::to_string(number) + ": " + m); };
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        // "#" starts a comment only at the head of a line; further on it stays part of the value,
        // as an address may contain one.
        if (t.empty() || t[0] == '#') continue;
        // Splits at the first "=", so "key = a=b" gives the value "a=b".
        const auto eq = t.find('=');
        if (eq == std::string::npos) {
            warn("not \"key = value\"");
            continue;
        }
        const std::string key = trim(t.substr(0, eq));
        const std::string value = trim(t.substr(eq + 1));
        if (key == "catalogue" || key == "more-apps") {
            // An empty value is accepted and clears what an earlier line set; of two lines with
            // the same key, the later one wins.
            if (!value.empty() && !IsWebAddress(value)) {
                warn(key + " is not an http or https address");
                continue;
            }
            (key == "catalogue" ? c.catalogue : c.moreApps) = value;
        } else if (key == "app-id") {
            int n = 0;
            // from_chars stops at the first character that does not fit, so "12x" parses as 12;
            // comparing `end` with the end of the value is what refuses it. An empty or
            // overflowing value sets `ec`.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size()) {
                warn("app-id is not a whole number");
                continue;
            }
            c.appId = n;
        } else {
            warn("unknown key \"" + engine::quoteShort(key) + "\"");
        }
    }
    return c;
}

std::filesystem::path PromoConfigPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and HOME is tried instead.
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / app::kName / "hexdrop.conf";
    const char* home = std::getenv("HOME");
    // An empty path tells ApplyPromoConfig that there is no place to look.
    if (!home || !*home) return {};
    return std::filesystem::path(home) / ".config" / app::kName / "hexdrop.conf";
}

void ApplyPromoConfig(const std::string& catalogueFlag, const std::string& moreAppsFlag) {
    PromoConfig c;
    const std::filesystem::path path = PromoConfigPath();
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        std::string text, error;
        if (engine::Resources::readFile(path.string(), kMaxConfigBytes, text, error)) {
            std::vector<std::string> warnings;
            c = ParsePromoConfig(text, path.string(), warnings);
            for (const std::string& w : warnings) engine::logMessage(w);
        } else {
            engine::logMessage(error);
        }
    }
    // An empty flag counts as not given, so it cannot blank out an address from the file.
    if (!catalogueFlag.empty()) c.catalogue = catalogueFlag;
    if (!moreAppsFlag.empty()) c.moreApps = moreAppsFlag;
    PromoSettings::catalogueUrl = c.catalogue;
    PromoSettings::moreAppsUrl = c.moreApps;
    // Unlike the two addresses, which are overwritten even when empty, the id keeps its present
    // value unless the file gave one.
    if (c.appId) PromoSettings::appId = *c.appId;
}

}  // namespace desktop
