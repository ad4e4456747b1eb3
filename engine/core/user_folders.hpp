#pragma once
// An application's folders in the user's home, after the XDG base directories: what it saves
// under $XDG_DATA_HOME/<name> (else ~/.local/share/<name>), what it can make again under
// $XDG_CACHE_HOME/<name> (else ~/.cache/<name>). A variable that is not an absolute path is
// ignored, as the XDG rules say. Empty when there is no home folder.

#include <filesystem>
#include <string_view>

namespace engine {

std::filesystem::path defaultDataDir(std::string_view application);
std::filesystem::path defaultCacheDir(std::string_view application);

}  // namespace engine
