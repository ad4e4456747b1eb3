#include "platform/sdl/session_bus.hpp"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

// Where libdbus looks when no address is set, before it would launch a bus.
bool runtimeBus() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return dir && *dir && std::filesystem::is_socket(std::filesystem::path(dir) / "bus", ec);
}

}  // namespace

SessionBusLaunchSkipped::SessionBusLaunchSkipped() {
    if (std::getenv(kVariable) || runtimeBus()) return;
    setenv(kVariable, kNoBus, 1);
    set_ = true;
}

SessionBusLaunchSkipped::~SessionBusLaunchSkipped() {
    if (set_) unsetenv(kVariable);
}

}  // namespace platform
