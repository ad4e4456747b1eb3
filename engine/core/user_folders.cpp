/*
 * Works out per-user folders from the environment, with the password database as the last source
 * for the home; it builds paths and creates nothing.
 */
#include "engine/core/user_folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path folder(const char* variable, const char* underHome, std::string_view application) {
    const char* xdg = std::getenv(variable);
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / application;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset: joined to it, the result would be relative to the working
    // directory.
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : nullptr;
    }
    return home ? fs::path(home) / underHome / application : fs::path();
}

}  // namespace

fs::path defaultDataDir(std::string_view application) { return folder("XDG_DATA_HOME", ".local/share", application); }

fs::path defaultCacheDir(std::string_view application) { return folder("XDG_CACHE_HOME", ".cache", application); }

}  // namespace engine
