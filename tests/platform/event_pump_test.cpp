// The loop asks the window system for events only when some may have come. Against a real X
// server of the test's own: a quiet connection is asked now and then, and what another client
// makes the server send still reaches SDL's queue at the next turn.

#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/event_pump.hpp"
#include "platform/sdl/session_bus.hpp"

namespace {

// A virtual X server on the first free display; no display when Xvfb cannot start.
class VirtualServer {
public:
    VirtualServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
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

int drain() {
    int n = 0;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) ++n;
    return n;
}

TEST(EventPump, AsksAQuietServerNowAndThenAndReadsWhatComesAtTheNextTurn) {
    VirtualServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // No session bus for the test's display, whatever the desktop around the test has: SDL
    // goes on without one, as the game does where there is none.
    setenv(platform::SessionBusLaunchSkipped::kVariable, platform::SessionBusLaunchSkipped::kNoBus, 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pump", 0, 0, 200, 200, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        platform::EventPump pump(window);
        // The window's first events (shown, exposed, focus) come and go.
        for (int turn = 0; turn < 60; ++turn) {
            pump.sleep(0.005);
            pump.pump();
            if (drain() > 0) pump.eventsCame();
        }

        constexpr int kTurns = 3 * platform::EventPump::kMaxQuietTurns;
        int asked = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            pump.sleep(0.001);
            if (pump.pump()) ++asked;
            EXPECT_EQ(drain(), 0);
        }
        EXPECT_EQ(asked, 3);

        // Another client moves the pointer into the window, right after a pump that came round:
        // the next turn finds the connection stirred, and reads the motion.
        while (!pump.pump()) pump.sleep(0.001);
        Display* other = XOpenDisplay(server.display().c_str());
        ASSERT_NE(other, nullptr);
        XWarpPointer(other, None, DefaultRootWindow(other), 0, 0, 0, 0, 50, 60);
        XSync(other, False);
        pump.sleep(0.2);
        EXPECT_TRUE(pump.pump());
        bool moved = false;
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) moved = moved || e.type == SDL_MOUSEMOTION;
        EXPECT_TRUE(moved);
        XCloseDisplay(other);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
