#pragma once
// The desktop's scale factor, for window systems that leave scaling to each program (X11):
// a desktop set to 2x tells programs through GDK_SCALE, or through the X server's Xft.dpi
// resource (192 for 2x). Window systems that scale by themselves need no factor.

#include <string_view>

namespace platform {

// From the text of GDK_SCALE (null when unset) and the X server's resource string; 1 when
// neither says more, at most 4, in steps of a quarter.
float ScaleFromSettings(const char* gdkScale, std::string_view xResources);

// Of the X server the game's window opens on.
float X11DesktopScale();

}  // namespace platform
