#include "platform/sdl/desktop_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.hpp"

extern char** environ;

namespace platform {

bool OpenWithDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::logMessage("could not start xdg-open to open a link");
        return false;
    }
    // Reaped on a thread of its own, so the game neither waits for it nor leaves a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace platform
