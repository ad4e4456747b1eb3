#pragma once
// What a scene shows, as data: the renderer back ends (null, SDL) read these components and
// nothing else. Sizes are world units; a sprite is named from the art catalogue.
//
// Draw order: farther objects first (larger world z), then lower sortingOrder, then older
// components. Inactive objects and disabled components are not drawn. Every field that
// drawing reads is Watched, so that a frame in which none was set shows what the last one did.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/watched.hpp"

namespace engine {

// Things that have a colour that clips and effects may fade.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color c) = 0;
};

class SpriteRenderer : public ComponentOf<SpriteRenderer>, public Tintable {
public:
    Watched<std::string> sprite;  // art catalogue name; empty draws nothing
    Watched<Color> color;
    Watched<Vec2> size{Vec2{0, 0}};  // world size at scale 1; zero uses the sprite's own size
    Watched<int> sortingOrder = 0;
    Watched<bool> flipX = false;
    Watched<bool> flipY = false;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
};

enum class TextAlign { Left, Center, Right };

// Flat text on the screen plane (HUD labels, popup texts).
class TextLabel : public ComponentOf<TextLabel>, public Tintable {
public:
    Watched<std::string> text;
    Watched<float> fontSize = 0.3f;  // line height in world units
    Watched<Color> color;
    Watched<TextAlign> align = TextAlign::Center;
    Watched<bool> bold = true;
    Watched<bool> outline = true;  // a dark rim keeps light text readable on any background
    Watched<int> sortingOrder = 100;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
};

// Text that lives in the play field and moves with objects (floating scores).
class TextMesh : public ComponentOf<TextMesh>, public Tintable {
public:
    Watched<std::string> text;
    Watched<float> characterSize = 0.3f;
    Watched<Color> color;
    Watched<TextAlign> align = TextAlign::Center;
    Watched<int> sortingOrder = 50;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture that can show only part of itself (meters, bars, radial timers).
class Image : public ComponentOf<Image>, public Tintable {
public:
    Watched<std::string> sprite;
    Watched<Color> color;
    Watched<Vec2> size{Vec2{1, 1}};  // world size at scale 1
    Watched<float> fillAmount = 1;  // 0..1
    Watched<FillMethod> fillMethod = FillMethod::Horizontal;
    Watched<int> sortingOrder = 100;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
};

}  // namespace engine
