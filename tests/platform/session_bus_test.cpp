#include "platform/sdl/session_bus.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::SessionBusLaunchSkipped;

std::optional<std::string> variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// A listening socket at `path`, as a running bus leaves in the runtime folder.
int listenAt(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return -1;
    return fd;
}

// Only a desktop where libdbus would launch a bus is told there is none, and only meanwhile:
// an address of the user's and a bus in the runtime folder are left to be found.
TEST(SessionBus, NoBusIsLaunchedWhereNoneCanBeFound) {
    const auto address = variable(SessionBusLaunchSkipped::kVariable);
    const auto runtime = variable("XDG_RUNTIME_DIR");
    char pattern[] = "/tmp/hexdrop-bus-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path withBus = fs::path(pattern) / "with", withoutBus = fs::path(pattern) / "without";
    fs::create_directories(withBus);
    fs::create_directories(withoutBus);
    const int bus = listenAt(withBus / "bus");
    ASSERT_GE(bus, 0);

    struct Case {
        std::optional<std::string> address, runtime;
        bool skipped;
    };
    for (const Case& c : {Case{"unix:path=/run/user/7/bus", withoutBus.string(), false}, Case{{}, withBus.string(), false},
                          Case{{}, withoutBus.string(), true}, Case{{}, {}, true}}) {
        restore(SessionBusLaunchSkipped::kVariable, c.address);
        restore("XDG_RUNTIME_DIR", c.runtime);
        {
            SessionBusLaunchSkipped skipped;
            EXPECT_EQ(variable(SessionBusLaunchSkipped::kVariable),
                      c.skipped ? std::optional<std::string>(SessionBusLaunchSkipped::kNoBus) : c.address);
        }
        EXPECT_EQ(variable(SessionBusLaunchSkipped::kVariable), c.address);
    }
    close(bus);
    fs::remove_all(pattern);
    restore(SessionBusLaunchSkipped::kVariable, address);
    restore("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
