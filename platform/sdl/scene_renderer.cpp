#include "platform/sdl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/renderables.hpp"

namespace platform {
namespace {

constexpr int kSoftDotSize = 64;
// Anything this far off the output is not worth a draw call (and keeps SDL's maths sane).
constexpr float kFarPixels = 1e5f;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(engine::Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// A round white dot with a soft edge, in straight alpha.
TexturePtr makeSoftDot(SDL_Renderer* renderer) {
    std::vector<std::uint32_t> pixels(kSoftDotSize * kSoftDotSize);
    const float c = (kSoftDotSize - 1) * 0.5f;
    for (int y = 0; y < kSoftDotSize; ++y) {
        for (int x = 0; x < kSoftDotSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / (kSoftDotSize * 0.5f);
            const float core = std::clamp((1.0f - d) / 0.45f, 0.0f, 1.0f);
            const auto a = static_cast<std::uint32_t>(std::lround(255.0f * core * core * (3 - 2 * core)));
            pixels[static_cast<std::size_t>(y * kSoftDotSize + x)] = (a << 24) | 0xffffffu;
        }
    }
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, ReadableTextureAccess(renderer), kSoftDotSize, kSoftDotSize));
    if (t) {
        SDL_UpdateTexture(t.get(), nullptr, pixels.data(), kSoftDotSize * 4);
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    }
    return t;
}

bool sane(float v) { return std::isfinite(v) && std::fabs(v) < kFarPixels; }

}  // namespace

// Where a picture goes: its pivot lands on `anchor` and it turns about it. Sizes are signed
// pixels, a negative one mirrors the picture about the pivot.
struct SceneRenderer::Placement {
    engine::Vec2 anchor;
    float width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;  // from the left / bottom
    float cosA = 1, sinA = 0;            // world rotation, counter-clockwise

    void setRotation(float degrees) {
        if (degrees == 0) return;
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        cosA = std::cos(rad);
        sinA = std::sin(rad);
    }
    // Output pixels of a point of the picture, u from its left, v from its top.
    SDL_FPoint at(float u, float v) const {
        const float dx = (u - pivotX) * width, dy = ((1 - v) - pivotY) * height;
        return {anchor.x + dx * cosA - dy * sinA, anchor.y - (dx * sinA + dy * cosA)};
    }
    // A turn that is no number would crash SDL's turned copy: such a placement draws nothing.
    bool visible() const {
        return width != 0 && height != 0 && sane(width) && sane(height) && sane(anchor.x) && sane(anchor.y) && std::isfinite(cosA) &&
               std::isfinite(sinA);
    }
};

struct SceneRenderer::HookState {
    SceneRenderer* renderer = nullptr;
    engine::World* world = nullptr;
    bool drawing = true;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::unique_ptr<engine::SpriteSource> art, const FontFiles& fonts)
    : renderer_(renderer),
      sprites_(renderer, std::move(art)),
      texts_(renderer, fonts),
      resampled_(renderer),
      canvas_(renderer),
      softDot_(makeSoftDot(renderer)),
      hook_(std::make_shared<HookState>()) {
    hook_->renderer = this;
    // Only the software renderer keeps what it drew after a present; on the others the next
    // frame starts from nothing and is drawn whole.
    SDL_RendererInfo info;
    keepsPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SceneRenderer::~SceneRenderer() { hook_->renderer = nullptr; }

void SceneRenderer::attach(engine::World& world) {
    show(world);
    world.onPhase(engine::Phase::Render, [state = hook_] {
        if (!state->renderer || !state->world || !state->drawing) return;
        if (state->renderer->redrawEveryFrame_) {
            state->renderer->draw(*state->world);
        } else {
            state->renderer->drawIfChanged(*state->world);
        }
    });
}

void SceneRenderer::show(engine::World& world) {
    // The picture on screen is the other world's: the next frame is drawn whole, whatever its
    // digest says.
    if (hook_->world != &world) invalidate();
    hook_->world = &world;
}

void SceneRenderer::setDrawing(bool on) { hook_->drawing = on; }

Viewport SceneRenderer::fit(engine::World& world) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = viewport_.outputWidth > 0 ? viewport_.outputWidth : 480;
        h = viewport_.outputHeight > 0 ? viewport_.outputHeight : 800;
    }
    auto& camera = world.service<engine::Camera>();
    const auto& screen = world.service<engine::Screen>();
    const float fieldHeight = 2 * screen.orthographicSize;
    viewport_ = FitViewport(w, h, camera.position.xy(), fieldHeight * screen.aspect(), fieldHeight);
    SyncCamera(camera, viewport_);
    return viewport_;
}

void SceneRenderer::drawItem(const Item& item) {
    switch (item.kind) {
        case Kind::Sprite: drawSprite(item); break;
        case Kind::Image: drawImage(item); break;
        case Kind::Label:
        case Kind::Mesh: drawText(item); break;
        case Kind::Particles: drawParticles(item); break;
        case Kind::None: break;
    }
}

void SceneRenderer::drawQuad(SDL_Texture* texture, const void* picture, std::uint64_t version, const Placement& p, SDL_FRect r,
                             SDL_Color color) {
    if (!p.visible()) return;
    const bool mirrorX = p.width < 0, mirrorY = p.height < 0;
    float w = std::fabs(p.width), h = std::fabs(p.height);
    // The part of the picture to show, in texture pixels. A picture drawn at the size it was
    // painted copies pixel for pixel, which is both crisp and the software renderer's fast path.
    int texW = 1, texH = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    SDL_Rect src{static_cast<int>(std::lround(r.x * texW)), static_cast<int>(std::lround(r.y * texH)),
                 static_cast<int>(std::lround(r.w * texW)), static_cast<int>(std::lround(r.h * texH))};
    if (src.w <= 0 || src.h <= 0) return;
    const bool snapped = std::fabs(w - static_cast<float>(texW)) < 1 && std::fabs(h - static_cast<float>(texH)) < 1 && p.sinA == 0;
    if (snapped) {
        w = static_cast<float>(texW);
        h = static_cast<float>(texH);
    }
    const float u0 = static_cast<float>(src.x) / texW, u1 = static_cast<float>(src.x + src.w) / texW;
    const float v0 = static_cast<float>(src.y) / texH, v1 = static_cast<float>(src.y + src.h) / texH;
    // Unturned, the pivot sits at (px, py) from the picture's top left; mirroring flips it.
    const float px = (mirrorX ? 1 - p.pivotX : p.pivotX) * w;
    const float py = (mirrorY ? p.pivotY : 1 - p.pivotY) * h;
    const float x0 = (mirrorX ? 1 - u1 : u0) * w, x1 = (mirrorX ? 1 - u0 : u1) * w;
    const float y0 = (mirrorY ? 1 - v1 : v0) * h, y1 = (mirrorY ? 1 - v0 : v1) * h;
    SDL_FRect dst{p.anchor.x - px + x0, p.anchor.y - py + y0, x1 - x0, y1 - y0};
    if (snapped) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    const double angle = p.sinA == 0 && p.cosA > 0 ? 0.0 : -std::atan2(p.sinA, p.cosA) * 180.0 / std::numbers::pi;
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    // The pivot from the copy's top left, whatever the copy's place, so that a turned copy
    // looks the same wherever it is.
    const SDL_FPoint center{px - x0, py - y0};
    // Where SDL's software renderer puts the copy: the rectangle cut to whole pixels.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    const bool upright = angle == 0 && flip == 0;
    const bool plain = texture && upright && at.w == src.w && at.h == src.h;
    ResampledCopies::Key key;
    bool ours = false;  // resampled by our own code
    if (texture && !plain && keepsPixels_ && picture && at.w > 0 && at.h > 0) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        if (upright || (SDL_GetTextureBlendMode(texture, &blend) == 0 && blend == SDL_BLENDMODE_BLEND)) {
            key = {picture, version, texture, src, at.w, at.h, upright ? 0.0 : angle, upright ? SDL_FPoint{} : center, flip};
            ours = resampled_.ownResampling(key);
            // Too big to keep (a whole screen zooming in), ours is still drawn cut by the clip.
            if (!ours && !ResampledCopies::fits(key)) key = {};
        }
    }
    if (measuring_) {
        if (key.source && ResampledCopies::fits(key)) {
            measuring_->copy = static_cast<int>(copies_.size());
            measuring_->viaCopy = resampled_.wanted(key);
            copies_.push_back({key, measuring_->viaCopy ? resampled_.keep(key) : ResampledCopies::Held{}});
        }
        if (key.source && (measuring_->viaCopy || !upright || ours)) {
            // Kept resampled, it is copied pixel for pixel. So is one drawn straight by our own
            // resampling, exact in any part, and a turned copy drawn straight by SDL, which turns
            // it whole into a picture of its own, then copies that.
            const SDL_Rect placed = ResampledCopies::placement(key);
            measuring_->box.add({at.x + placed.x, at.y + placed.y, at.x + placed.x + placed.w, at.y + placed.y + placed.h});
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            if (upright && SDL_GetTextureBlendMode(texture, &blend) == 0 && blend == SDL_BLENDMODE_NONE) {
                measuring_->cover = {at.x, at.y, at.x + at.w, at.y + at.h};
            }
            return;
        }
        // Copied pixel for pixel (or a plain rectangle): clipping cuts it exactly. Anything else
        // is resampled, and must be drawn whole.
        const bool copied = !texture || plain;
        if (angle == 0) {
            measuring_->box.addFloat(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, copied ? 1 : 2);
            if (!copied) measuring_->exact = false;
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            // Resampled or not, an upright opaque copy writes every pixel of its rectangle.
            if (texture && upright && SDL_GetTextureBlendMode(texture, &blend) == 0 && blend == SDL_BLENDMODE_NONE) {
                measuring_->cover = {at.x, at.y, at.x + at.w, at.y + at.h};
            }
        } else {
            for (const SDL_FPoint c : {p.at(r.x, r.y), p.at(r.x + r.w, r.y), p.at(r.x, r.y + r.h), p.at(r.x + r.w, r.y + r.h)}) {
                measuring_->box.addFloat(c.x, c.y, c.x, c.y, 2);
            }
            measuring_->exact = false;
        }
        return;
    }
    if (!texture) {
        if (angle == 0) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            if (SDL_RenderFillRectF(renderer_, &dst) == 0) ++drawn_;
            return;
        }
        SDL_Vertex v[4] = {{p.at(r.x, r.y), color, {0, 0}},
                           {p.at(r.x + r.w, r.y), color, {1, 0}},
                           {p.at(r.x, r.y + r.h), color, {0, 1}},
                           {p.at(r.x + r.w, r.y + r.h), color, {1, 1}}};
        static constexpr int kIndices[6] = {0, 1, 2, 1, 3, 2};
        if (SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6) == 0) ++drawn_;
        return;
    }
    if (key.source && painting_ && painting_->viaCopy) {
        const ResampledCopies::Copy copy = resampled_.get(key);
        if (copy.texture) {
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(texture, &blend);
            SDL_SetTextureBlendMode(copy.texture, blend);
            drawCopy(copy.texture, nullptr, {at.x + copy.rect.x, at.y + copy.rect.y, copy.rect.w, copy.rect.h}, color);
            return;
        }
    }
    if (ours && painting_) {
        // Not kept: worked out only where the clip leaves it.
        const SDL_Rect placed = ResampledCopies::placement(key);
        const SDL_Rect whole{at.x + placed.x, at.y + placed.y, placed.w, placed.h};
        SDL_Rect shown;
        if (!SDL_IntersectRect(&whole, &canvas_.clip(), &shown)) return;
        const ResampledCopies::Copy copy = resampled_.part(key, {shown.x - whole.x, shown.y - whole.y, shown.w, shown.h});
        if (copy.texture) {
            drawCopy(copy.texture, &copy.rect, shown, color);
            return;
        }
    }
    // An opaque picture tinted black (a scene's opening fade) comes out black whatever it shows,
    // and, fading, darkens what is under it by its alpha: the software renderer fills it, blended
    // while it fades, the same pixels, instead of resampling it through a temporary picture.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (keepsPixels_ && upright && color.r == 0 && color.g == 0 && color.b == 0 && SDL_GetTextureBlendMode(texture, &mode) == 0 &&
        (mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
                                        !SDL_ISPIXELFORMAT_ALPHA(format)))) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, mode == SDL_BLENDMODE_NONE ? 255 : color.a);
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        const int filled = SDL_RenderFillRect(renderer_, &at);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (filled == 0) ++drawn_;
        return;
    }
    if (plain && canvas_.copy(texture, &src, at, color)) {
        ++drawn_;
        return;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    int ok;
    if (angle == 0 && flip == 0) {
        ok = SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
        ok = SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, &center, static_cast<SDL_RendererFlip>(flip));
    }
    if (ok == 0) ++drawn_;
}

void SceneRenderer::drawCopy(SDL_Texture* copy, const SDL_Rect* part, const SDL_Rect& where, SDL_Color color) {
    if (canvas_.copy(copy, part, where, color)) {
        ++drawn_;
        return;
    }
    SDL_SetTextureColorMod(copy, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(copy, color.a);
    if (SDL_RenderCopy(renderer_, copy, part, &where) == 0) ++drawn_;
}

void SceneRenderer::drawRadial(SDL_Texture* texture, const Placement& p, float fill, SDL_Color color) {
    if (!p.visible()) return;
    // A fan about the centre, clockwise from twelve o'clock, in the picture's own square so
    // that a quarter fill is a quarter of the picture whatever its shape.
    auto edge = [](float turns) {
        const float a = turns * 2 * std::numbers::pi_v<float>;
        const float dx = std::sin(a), dy = -std::cos(a);
        const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return SDL_FPoint{0.5f + dx * t, 0.5f + dy * t};
    };
    vertices_.clear();
    indices_.clear();
    auto add = [&](SDL_FPoint uv) { vertices_.push_back({p.at(uv.x, uv.y), color, uv}); };
    add({0.5f, 0.5f});
    add(edge(0));
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        if (corner < fill) add(edge(corner));
    }
    add(edge(fill));
    if (measuring_) {
        for (const SDL_Vertex& v : vertices_) measuring_->box.addFloat(v.position.x, v.position.y, v.position.x, v.position.y, 2);
        measuring_->exact = false;
        return;
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
        indices_.insert(indices_.end(), {0, i, i + 1});
    }
    if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) == 0) {
        ++drawn_;
    }
}

void SceneRenderer::drawSprite(const Item& item) {
    const auto& s = static_cast<const engine::SpriteRenderer&>(*item.component);
    const SpriteCache::Sprite* sprite = sprites_.get(s.sprite());
    if (!sprite || !sprite->texture) return;
    const engine::Vec3 scale = item.scale;
    Placement p;
    p.anchor = viewport_.toPixels(item.position);
    const float w = s.size().x != 0 ? s.size().x : sprite->info->width;
    const float h = s.size().y != 0 ? s.size().y : sprite->info->height;
    p.width = w * scale.x * viewport_.pixelsPerUnit * (s.flipX ? -1.0f : 1.0f);
    p.height = h * scale.y * viewport_.pixelsPerUnit * (s.flipY ? -1.0f : 1.0f);
    p.pivotX = sprite->info->pivotX;
    p.pivotY = sprite->info->pivotY;
    p.setRotation(item.rotation);
    const SDL_Color color = toSdl(s.color);
    // Opaque pictures at full alpha copy straight, which the software renderer does far faster.
    SDL_SetTextureBlendMode(sprite->texture, sprite->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    drawQuad(sprite->texture, sprite->info, sprites_.generation(), p, {0, 0, 1, 1}, color);
}

void SceneRenderer::drawImage(const Item& item) {
    const auto& img = static_cast<const engine::Image&>(*item.component);
    const float fill = engine::clamp01(img.fillAmount);
    if (!(fill > 0)) return;  // none, or no number: the round fill's maths would run wild
    SDL_Texture* texture = nullptr;
    const engine::SpriteInfo* info = nullptr;
    if (!img.sprite().empty()) {
        const SpriteCache::Sprite* sprite = sprites_.get(img.sprite());
        if (!sprite || !sprite->texture) return;
        texture = sprite->texture;
        info = sprite->info;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    const engine::Vec3 scale = item.scale;
    Placement p;
    p.anchor = viewport_.toPixels(item.position);
    p.width = img.size().x * scale.x * viewport_.pixelsPerUnit;
    p.height = img.size().y * scale.y * viewport_.pixelsPerUnit;
    if (info) {
        p.pivotX = info->pivotX;
        p.pivotY = info->pivotY;
    }
    p.setRotation(item.rotation);
    const SDL_Color color = toSdl(img.color);
    const std::uint64_t version = sprites_.generation();
    switch (img.fillMethod) {
        case engine::FillMethod::Horizontal: drawQuad(texture, info, version, p, {0, 0, fill, 1}, color); break;
        case engine::FillMethod::Vertical: drawQuad(texture, info, version, p, {0, 1 - fill, 1, fill}, color); break;
        case engine::FillMethod::Radial360:
            if (fill >= 1) {
                drawQuad(texture, info, version, p, {0, 0, 1, 1}, color);
            } else {
                drawRadial(texture, p, fill, color);
            }
            break;
    }
}

const std::string& SceneRenderer::textOf(const Item& item, TextCache::Style& style, engine::Color& color) const {
    const std::string* text;
    float lineHeight;
    if (item.kind == Kind::Label) {
        const auto& l = static_cast<const engine::TextLabel&>(*item.component);
        text = &l.text();
        lineHeight = l.fontSize;
        color = l.color;
        style.bold = l.bold;
        style.outline = l.outline;
        style.align = l.align;
    } else {
        // Floating scores move over busy backgrounds: always bold and rimmed.
        const auto& m = static_cast<const engine::TextMesh&>(*item.component);
        text = &m.text();
        lineHeight = m.characterSize;
        color = m.color;
        style.align = m.align;
    }
    style.pixelHeight = static_cast<int>(std::lround(lineHeight * viewport_.pixelsPerUnit));
    return *text;
}

void SceneRenderer::keepShownSprites() {
    if (!sprites_.releasesNext()) return;
    for (const Item& item : items_) {
        if (item.kind == Kind::Sprite) {
            sprites_.keepShown(static_cast<const engine::SpriteRenderer&>(*item.component).sprite());
        } else if (item.kind == Kind::Image) {
            const auto& image = static_cast<const engine::Image&>(*item.component);
            if (!image.sprite().empty()) sprites_.keepShown(image.sprite());
        }
    }
}

void SceneRenderer::keepShownTexts() {
    if (!texts_.dropsAtEndOfFrame()) return;
    for (const Item& item : items_) {
        if (item.kind != Kind::Label && item.kind != Kind::Mesh) continue;
        TextCache::Style style;
        engine::Color color;
        const std::string& text = textOf(item, style, color);
        texts_.keepShown(text, style);
    }
}

void SceneRenderer::drawText(const Item& item) {
    engine::Color color;
    TextCache::Style style;
    const std::string* text = &textOf(item, style, color);
    if (style.pixelHeight < 1) return;

    const engine::Vec3 scale = item.scale;
    Placement p;
    p.anchor = viewport_.toPixels(item.position);
    p.setRotation(item.rotation);
    const SDL_Color tint = toSdl(color);
    const float pivotFor[3] = {0.0f, 0.5f, 1.0f};
    const float pivot = pivotFor[static_cast<int>(style.align)];

    if (const TextCache::Text* t = texts_.get(*text, style)) {
        p.width = static_cast<float>(t->width) * scale.x;
        p.height = static_cast<float>(t->height) * scale.y;
        // The pivot sits on the glyphs' edge, not on the rim's padding.
        const float padShare = static_cast<float>(t->pad) / static_cast<float>(t->width);
        p.pivotX = pivot == 0 ? padShare : pivot == 1 ? 1 - padShare : 0.5f;
        // A text popping up grows through the same sizes as the last one did: worth keeping
        // resampled like a sprite.
        if (t->rim) drawQuad(t->rim, t, t->serial, p, {0, 0, 1, 1}, SDL_Color{255, 255, 255, tint.a});
        drawQuad(t->fill, t, t->serial, p, {0, 0, 1, 1}, tint);
        return;
    }
    if (texts_.hasFont()) return;
    // No font: a faint box where the text would be, so layouts still read.
    std::size_t glyphs = 0;
    for (unsigned char ch : *text) glyphs += (ch & 0xc0) != 0x80 && ch != '\n';
    p.width = 0.55f * static_cast<float>(style.pixelHeight * glyphs) * scale.x;
    p.height = static_cast<float>(style.pixelHeight) * 0.8f * scale.y;
    p.pivotX = pivot;
    drawQuad(nullptr, nullptr, 0, p, {0, 0, 1, 1}, SDL_Color{tint.r, tint.g, tint.b, static_cast<Uint8>(tint.a * 2 / 5)});
}

SDL_Texture* SceneRenderer::dotCopy(int width, int height) {
    // Asked once a frame for each size: the answer stays the same until the frame ends.
    const auto size = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) << 32) | static_cast<std::uint32_t>(height);
    for (const auto& [asked, texture] : dotCopies_) {
        if (asked == size) return texture;
    }
    SDL_Texture* texture = softDot_.get();
    const ResampledCopies::Key key{softDot_.get(), 0, softDot_.get(), {0, 0, kSoftDotSize, kSoftDotSize}, width, height, 0, {}, SDL_FLIP_NONE};
    if (keepsPixels_ && width > 0 && width != kSoftDotSize && resampled_.wanted(key)) {
        if (const ResampledCopies::Copy copy = resampled_.get(key); copy.texture) {
            texture = copy.texture;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    dotCopies_.emplace_back(size, texture);
    return texture;
}

void SceneRenderer::drawParticles(const Item& item) {
    if (!softDot_) return;
    const auto& e = static_cast<const engine::ParticleEmitter&>(*item.component);
    for (const engine::Particle& part : e.particles()) {
        const float d = part.size * viewport_.pixelsPerUnit;
        const engine::Vec2 c = viewport_.toPixels(part.position);
        if (!(d > 0.25f) || !sane(d) || !sane(c.x) || !sane(c.y)) continue;
        const SDL_Color color = toSdl(part.color);
        if (color.a == 0) continue;
        // Round dots: turning them would change nothing.
        const SDL_FRect dst{c.x - d * 0.5f, c.y - d * 0.5f, d, d};
        if (measuring_) {
            measuring_->box.addFloat(dst.x, dst.y, dst.x + d, dst.y + d, 2);
            measuring_->exact = false;
            continue;
        }
        // Dots come in a few whole-pixel sizes: each size is kept resampled once drawn again.
        // Drawn whole (the item is not exact), either way comes out the same.
        const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        SDL_Texture* texture = dotCopy(at.w, at.h);
        if (texture != softDot_.get() && canvas_.copy(texture, nullptr, at, color)) {
            ++drawn_;
            continue;
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const bool ok = texture == softDot_.get() ? SDL_RenderCopyF(renderer_, texture, nullptr, &dst) == 0
                                                  : SDL_RenderCopy(renderer_, texture, nullptr, &at) == 0;
        if (ok) ++drawn_;
    }
}

}  // namespace platform
