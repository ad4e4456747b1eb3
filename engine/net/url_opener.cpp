/*
 * Checks links for length, plain bytes and a known scheme, and hands those that pass to one
 * process-wide opener, which may be empty.
 */
#include "engine/net/url_opener.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {
namespace {

UrlOpener& opener() {
    static UrlOpener o;
    return o;
}

constexpr std::size_t kMaxUrlLength = 2048;

// Only the text is lowered, so the prefix must be lower case; the size test comes first so that
// equal never reads past the end of s.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == p;
           });
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    // No spaces or control bytes: a link is one token, whatever a receiving program makes of it.
    const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
        // As unsigned, bytes from 0x80 up pass; a signed char would make them negative and refuse
        // them.
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
    if (!plain) return false;
    for (std::string_view scheme : {"http://", "https://", "market://"}) {
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        logMessage("refused to open the link " + quoteShort(url, 80));
        return false;
    }
    if (!opener()) {
        logMessage("open " + url);
        return false;
    }
    return opener()(url);
}

UrlOpener setUrlOpener(UrlOpener o) { return std::exchange(opener(), std::move(o)); }

}  // namespace engine
