// The loop asks the window system for events only when some may have come. Against a real X
// server of the test's own: a quiet connection is asked now and then, and what another client
// makes the server send still reaches SDL's queue at the next turn.

#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>

#include "platform/sdl/event_pump.hpp"
#include "virtual_server.hpp"

namespace {

int drain() {
    int n = 0;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) ++n;
    return n;
}

TEST(EventPump, AsksAQuietServerNowAndThenAndReadsWhatComesAtTheNextTurn) {
    xtest::VirtualServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    ASSERT_TRUE(xtest::StartSdlVideoOn(server)) << SDL_GetError();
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
