// How a frame is put together: the walk that collects what the world shows, the digest that
// tells whether anything changed, and the drawing of the whole output or of the changed parts.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/watched.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/renderables.hpp"
#include "engine/scene/scene_manager.hpp"
#include "platform/sdl/frame_digest.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/unwaited_present.hpp"

namespace platform {

const SceneRenderer::Seen& SceneRenderer::seen(const engine::Component& c) {
    const engine::SlotId id = c.id();
    if (id.index >= seen_.size()) seen_.resize(id.index + 1);
    Seen& s = seen_[id.index];
    if (s.world == c.worldSerial() && s.generation == id.generation) return s;
    // A component never changes its type: looked up once, by its first frame.
    s = {c.worldSerial(), id.generation, nextSerial_++, Kind::None};
    if (dynamic_cast<const engine::SpriteRenderer*>(&c)) {
        s.kind = Kind::Sprite;
    } else if (dynamic_cast<const engine::Image*>(&c)) {
        s.kind = Kind::Image;
    } else if (dynamic_cast<const engine::TextLabel*>(&c)) {
        s.kind = Kind::Label;
    } else if (dynamic_cast<const engine::TextMesh*>(&c)) {
        s.kind = Kind::Mesh;
    } else if (dynamic_cast<const engine::ParticleEmitter*>(&c)) {
        s.kind = Kind::Particles;
    }
    return s;
}

bool SceneRenderer::findDrawables(const engine::GameObject& object) {
    // Hidden objects are looked at too, so that a popup shown later keeps its place among
    // the others: a component's place in the order is where it was first seen.
    const std::size_t at = spans_.size();
    spans_.push_back({&object, object.id(), 0, static_cast<std::uint32_t>(drawables_.size()), 0});
    for (const auto& owned : object.components()) {
        const engine::Component& c = *owned;
        const Seen& s = seen(c);
        if (s.kind != Kind::None) drawables_.push_back({&c, c.id(), s.serial, s.kind});
    }
    spans_[at].drawEnd = static_cast<std::uint32_t>(drawables_.size());
    bool any = spans_[at].drawEnd > spans_[at].drawBegin;
    for (const engine::GameObject* child : object.children()) any = findDrawables(*child) || any;
    // Nothing draws here or below: a frame need not look at it.
    if (!any) {
        spans_.resize(at);
        return false;
    }
    spans_[at].next = static_cast<std::uint32_t>(spans_.size());
    return true;
}

void SceneRenderer::listPlaces() {
    places_.clear();
    auto add = [this](const void* start, std::size_t size, std::size_t index, bool span) {
        const auto at = reinterpret_cast<std::uintptr_t>(start);
        places_.push_back({at, at + size, static_cast<std::uint32_t>(index), span});
    };
    for (std::size_t i = 0; i < spans_.size(); ++i) add(spans_[i].object, sizeof(engine::GameObject), i, true);
    // A drawn component as the renderer reads it: all it draws from lies within.
    for (std::size_t k = 0; k < drawables_.size(); ++k) {
        const engine::Component* c = drawables_[k].component;
        switch (drawables_[k].kind) {
            case Kind::Sprite: add(static_cast<const engine::SpriteRenderer*>(c), sizeof(engine::SpriteRenderer), k, false); break;
            case Kind::Image: add(static_cast<const engine::Image*>(c), sizeof(engine::Image), k, false); break;
            case Kind::Label: add(static_cast<const engine::TextLabel*>(c), sizeof(engine::TextLabel), k, false); break;
            case Kind::Mesh: add(static_cast<const engine::TextMesh*>(c), sizeof(engine::TextMesh), k, false); break;
            case Kind::Particles:
                add(static_cast<const engine::ParticleEmitter*>(c), sizeof(engine::ParticleEmitter), k, false);
                break;
            case Kind::None: break;
        }
    }
    std::sort(places_.begin(), places_.end(), [](const Place& x, const Place& y) { return x.begin < y.begin; });
}

bool SceneRenderer::markChanged() {
    if (!engine::SceneChanges::placesSince(collectedAt_, changedPlaces_)) return false;
    for (const void* where : changedPlaces_) {
        const auto at = reinterpret_cast<std::uintptr_t>(where);
        auto it = std::upper_bound(places_.begin(), places_.end(), at, [](std::uintptr_t v, const Place& p) { return v < p.begin; });
        // Elsewhere: in something that draws nothing, and holds nothing that does.
        if (it == places_.begin() || at >= (--it)->end) continue;
        (it->span ? spanChanged_ : drawableChanged_)[it->index] = 1;
    }
    return true;
}

void SceneRenderer::collect(engine::World& world, bool whole) {
    // The lists change only when a component is made or an object moves to another parent;
    // an object or component removed since is found gone by its slot.
    if (world.serial() != walkedWorld_ || world.componentsMade() != walkedMade_ || world.reparents() != walkedReparents_) {
        walkedWorld_ = world.serial();
        walkedMade_ = world.componentsMade();
        walkedReparents_ = world.reparents();
        spans_.clear();
        drawables_.clear();
        world.forEachObject([this](engine::GameObject& o) {
            if (!o.parent()) findDrawables(o);
        });
        listPlaces();
        made_.resize(drawables_.size());
        drew_.assign(drawables_.size(), 0);
        drawableChanged_.assign(drawables_.size(), 0);
        spanShown_.assign(spans_.size(), 0);
        spanChanged_.assign(spans_.size(), 0);
        collectedOnce_ = false;
    }
    // Unless every change since the last collect is placed, everything is looked at.
    if (!markChanged() || !collectedOnce_) whole = true;
    collectedAt_ = engine::SceneChanges::count();
    collectedOnce_ = true;

    // The objects lie all over the heap: when all are read, each is asked for a few spans
    // ahead, so that their reads overlap instead of each waiting for memory in turn.
    constexpr std::size_t kAhead = 6;
    auto ask = [this](std::size_t at) {
        if (at >= spans_.size()) return;
        const Span& s = spans_[at];
        const char* object = reinterpret_cast<const char*>(s.object);
        __builtin_prefetch(object);
        __builtin_prefetch(object + 64);
        for (std::uint32_t k = s.drawBegin; k < s.drawEnd; ++k) __builtin_prefetch(drawables_[k].component);
    };
    if (whole) {
        for (std::size_t k = 0; k < kAhead; ++k) ask(k);
    }
    // Below an object that changed, world values and whether anything shows may have changed.
    std::size_t changedUntil = 0;
    for (std::size_t i = 0; i < spans_.size();) {
        if (whole) ask(i + kAhead);
        const Span& span = spans_[i];
        const bool changed = whole || i < changedUntil || spanChanged_[i];
        if (changed) {
            spanChanged_[i] = 0;
            changedUntil = std::max<std::size_t>(changedUntil, span.next);
            // Gone (with everything below it), hidden, or taken away at the end of this frame:
            // nothing below is drawn.
            const engine::GameObject& object = *span.object;
            spanShown_[i] = world.resolve(span.id) == &object && object.activeSelf() && !object.destroyRequested();
        }
        if (!spanShown_[i]) {
            i = span.next;
            continue;
        }
        ++i;
        for (std::uint32_t k = span.drawBegin; k < span.drawEnd; ++k) {
            if (changed || drawableChanged_[k]) {
                drawableChanged_[k] = 0;
                drew_[k] = makeItem(k, *span.object, world);
            }
            if (drew_[k]) collected_.push_back(made_[k]);
        }
    }
}

bool SceneRenderer::makeItem(std::size_t k, const engine::GameObject& object, engine::World& world) {
    const Drawable& d = drawables_[k];
    if (world.resolveComponent(d.id) != d.component) return false;
    const engine::Component& c = *d.component;
    if (!c.enabled) return false;
    int order = 0;
    switch (d.kind) {
        case Kind::Sprite: {
            const auto& r = static_cast<const engine::SpriteRenderer&>(c);
            if (r.sprite().empty()) return false;
            order = r.sortingOrder;
            break;
        }
        case Kind::Image: order = static_cast<const engine::Image&>(c).sortingOrder; break;
        case Kind::Label: {
            const auto& l = static_cast<const engine::TextLabel&>(c);
            if (l.text().empty()) return false;
            order = l.sortingOrder;
            break;
        }
        case Kind::Mesh: {
            const auto& m = static_cast<const engine::TextMesh&>(c);
            if (m.text().empty()) return false;
            order = m.sortingOrder;
            break;
        }
        case Kind::Particles:
            if (static_cast<const engine::ParticleEmitter&>(c).particles().empty()) return false;
            order = kParticleSortingOrder;
            break;
        case Kind::None: return false;
    }
    const engine::Vec3 position = object.position();
    const float z = std::isfinite(position.z) ? position.z : 0;  // keeps the sort's order strict
    Item& item = made_[k];
    item = {z, order, d.serial, d.kind, &c, position, object.rotationZ(), object.lossyScale(), 0, {}, true, {}, -1, false};
    item.digest = digestOf(item);
    return true;
}

std::uint64_t SceneRenderer::prepareShared(engine::World& world) {
    fit(world);
    sprites_.setPixelsPerUnit(viewport_.pixelsPerUnit);
    sprites_.setScene(world.scenes().activeSceneName());
    FrameDigest shared;
    shared.add(viewport_.outputWidth);
    shared.add(viewport_.outputHeight);
    shared.add(viewport_.pixelsPerUnit);
    shared.add(viewport_.cameraCenter);
    shared.add(sprites_.generation());
    return shared.value();
}

// The items in the engine's order, and by component. From one frame to the next the same
// items are mostly collected with the same places in the order: both orders are worked out
// again only when what decides them changed.
void SceneRenderer::putInOrder() {
    const std::size_t n = collected_.size();
    bool same = orderedKeys_.size() == n;
    orderedKeys_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Item& item = collected_[i];
        OrderKey& key = orderedKeys_[i];
        if (key.z == item.z && key.order == item.order && key.serial == item.serial) continue;
        key = {item.z, item.order, item.serial};
        same = false;
    }
    if (!same) {
        drawOrder_.resize(n);
        std::iota(drawOrder_.begin(), drawOrder_.end(), 0u);
        std::sort(drawOrder_.begin(), drawOrder_.end(), [this](std::uint32_t x, std::uint32_t y) {
            const Item& a = collected_[x];
            const Item& b = collected_[y];
            if (a.z != b.z) return a.z > b.z;
            if (a.order != b.order) return a.order < b.order;
            return a.serial < b.serial;
        });
        serialOrder_.resize(n);
        std::iota(serialOrder_.begin(), serialOrder_.end(), 0u);
        std::sort(serialOrder_.begin(), serialOrder_.end(), [this](std::uint32_t x, std::uint32_t y) {
            return collected_[drawOrder_[x]].serial < collected_[drawOrder_[y]].serial;
        });
    }
    items_.clear();
    for (const std::uint32_t i : drawOrder_) items_.push_back(collected_[i]);
}

std::uint64_t SceneRenderer::digestOf(const Item& item) {
    FrameDigest d;
    d.add(static_cast<int>(item.kind));
    d.add(item.z);
    d.add(item.order);
    d.add(item.serial);
    d.add(item.position);
    d.add(item.rotation);
    d.add(item.scale);
    switch (item.kind) {
        case Kind::Sprite: {
            const auto& c = static_cast<const engine::SpriteRenderer&>(*item.component);
            d.add(c.sprite());
            d.add(c.color());
            d.add(c.size());
            d.add(c.flipX());
            d.add(c.flipY());
            break;
        }
        case Kind::Image: {
            const auto& c = static_cast<const engine::Image&>(*item.component);
            d.add(c.sprite());
            d.add(c.color());
            d.add(c.size());
            d.add(c.fillAmount());
            d.add(static_cast<int>(c.fillMethod()));
            break;
        }
        case Kind::Label: {
            const auto& c = static_cast<const engine::TextLabel&>(*item.component);
            d.add(c.text());
            d.add(c.fontSize());
            d.add(c.color());
            d.add(static_cast<int>(c.align()));
            d.add(c.bold());
            d.add(c.outline());
            break;
        }
        case Kind::Mesh: {
            const auto& c = static_cast<const engine::TextMesh&>(*item.component);
            d.add(c.text());
            d.add(c.characterSize());
            d.add(c.color());
            d.add(static_cast<int>(c.align()));
            break;
        }
        case Kind::Particles: {
            const auto& c = static_cast<const engine::ParticleEmitter&>(*item.component);
            for (const engine::Particle& part : c.particles()) {
                d.add(part.position);
                d.add(part.size);
                d.add(part.color);
            }
            break;
        }
        case Kind::None: break;
    }
    return d.value();
}

std::uint64_t SceneRenderer::prepare(engine::World& world) {
    drawnChanges_ = engine::SceneChanges::count();
    shared_ = prepareShared(world);
    collected_.clear();
    collect(world, false);
    if (checkUnchanged_) {
        // What changed, made again, must come to what a look at everything finds.
        checked_.swap(collected_);
        collected_.clear();
        collect(world, true);
        const bool same = std::equal(checked_.begin(), checked_.end(), collected_.begin(), collected_.end(),
                                     [](const Item& a, const Item& b) { return a.serial == b.serial && a.digest == b.digest; });
        if (!same) ++missedChanges_;
    }
    putInOrder();

    // Everything the drawing below reads: what all items share, then each item's own.
    FrameDigest frame;
    frame.add(shared_);
    for (const Item& item : items_) frame.add(item.digest);
    return frame.value();
}

void SceneRenderer::draw(engine::World& world) {
    lastDigest_ = prepare(world);
    measure();
    paint(nullptr);
    remember(false);
}

bool SceneRenderer::drawIfChanged(engine::World& world) {
    if (valid_ && engine::SceneChanges::count() == drawnChanges_ && prepareShared(world) == shared_) {
        if (checkUnchanged_ && prepare(world) != lastDigest_) ++missedChanges_;
        // Nothing changed since the items were collected: they are what the screen shows.
        keepShownSprites();
        return false;
    }
    const std::uint64_t digest = prepare(world);
    keepShownSprites();
    if (valid_ && digest == lastDigest_) return false;
    lastDigest_ = digest;
    measure();
    bool changesFound = false;
    if (keepsPixels_ && valid_ && shared_ == lastShared_) {
        changesFound = true;
        if (findChanges()) {
            paint(&region_);
        } else {
            paint(nullptr);
        }
    } else {
        paint(nullptr);
    }
    remember(changesFound);
    return true;
}

void SceneRenderer::measure() {
    // An item drawn from the same as last frame, at the same output size, lands where it did.
    const bool same = shared_ == lastShared_;
    copies_.clear();
    if (!valid_) {
        // Drawn whole from nothing (the first frame, or the output lost its pixels), nothing
        // under a picture hiding the whole field shows, and painting starts at that picture:
        // what is under it is measured, its pictures made, by the next frame (which sees the
        // changed digest) instead. A level opens under a black fade.
        const PixelBox field{viewport_.fieldX, viewport_.fieldY, viewport_.fieldX + viewport_.fieldWidth,
                             viewport_.fieldY + viewport_.fieldHeight};
        for (std::size_t i = items_.size(); i-- > 0;) {
            measureItem(items_[i], same ? lastDrawn(items_[i].serial) : nullptr);
            if (!items_[i].cover.contains(field)) continue;
            for (std::size_t below = 0; below < i; ++below) {
                items_[below].box = {};
                items_[below].exact = true;
                items_[below].cover = {};
                items_[below].copy = -1;
                items_[below].viaCopy = false;
                items_[below].digest = 0;
            }
            break;
        }
    } else {
        // By component, alongside last frame's list, which is in the same order.
        std::size_t j = 0;
        for (const std::uint32_t k : serialOrder_) {
            Item& item = items_[k];
            while (j < last_.size() && last_[j].serial < item.serial) ++j;
            measureItem(item, same && j < last_.size() && last_[j].serial == item.serial ? &last_[j] : nullptr);
        }
    }
    measuring_ = nullptr;
}

const SceneRenderer::Drawn* SceneRenderer::lastDrawn(std::uint64_t serial) const {
    auto at = std::lower_bound(last_.begin(), last_.end(), serial, [](const Drawn& d, std::uint64_t s) { return d.serial < s; });
    return at != last_.end() && at->serial == serial ? &*at : nullptr;
}

void SceneRenderer::measureItem(Item& item, const Drawn* was) {
    // Unless it was drawn straight the first time and is now worth a kept copy.
    if (was && was->digest == item.digest && (was->copy < 0 || was->viaCopy)) {
        item.box = was->box;
        item.exact = was->exact;
        item.cover = was->cover;
        item.copy = -1;
        item.viaCopy = was->viaCopy;
        if (was->copy >= 0) {
            const CopyUsed& used = lastCopies_[static_cast<std::size_t>(was->copy)];
            item.copy = static_cast<int>(copies_.size());
            copies_.push_back({used.key, resampled_.keep(used.key, used.held)});
        }
        return;
    }
    item.box = {};
    item.exact = true;
    item.cover = {};
    item.copy = -1;
    item.viaCopy = false;
    measuring_ = &item;
    drawItem(item);
}

// What changed since the frame before, by component: where it was and where it is. False
// when that is most of the output, which is then drawn whole.
bool SceneRenderer::findChanges() {
    sortedByComponent(current_);
    region_.clear();
    std::size_t i = 0, j = 0;
    while (i < current_.size() || j < last_.size()) {
        if (j == last_.size() || (i < current_.size() && current_[i].serial < last_[j].serial)) {
            region_.add(current_[i++].box);
        } else if (i == current_.size() || last_[j].serial < current_[i].serial) {
            region_.add(last_[j++].box);
        } else {
            if (current_[i].digest != last_[j].digest) {
                region_.add(current_[i].box);
                region_.add(last_[j].box);
            }
            ++i;
            ++j;
        }
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const Item& item : items_) {
            if (!item.exact && region_.holdWhole(item.box)) grew = true;
        }
    }
    const long output = static_cast<long>(viewport_.outputWidth) * viewport_.outputHeight;
    return region_.area() * 10 < output * 6;
}

void SceneRenderer::sortedByComponent(std::vector<Drawn>& out) const {
    out.clear();
    for (const std::uint32_t i : serialOrder_) {
        const Item& item = items_[i];
        out.push_back({item.serial, item.digest, item.box, item.exact, item.cover, item.copy, item.viaCopy});
    }
}

void SceneRenderer::remember(bool changesFound) {
    // The changes were found from this frame's items as they stand: the same list.
    if (changesFound) {
        last_.swap(current_);
    } else {
        sortedByComponent(last_);
    }
    lastCopies_.swap(copies_);
    lastShared_ = shared_;
}

void SceneRenderer::present() {
    // The software renderer draws straight onto the window's surface: what it drew is there
    // once its queue is run. Running it may make the surface anew (after a resize), which
    // waits for the server in earnest to learn whether it can share memory with the game;
    // only the update that follows is sent without waiting.
    if (keepsPixels_) SDL_RenderFlush(renderer_);
    const UnwaitedPresent unwaited(keepsPixels_);
    SDL_Window* window = keepsPixels_ && !unshownWhole_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window && !unshown_.empty()) {
        // Only the changed part needs sending to the display.
        SDL_UpdateWindowSurfaceRects(window, unshown_.data(), static_cast<int>(unshown_.size()));
    } else {
        SDL_RenderPresent(renderer_);
    }
    unshown_.clear();
    unshownWhole_ = false;
}

void SceneRenderer::paint(const DirtyRegion* only) {
    const SDL_Rect field{viewport_.fieldX, viewport_.fieldY, viewport_.fieldWidth, viewport_.fieldHeight};
    drawn_ = 0;
    dotCopies_.clear();
    auto paintIn = [&](const SDL_Rect* area) {
        SDL_Rect clip = field;
        if (area && !SDL_IntersectRect(&field, area, &clip)) clip = {0, 0, 0, 0};
        const PixelBox within{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
        // An opaque picture copied over all of the area hides everything under it: drawing
        // starts there, without the fills and the pictures it would paint over.
        std::size_t first = 0;
        bool hidden = false;
        for (std::size_t i = items_.size(); !within.empty() && i-- > 0;) {
            if (items_[i].cover.contains(within)) {
                first = i;
                hidden = true;
                break;
            }
        }
        const bool barsShow = !area || clip.x != area->x || clip.y != area->y || clip.w != area->w || clip.h != area->h;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        if (!area) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
            SDL_RenderClear(renderer_);
        } else if (barsShow) {
            // Only what lies outside the field, and on the output: the field's part is filled or
            // covered below.
            SDL_RenderSetClipRect(renderer_, area);
            SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
            const SDL_Rect output{0, 0, viewport_.outputWidth, viewport_.outputHeight};
            const SDL_Rect a = *area;
            const bool inField = clip.w > 0 && clip.h > 0;
            const SDL_Rect bars[4] = {
                inField ? SDL_Rect{a.x, a.y, a.w, clip.y - a.y} : a,
                {a.x, clip.y + clip.h, a.w, inField ? a.y + a.h - clip.y - clip.h : 0},
                {a.x, clip.y, clip.x - a.x, inField ? clip.h : 0},
                {clip.x + clip.w, clip.y, a.x + a.w - clip.x - clip.w, inField ? clip.h : 0}};
            for (const SDL_Rect& bar : bars) {
                SDL_Rect shown;
                if (SDL_IntersectRect(&bar, &output, &shown)) SDL_RenderFillRect(renderer_, &shown);
            }
        }
        if (!hidden) {
            SDL_SetRenderDrawColor(renderer_, kFieldColor.r, kFieldColor.g, kFieldColor.b, kFieldColor.a);
            SDL_RenderFillRect(renderer_, &clip);
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        canvas_.setClip(clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (std::size_t i = hidden ? first : 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            if (!area || item.box.overlaps(within)) {
                painting_ = &item;
                drawItem(item);
            }
        }
    };
    if (only) {
        const SDL_Rect output{0, 0, viewport_.outputWidth, viewport_.outputHeight};
        for (const PixelBox& box : only->boxes()) {
            const SDL_Rect r = box.rect();
            paintIn(&r);
            SDL_Rect shown;
            if (SDL_IntersectRect(&r, &output, &shown)) unshown_.push_back(shown);
        }
    } else {
        paintIn(nullptr);
        unshownWhole_ = true;
    }
    painting_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    keepShownTexts();
    texts_.endFrame();
    resampled_.endFrame();
    dotCopies_.clear();
    valid_ = true;
    drawnFrame_ = true;
}

}  // namespace platform
