#pragma once
// How the sprite groups hand their pictures to the catalogue. Painters draw in world units:
// the origin is the sprite's top-left corner, y grows downwards, and the surface is exactly
// w x h units large whatever the pixel density.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "content/art/art.hpp"

namespace content::art {

struct Canvas {
    cairo_t* cr;
    double w, h;
    const ArtOptions& options;
};

using Painter = std::function<void(const Canvas&)>;

struct SpriteDef {
    SpriteInfo info;
    Painter paint;
};

using SpriteList = std::vector<SpriteDef>;

inline void addSprite(SpriteList& list, std::string name, float w, float h, Painter paint,
                      float pivotX = 0.5f, float pivotY = 0.5f) {
    list.push_back({SpriteInfo{std::move(name), w, h, pivotX, pivotY}, std::move(paint)});
}

void addBubbleSprites(SpriteList& list);
void addSpecialSprites(SpriteList& list);
void addPowerSprites(SpriteList& list);
void addDragonSprites(SpriteList& list);
void addLauncherSprites(SpriteList& list);
void addFieldSprites(SpriteList& list);
void addBackgroundSprites(SpriteList& list);
void addHudSprites(SpriteList& list);
void addEffectSprites(SpriteList& list);
void addUiSprites(SpriteList& list);
void addBoosterSprites(SpriteList& list);
void addIconSprites(SpriteList& list);
void addMapSprites(SpriteList& list);
void addAppIconSprites(SpriteList& list);
void addHelpSprites(SpriteList& list);
void addKeepSprites(SpriteList& list);

}  // namespace content::art
