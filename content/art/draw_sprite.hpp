#pragma once
// Painting a sprite onto a surface of the caller's, for pictures that are not window sprites
// (the desktop icon as SVG, say).

#include <cairo.h>

#include <string_view>

#include "content/art/art.hpp"

namespace content {

// Paints one sprite onto `cr` in the sprite's own units; the caller scales `cr` to the size it
// wants. False for an unknown name.
bool DrawSprite(cairo_t* cr, std::string_view name, const ArtOptions& options = {});

}  // namespace content
