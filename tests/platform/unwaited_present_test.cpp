// The window's updates stop waiting for the X server, against a real server of the test's own:
// what is sent still reaches the window, the wait is left out only inside a present, and every
// so often it is kept.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/sdl/unwaited_present.hpp"
#include "virtual_server.hpp"

namespace {

// The window's pixel at (x, y) as the server holds it, asked by another client; asked again
// for up to a second while it is not yet `expected` (the server may answer the other client
// before it reads what the game sent).
unsigned long shownPixel(Display* other, Window window, int x, int y, unsigned long expected) {
    unsigned long pixel = 0xdeadbeef;
    for (int i = 0; i < 100 && pixel != expected; ++i) {
        if (i > 0) SDL_Delay(10);
        XImage* image = XGetImage(other, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) continue;
        pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
    }
    return pixel;
}

void paint(SDL_Window* window, Uint32 rgb) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff));
}

TEST(UnwaitedPresent, UpdatesReachTheWindowWithoutWaitingAndEveryFewStillWait) {
    xtest::VirtualServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    ASSERT_TRUE(xtest::StartSdlVideoOn(server)) << SDL_GetError();
    // The window's own shared picture, as the game has it, not a texture drawn through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("unwaited", 0, 0, 64, 48, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* other = XOpenDisplay(server.display().c_str());
    ASSERT_NE(other, nullptr);
    for (int i = 0; i < 20; ++i) SDL_PumpEvents();  // shown and exposed

    // Outside a present, and in one that is off, every update waits.
    const long before = platform::UnwaitedPresent::skipped();
    paint(window, 0x102030);
    ASSERT_EQ(SDL_UpdateWindowSurface(window), 0) << SDL_GetError();
    {
        const platform::UnwaitedPresent off(false);
        ASSERT_EQ(SDL_UpdateWindowSurface(window), 0);
    }
    EXPECT_EQ(platform::UnwaitedPresent::skipped(), before);
    EXPECT_EQ(shownPixel(other, info.info.x11.window, 5, 5, 0x102030), 0x102030u);

    // Two rounds of updates, each in a present: all but one in kWaitEvery leave the wait out.
    constexpr int kUpdates = 2 * platform::UnwaitedPresent::kWaitEvery;
    for (int i = 0; i < kUpdates; ++i) {
        paint(window, i % 2 ? 0x00ff00 : 0x0000ff);
        const platform::UnwaitedPresent unwaited;
        ASSERT_EQ(SDL_UpdateWindowSurface(window), 0);
    }
    EXPECT_EQ(platform::UnwaitedPresent::skipped() - before, kUpdates - 2);

    // The last of them was not waited for, and still shows once the server has read it.
    paint(window, 0xff0000);
    {
        const platform::UnwaitedPresent unwaited;
        ASSERT_EQ(SDL_UpdateWindowSurface(window), 0);
    }
    EXPECT_EQ(platform::UnwaitedPresent::skipped() - before, kUpdates - 1);
    EXPECT_EQ(shownPixel(other, info.info.x11.window, 30, 20, 0xff0000), 0xff0000u);

    XCloseDisplay(other);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
