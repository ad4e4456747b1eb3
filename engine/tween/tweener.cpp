/*
 * Runs timed changes on scene objects: the factory calls queue a Tween through add(), and
 * update(), hooked to the tween phase, advances, writes and retires them. A TweenRef holds an
 * owner and an id and looks its tween up on each call, because the vectors move their elements.
 * Completions run in the middle of the walk and may call back in, so until it ends updating_ sends
 * new tweens to added_ and turns removals from tweens_ into dead marks.
 */
#include "engine/tween/tweener.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"

namespace engine {
namespace {

// Frame times add up with rounding; a tween due within this much counts as due.
constexpr double kEps = 1e-4;

template <class Fn>
void visitTintables(GameObject& o, Fn fn) {
    for (const auto& c : o.components()) {
        if (auto* t = dynamic_cast<Tintable*>(c.get())) fn(*t);
    }
}

// A std::exception stops here, so that update() still reaches the lines that clear updating_ and
// merge added_.
void callCompletion(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        reportFault(std::string("tween completion failed: ") + e.what());
    }
}

}  // namespace

TweenRef TweenRef::setEase(Ease e) const {
    if (owner_) {
        if (auto* t = owner_->findLive(id_)) t->easing = e;
    }
    return *this;
}

// Has no effect on a tween that has started, since advance() reads the delay only before that.
TweenRef TweenRef::setDelay(float seconds) const {
    if (owner_) {
        if (auto* t = owner_->findLive(id_)) t->delay = std::max(0.0f, seconds);
    }
    return *this;
}

// The clamp keeps -1, the mark for playing once, from being stored: a count of -1 becomes 0.
TweenRef TweenRef::setLoopPingPong(int count) const {
    if (owner_) {
        if (auto* t = owner_->findLive(id_)) t->pingPong = std::max(0, count);
    }
    return *this;
}

TweenRef TweenRef::setOnComplete(std::function<void()> fn) const {
    if (owner_) {
        if (auto* t = owner_->findLive(id_)) t->onComplete = std::move(fn);
    }
    return *this;
}

bool TweenRef::active() const { return owner_ && owner_->findLive(id_) != nullptr; }

void TweenRef::cancel() const {
    if (owner_) owner_->removeIf([id = id_](const Tweener::Tween& t) { return t.id == id; });
}

Tweener::Tweener(World& world) : world_(world) {
    world.onPhase(Phase::Tweens, [this] { update(World::kFrameTime); });
}

TweenRef Tweener::moveTo(GameObject* o, Vec3 worldTarget, float seconds) { return add(o, Kind::Move, worldTarget, seconds); }

TweenRef Tweener::moveLocalTo(GameObject* o, Vec3 localTarget, float seconds) {
    return add(o, Kind::MoveLocal, localTarget, seconds);
}

TweenRef Tweener::scaleTo(GameObject* o, Vec3 localScale, float seconds) { return add(o, Kind::Scale, localScale, seconds); }

// The curve is built from the points alone, so an object standing elsewhere jumps onto it when the
// tween starts.
TweenRef Tweener::moveSpline(GameObject* o, std::vector<Vec3> points, float seconds) {
    if (points.empty()) return {};
    const Vec3 last = points.back();
    return add(o, Kind::Spline, last, seconds, std::move(points));
}

TweenRef Tweener::alphaTo(GameObject* o, float alpha, float seconds) { return add(o, Kind::Alpha, {alpha, 0, 0}, seconds); }

TweenRef Tweener::add(GameObject* o, Kind kind, Vec3 to, float seconds, std::vector<Vec3> points) {
    if (!o) return {};
    Tween t;
    t.id = nextId_++;
    t.target = ObjectRef(o);
    t.kind = kind;
    t.to = to;
    t.points = std::move(points);
    // A negative time becomes 0, which ends a play-once tween on its first update after the delay.
    t.duration = std::max(0.0f, seconds);
    (updating_ ? added_ : tweens_).push_back(std::move(t));
    return TweenRef(this, nextId_ - 1);
}

Tweener::Tween* Tweener::findLive(std::uint64_t id) {
    for (auto* list : {&tweens_, &added_}) {
        // The binary search relies on both lists being sorted by id. The pointer returned is good
        // only until a list next changes.
        auto it = std::lower_bound(list->begin(), list->end(), id, [](const Tween& t, std::uint64_t v) { return t.id < v; });
        if (it != list->end() && it->id == id) return it->dead ? nullptr : &*it;
    }
    return nullptr;
}

template <class Pred>
void Tweener::removeIf(Pred pred) {
    // While updating, the list is being walked: mark now, compact after the walk.
    if (updating_) {
        for (auto& t : tweens_) {
            if (pred(t)) t.dead = true;
        }
    } else {
        std::erase_if(tweens_, pred);
    }
    // update() does not walk added_, so its tweens can go at once, even during an update.
    std::erase_if(added_, pred);
}

void Tweener::cancel(GameObject* o) {
    if (!o) return;
    const ObjectRef r(o);
    removeIf([&r](const Tween& t) { return t.target == r; });
}

void Tweener::cancelAll() {
    removeIf([](const Tween&) { return true; });
}

bool Tweener::isTweening(GameObject* o) const {
    if (!o) return false;
    const ObjectRef r(o);
    const auto same = [&r](const Tween& t) { return !t.dead && t.target == r; };
    return std::any_of(tweens_.begin(), tweens_.end(), same) || std::any_of(added_.begin(), added_.end(), same);
}

std::size_t Tweener::count() const {
    const auto live = static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
    return live + added_.size();
}

void Tweener::update(float dt) {
    updating_ = true;
    // By index and without growing: new tweens go to added_ meanwhile.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The targets lie apart in memory, mostly out of the cache a frame on.
        if (i + 3 < tweens_.size() && tweens_[i + 3].target.worldSerial() == world_.serial()) world_.prefetch(tweens_[i + 3].target.id());
        // This reference stays good through the completions below, as tweens_ neither grows nor
        // shrinks before the loop ends.
        Tween& t = tweens_[i];
        if (t.dead) continue;
        GameObject* o = targetOf(t);
        if (!o) {
            t.dead = true;
            continue;
        }
        bool cycleDone = false;
        if (advance(t, *o, dt, cycleDone)) {
            // Marked before the call, so that inside its own completion the tween already reads as
            // inactive and its setters do nothing.
            t.dead = true;
            const auto fn = std::move(t.onComplete);
            callCompletion(fn);
        } else if (cycleDone && t.pingPong == 0) {
            // A copy: the completion may replace the tween's own.
            const auto fn = t.onComplete;
            callCompletion(fn);
        }
    }
    updating_ = false;
    // Erasing keeps the order, and ids in added_ are higher than those already here, so appending
    // leaves the list sorted for findLive().
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

GameObject* Tweener::targetOf(const Tween& t) const {
    // Its own world's objects, looked up there without finding the world first.
    return t.target.worldSerial() == world_.serial() ? world_.resolve(t.target.id()) : t.target.get();
}

// The clock first counts the delay, then restarts as the time played; a ping-pong also takes each
// finished cycle off it.
bool Tweener::advance(Tween& t, GameObject& o, float dt, bool& cycleDone) {
    t.clock += dt;
    if (!t.started) {
        if (t.clock < t.delay - kEps) return false;
        // Time past the delay is kept: with dt 0.02 and delay 0.05 the third update reaches 0.06
        // and starts at 0.01. The max covers a start up to kEps early.
        t.clock = std::max(0.0, t.clock - t.delay);
        t.started = true;
        t.from = read(t, o);
    }
    if (t.pingPong < 0) {
        // A zero duration always ends here, so the division below never sees it. The end value is
        // written directly, free of rounding in the ease.
        if (t.clock >= t.duration - kEps) {
            applyValue(t, o, t.kind == Kind::Spline ? t.points.back() : t.to);
            return true;
        }
        apply(t, o, ease(t.easing, static_cast<float>(t.clock / t.duration)));
        return false;
    }
    const double cycle = 2.0 * t.duration;
    if (t.clock >= cycle - kEps) {
        // At most one cycle per frame, so that a zero-length ping-pong cannot spin.
        t.clock = std::max(0.0, t.clock - cycle);
        ++t.cyclesDone;
        cycleDone = true;
        if (t.pingPong > 0 && t.cyclesDone >= t.pingPong) {
            applyValue(t, o, t.kind == Kind::Spline ? t.points.front() : t.from);
            return true;
        }
    }
    // The ease is applied to u on both halves, so the way back retraces the way out. With a zero
    // duration u stays 0 and the object holds its start value.
    const float u = t.duration > 0 ? pingpong(static_cast<float>(t.clock), t.duration) / t.duration : 0.0f;
    apply(t, o, ease(t.easing, u));
    return false;
}

Vec3 Tweener::read(const Tween& t, const GameObject& o) {
    switch (t.kind) {
    case Kind::Move:
    case Kind::Spline: return o.position();
    case Kind::MoveLocal: return o.localPosition;
    case Kind::Scale: return o.localScale;
    case Kind::Alpha:
        // The first Tintable sets the start for all of them, so components with differing alphas
        // jump to one value when the fade begins.
        for (const auto& c : o.components()) {
            if (const auto* tint = dynamic_cast<const Tintable*>(c.get())) return {tint->tint().a, 0, 0};
        }
        return {1, 0, 0};
    }
    return {};
}

void Tweener::apply(const Tween& t, GameObject& o, float e) {
    if (t.kind == Kind::Spline) {
        // catmullRom() clamps, so an overshooting ease waits at the end of the path instead of
        // going past it.
        applyValue(t, o, catmullRom(t.points, e));
        return;
    }
    // Not clamped: overshooting eases go past the target and come back.
    applyValue(t, o, t.from + (t.to - t.from) * e);
}

void Tweener::applyValue(const Tween& t, GameObject& o, Vec3 v) {
    // Pulsing dots of a hidden guide go on pulsing, and change nothing on the screen.
    const SceneChanges::Unseen unseen(!o.activeInHierarchy());
    switch (t.kind) {
    case Kind::Move:
    case Kind::Spline: o.setPosition(v); break;
    case Kind::MoveLocal: o.localPosition = v; break;
    case Kind::Scale: o.localScale = v; break;
    case Kind::Alpha:
        visitTintables(o, [a = v.x](Tintable& tint) {
            Color c = tint.tint();
            c.a = a;
            tint.setTint(c);
        });
        break;
    }
}

}  // namespace engine
