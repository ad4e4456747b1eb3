#pragma once
// Opening a link outside the game (a store page, a product page). Links come from downloaded
// catalogues, so only http, https and market links are handed on, each as one whole argument
// to whatever the platform opens links with; anything else is refused and logged. Until a
// platform sets an opener (the driver and the tests do not), links are only logged.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The platform's way to open a vetted link; true when it was handed on.
using UrlOpener = std::function<bool(const std::string& url)>;

bool isOpenableUrl(std::string_view url);
// True when the link was handed to the opener.
bool openUrl(const std::string& url);
// nullptr goes back to logging only. Returns the previous opener.
UrlOpener setUrlOpener(UrlOpener opener);

}  // namespace engine
