/*
 * Turns desktop settings into one scale factor. X11DesktopScale gathers the text and
 * ScaleFromSettings decides from it alone, so the decision needs no X server. Unreadable numbers
 * become 0, which means "not set" and falls through to the next source or to the minimum.
 */
#include "platform/sdl/display_scale.hpp"

#include <X11/Xlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace platform {
namespace {

constexpr float kBaseDpi = 96;
constexpr float kMaxScale = 4;

float parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end != text.data() ? v : 0;
}

// "Xft.dpi:\t192" on a line of its own.
float xftDpi(std::string_view resources) {
    constexpr std::string_view kKey = "Xft.dpi:";
    for (std::size_t at = 0; at < resources.size();) {
        std::size_t end = resources.find('\n', at);
        if (end == std::string_view::npos) end = resources.size();
        const std::string_view line = resources.substr(at, end - at);
        if (line.substr(0, kKey.size()) == kKey) return parseNumber(line.substr(kKey.size()));
        at = end + 1;
    }
    return 0;
}

}  // namespace

float ScaleFromSettings(const char* gdkScale, std::string_view xResources) {
    float scale = gdkScale ? parseNumber(gdkScale) : 0;
    // GDK_SCALE wins from 1 upwards, so a value of 1 hides an Xft.dpi of 192.
    if (scale < 1) scale = xftDpi(xResources) / kBaseDpi;
    // Rounds to quarters: 110 dpi gives 1.146, then 4.58, then 5, so 1.25.
    scale = std::round(scale * 4) / 4;
    return std::clamp(scale, 1.0f, kMaxScale);
}

float X11DesktopScale() {
    std::string resources;
    if (Display* display = XOpenDisplay(nullptr)) {
        // The string belongs to the display, so it is copied before closing.
        if (const char* text = XResourceManagerString(display)) resources = text;
        XCloseDisplay(display);
    }
    return ScaleFromSettings(std::getenv("GDK_SCALE"), resources);
}

}  // namespace platform
