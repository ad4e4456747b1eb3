// The first window's size and place on the desktops players have, and the desktop's scale.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/display_scale.hpp"
#include "platform/sdl/window.hpp"

using platform::FitWindow;
using platform::WindowRect;

namespace {

// Checks the first window's rectangle and the desktop scale, each as a table of inputs run through
// one platform function and compared with worked results. A FitCase gives the usable area, the
// wanted size and the title bar's height; after the exact comparison, the fit test also checks the
// rules any fit must keep, so a bad row in the table shows up too.
struct FitCase {
    const char* desktop;
    WindowRect usable;
    int width, height, titleBar;
    WindowRect expected;
};

TEST(WindowFit, TheFirstWindowFitsTheUsableAreaKeepingItsShapeCentred) {
    const FitCase cases[] = {
        // A laptop with a 27-pixel panel at the top: 800 pixels do not fit under a title bar.
        {"1366x768 laptop", {0, 27, 1366, 741}, 480, 800, 40, {472, 67, 421, 701}},
        {"full HD", {0, 0, 1920, 1040}, 480, 800, 40, {720, 140, 480, 800}},
        {"2x, 2560x1440 with a bottom panel", {0, 0, 2560, 1380}, 960, 1600, 80, {890, 80, 780, 1300}},
        {"second monitor to the right", {1920, 0, 1280, 1024}, 480, 800, 40, {2320, 132, 480, 800}},
        {"portrait display, narrow", {0, 0, 400, 1900}, 480, 800, 40, {0, 637, 400, 666}},
    };
    for (const FitCase& c : cases) {
        const WindowRect r = FitWindow(c.usable, c.width, c.height, c.titleBar);
        EXPECT_EQ(r, c.expected) << c.desktop << ": got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // The rectangle is the picture without its title bar, which sits above y. On the laptop
        // the bar takes 40 of the 741 usable rows, leaving 701, and y is 27 + 40 = 67.
        EXPECT_GE(r.y - c.titleBar, c.usable.y) << c.desktop << ": the title bar is off the top";
        EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height) << c.desktop << ": the bottom is cut off";
        // Whole pixels cannot hold 3:5 exactly: 421 wide asks for 701.67 high and gets 701, hence
        // the tolerance.
        EXPECT_NEAR(r.width * 5.0 / 3.0, r.height, 2.0) << c.desktop << ": not 3:5";
    }
}

TEST(WindowFit, DesktopScaleComesFromGdkScaleOrTheXServersDpi) {
    struct Case {
        const char* gdkScale;
        const char* resources;
        float scale;
    };
    // Without a usable GDK_SCALE value the scale is Xft.dpi over 96, held between 1 and 4: 120
    // gives 1.25, 72 would give 0.75 and becomes 1, 2000 would give about 20.8 and becomes 4.
    const Case cases[] = {
        {nullptr, "", 1},
        {nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
        {nullptr, "Xft.dpi:\t120", 1.25f},
        {nullptr, "Xft.dpi:\t72\n", 1},  // never smaller than drawn
        {"2", "Xft.dpi:\t96\n", 2},     // the desktop's own setting wins
        {"0", "Xft.dpi:\t144\n", 1.5f},
        {"junk", "Xft.dpi:\tjunk\n", 1},
        {nullptr, "Xft.dpi:\t2000\n", 4},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(platform::ScaleFromSettings(c.gdkScale, c.resources), c.scale)
            << (c.gdkScale ? c.gdkScale : "-") << " / " << c.resources;
    }
}

}  // namespace
