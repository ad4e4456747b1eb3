#pragma once
// Interface icons: white shapes with the dark UI outline, for buttons and panels.

#include <cairo.h>

namespace content::art {

enum class Icon {
    Pause,
    Play,
    Home,
    Replay,
    Next,
    Close,
    Check,
    Minus,
    MusicOn,
    MusicOff,
    SoundOn,
    SoundOff,
    Shop,
    Plus,
    Video,
    Lock,
    Settings,
    Apps,
    User,
    Privacy,
    Star,
    Endless
};

// Draws `icon` filling a square `size` wide centred on (cx, cy).
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size);

}  // namespace content::art
