/*
 * Builds keyframe clips and applies them to a tree of game objects. ClipBuilder gathers curves and
 * events, keeping keys and events in time order, and build() hands out a read-only copy.
 * Clip::sample() finds each curve's target by its path below the root, evaluates the curve at the
 * given time and writes the property it drives.
 */
#include "engine/anim/clip.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.hpp"
#include "engine/render/renderables.hpp"

namespace engine {

// Needs keys sorted by time. Outside them the nearest end value holds, and those early returns
// also make sure the search lands between two keys, so next - 1 and next both exist. Keys (0, 10)
// and (2, 20) at t = 0.5 give 12.5, or 10 when stepped.
float ClipCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& a = *(next - 1);
    if (stepped) return a.value;
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
}

// An empty path means the root. Each part is matched against the children's names first, the first
// match winning, and is taken as a child index only if no name fits and the whole part is a
// number. Returns null when a part finds nothing.
GameObject* resolveClipPath(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* found = nullptr;
        for (GameObject* c : at->children()) {
            if (c->name == part) {
                found = c;
                break;
            }
        }
        if (!found) {
            std::size_t index = 0;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            if (ec == std::errc() && end == part.data() + part.size()) found = at->child(index);
        }
        at = found;
    }
    return at;
}

// Paths are resolved on every call, and a curve whose object isn't found is skipped. Of two curves
// on the same property, the one added later wins. t is used as given; the wrap mode is not applied
// here.
void Clip::sample(GameObject& root, float t) const {
    for (const ClipCurve& c : curves_) {
        GameObject* o = resolveClipPath(root, c.path);
        if (!o) continue;
        const float v = c.evaluate(t);
        switch (c.property) {
        case ClipProperty::PositionX: o->localPosition.setPart(&Vec3::x, v); break;
        case ClipProperty::PositionY: o->localPosition.setPart(&Vec3::y, v); break;
        case ClipProperty::PositionZ: o->localPosition.setPart(&Vec3::z, v); break;
        case ClipProperty::ScaleX: o->localScale.setPart(&Vec3::x, v); break;
        case ClipProperty::ScaleY: o->localScale.setPart(&Vec3::y, v); break;
        case ClipProperty::ScaleZ: o->localScale.setPart(&Vec3::z, v); break;
        // Scales x and y alike and leaves z as it is.
        case ClipProperty::Scale:
            o->localScale.setPart(&Vec3::x, v);
            o->localScale.setPart(&Vec3::y, v);
            break;
        case ClipProperty::RotationZ: o->localEuler.setPart(&Vec3::z, v); break;
        case ClipProperty::Alpha:
            for (const auto& comp : o->components()) {
                if (auto* tint = dynamic_cast<Tintable*>(comp.get())) {
                    Color col = tint->tint();
                    col.a = v;
                    tint->setTint(col);
                }
            }
            break;
        case ClipProperty::Sprite:
            if (auto* sr = o->getComponent<SpriteRenderer>(); sr && !c.names.empty()) {
                // The value is an index into names, cut to a whole number and kept in range.
                const auto i = static_cast<std::size_t>(std::clamp(static_cast<int>(v), 0, static_cast<int>(c.names.size()) - 1));
                sr->sprite = c.names[i];
            }
            break;
        case ClipProperty::Active: o->setActive(v >= 0.5f); break;
        }
    }
}

ClipBuilder::ClipBuilder(std::string name, float length) {
    clip_.name_ = std::move(name);
    clip_.length_ = std::max(0.0f, length);
}

ClipBuilder& ClipBuilder::wrap(WrapMode mode) {
    clip_.wrap_ = mode;
    return *this;
}

ClipBuilder& ClipBuilder::curve(ClipProperty property, std::vector<Keyframe> keys, std::string path) {
    // Stable, so keys at equal times keep their given order and make a jump between other keys:
    // with 0 then 5 at time 1, the curve heads for 0 and reads 5 at 1.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    ClipCurve c;
    c.path = std::move(path);
    c.property = property;
    c.keys = std::move(keys);
    // Discrete properties have nothing between their keys.
    c.stepped = property == ClipProperty::Sprite || property == ClipProperty::Active;
    clip_.curves_.push_back(std::move(c));
    return *this;
}

ClipBuilder& ClipBuilder::positionX(std::vector<Keyframe> keys, std::string path) {
    return curve(ClipProperty::PositionX, std::move(keys), std::move(path));
}
ClipBuilder& ClipBuilder::positionY(std::vector<Keyframe> keys, std::string path) {
    return curve(ClipProperty::PositionY, std::move(keys), std::move(path));
}
ClipBuilder& ClipBuilder::scale(std::vector<Keyframe> keys, std::string path) {
    return curve(ClipProperty::Scale, std::move(keys), std::move(path));
}
ClipBuilder& ClipBuilder::scaleX(std::vector<Keyframe> keys, std::string path) {
    return curve(ClipProperty::ScaleX, std::move(keys), std::move(path));
}
ClipBuilder& ClipBuilder::scaleY(std::vector<Keyframe> keys, std::string path) {
    return curve(ClipProperty::ScaleY, std::move(keys), std::move(path));
}
ClipBuilder& ClipBuilder::rotationZ(std::vector<Keyframe> keys, std::string path) {
    return curve(ClipProperty::RotationZ, std::move(keys), std::move(path));
}
ClipBuilder& ClipBuilder::alpha(std::vector<Keyframe> keys, std::string path) {
    return curve(ClipProperty::Alpha, std::move(keys), std::move(path));
}

ClipBuilder& ClipBuilder::sprite(std::vector<std::pair<float, std::string>> keys, std::string path) {
    std::vector<Keyframe> k;
    std::vector<std::string> names;
    for (auto& [time, name] : keys) {
        // The key holds the name's index, so curve() may reorder the keys while names stays in the
        // given order.
        k.push_back({time, static_cast<float>(names.size())});
        names.push_back(std::move(name));
    }
    curve(ClipProperty::Sprite, std::move(k), std::move(path));
    // curve() has just appended this curve, so back() is the one the names belong to.
    clip_.curves_.back().names = std::move(names);
    return *this;
}

ClipBuilder& ClipBuilder::active(std::vector<std::pair<float, bool>> keys, std::string path) {
    std::vector<Keyframe> k;
    for (const auto& [time, on] : keys) k.push_back({time, on ? 1.0f : 0.0f});
    return curve(ClipProperty::Active, std::move(k), std::move(path));
}

// Acts on the curve added last, so call it right after that one; before any curve it does nothing.
ClipBuilder& ClipBuilder::stepped() {
    if (!clip_.curves_.empty()) clip_.curves_.back().stepped = true;
    return *this;
}

ClipBuilder& ClipBuilder::event(float time, std::string function) {
    // Times are held within the clip: 3 in a clip of length 2 becomes 2. Inserting after equal
    // times keeps simultaneous events in call order.
    const float at = std::clamp(time, 0.0f, clip_.length_);
    const auto pos = std::upper_bound(clip_.events_.begin(), clip_.events_.end(), at, [](float v, const ClipEvent& e) { return v < e.time; });
    clip_.events_.insert(pos, ClipEvent{at, std::move(function)});
    return *this;
}

// Copies the clip, so the builder can be changed and built again without touching clips already
// handed out.
std::shared_ptr<const Clip> ClipBuilder::build() const { return std::make_shared<const Clip>(clip_); }

}  // namespace engine
