#pragma once
// An X server of a test's own (Xvfb), for what only a real display shows.

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/session_bus.hpp"

namespace xtest {

// A virtual X server on the first free display; no display when Xvfb cannot start.
class VirtualServer {
public:
    VirtualServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Gone with the test's process, however that ends (an X error makes Xlib exit it).
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char buf[16];
        for (ssize_t n; pid_ > 0 && (n = read(fds[0], buf, sizeof buf)) > 0;) number.append(buf, static_cast<std::size_t>(n));
        close(fds[0]);
        if (const std::size_t end = number.find('\n'); end != std::string::npos && end > 0) {
            display_.assign(1, ':');
            display_.append(number, 0, end);
        }
    }
    ~VirtualServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Points this process's SDL at `server` and starts SDL's video there; false, with SDL's
// reason in SDL_GetError(), when it cannot. No session bus for the test's display, whatever
// the desktop around the test has: SDL goes on without one, as the game does where there is
// none.
inline bool StartSdlVideoOn(const VirtualServer& server) {
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv(platform::SessionBusLaunchSkipped::kVariable, platform::SessionBusLaunchSkipped::kNoBus, 1);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace xtest
