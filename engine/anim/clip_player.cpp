/*
 * Moves each enabled clip component forward once per frame, poses its object, then tells the
 * object's receivers which events were passed. Components register in awake; in the tween phase
 * the system calls advance, which moves the clock, gathers the due events, samples the pose and
 * dispatches. ClipPlayer and Animator look clips up by name and hand them to startClip, and
 * Animator also chains states through clipEnded. A serial number, raised by each start and stop,
 * shows advance that a handler changed playback.
 */
#include "engine/anim/clip_player.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

// Frame times add up with rounding; an event or an end due within this much counts as due.
constexpr double kEps = 1e-4;

void dispatch(GameObject& o, std::string_view name) {
    // Refs first: a handler may add or remove components while the others wait.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : o.components()) {
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    }
    for (const auto& r : receivers) {
        // Cast again, since an earlier handler may have removed this component; an emptied ref
        // gives null here.
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(r.get());
        if (!receiver) continue;
        try {
            receiver->onAnimationEvent(name);
        } catch (const std::exception& e) {
            // A standard exception ends here, so the remaining receivers still hear the event and
            // the other players still advance.
            reportFault("animation event \"" + std::string(name) + "\" of \"" + o.name + "\" failed: " + e.what());
        }
    }
}

}  // namespace

void ClipComponent::awake() { world().service<ClipSystem>().add(*this); }

// Leaves clip_ and pos_ alone, so time() still answers. The raised serial makes a running advance
// drop its remaining events.
void ClipComponent::stop() {
    playing_ = false;
    ++serial_;
}

void ClipComponent::startClip(std::shared_ptr<const Clip> clip) {
    clip_ = std::move(clip);
    pos_ = 0;
    dir_ = 1;
    playing_ = true;
    fresh_ = true;
    ++serial_;
    // Started from inside the clip update: this frame is over for it.
    const ClipSystem* system = attached() ? world().findService<ClipSystem>() : nullptr;
    // Without the hold, a component that sits later in the walk and is started by an earlier one's
    // handler would also be advanced in this frame.
    hold_ = system && system->updating();
    if (hold_) holdFrame_ = world().frameCount();
    if (gameObject()) clip_->sample(*gameObject(), 0);
}

// Takes events in (from, to], or from `from` itself with includeFrom, with kEps of slack. A step
// from 0.1 to 0.2 hears an event at 0.2 and the next step skips it, so none is heard twice.
void ClipComponent::collectForward(std::vector<const ClipEvent*>& due, double from, double to, bool includeFrom) const {
    for (const ClipEvent& e : clip_->events()) {
        const bool after = includeFrom ? e.time >= from - kEps : e.time > from + kEps;
        if (after && e.time <= to + kEps) due.push_back(&e);
    }
}

// The mirror image for running backward: `to` counts, `from` does not, and the latest event comes
// first.
void ClipComponent::collectBackward(std::vector<const ClipEvent*>& due, double from, double to) const {
    const auto& events = clip_->events();
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->time < from - kEps && it->time >= to - kEps) due.push_back(&*it);
    }
}

void ClipComponent::advance(float dt) {
    if (!playing_ || !clip_) return;
    if (hold_ && holdFrame_ == world().frameCount()) return;
    hold_ = false;
    // Held here so that the clip and its event names outlive a handler that swaps clips.
    const std::shared_ptr<const Clip> clip = clip_;
    const double length = clip->length();
    // With a length of kEps or less, the Loop branch would never leave its while, because a next
    // of 0 already counts as the end.
    const WrapMode wrap = length > kEps ? clip->wrapMode() : WrapMode::Once;
    std::vector<const ClipEvent*> due;
    bool ended = false;

    if (wrap == WrapMode::Once || wrap == WrapMode::ClampForever) {
        // fresh_ lets a clip of zero length through once, so its events are heard. A ClampForever
        // clip resting at its end skips this, so it ends only once.
        if (pos_ < length || fresh_) {
            const double next = pos_ + dt;
            ended = next >= length - kEps;
            collectForward(due, pos_, ended ? length : next, fresh_);
            pos_ = ended ? length : next;
        }
        if (ended && wrap == WrapMode::Once) playing_ = false;
    } else if (wrap == WrapMode::Loop) {
        double next = pos_ + dt;
        bool fresh = fresh_;
        // Each pass crosses the end once. With length 1, pos_ 0.9 and dt 0.25, next is 1.15:
        // events up to 1 are taken, then those from 0 to 0.15, the one at 0 included.
        while (next >= length - kEps) {
            collectForward(due, pos_, length, fresh);
            next = std::max(0.0, next - length);
            pos_ = 0;
            fresh = true;
        }
        collectForward(due, pos_, next, fresh);
        pos_ = next;
    } else {
        double left = dt;
        bool fresh = fresh_;
        // With length 1, pos_ 0.9 and dt 0.3, the clip climbs to 1, turns with 0.2 left and comes
        // down to 0.8. An event at a turning point is heard once, because the run away from it
        // excludes its start.
        while (left > 0) {
            if (dir_ > 0) {
                const double next = pos_ + left;
                const bool turn = next >= length - kEps;
                collectForward(due, pos_, turn ? length : next, fresh);
                left = turn ? next - length : 0;
                pos_ = turn ? length : next;
                if (turn) dir_ = -1;
                fresh = false;
            } else {
                const double next = pos_ - left;
                const bool turn = next <= kEps;
                collectBackward(due, pos_, turn ? 0 : next);
                left = turn ? -next : 0;
                pos_ = turn ? 0 : next;
                if (turn) dir_ = 1;
            }
        }
    }
    fresh_ = false;

    GameObject* owner = gameObject();
    clip->sample(*owner, static_cast<float>(pos_));

    const Ref<ClipComponent> self(this);
    const ObjectRef object(owner);
    const std::uint64_t serial = serial_;
    const auto stillOurs = [&] { return self && object && serial_ == serial; };
    for (const ClipEvent* e : due) {
        dispatch(*owner, e->function);
        // `this` may be gone: test the refs before any member.
        if (!stillOurs() || !isActiveAndEnabled() || owner->destroyRequested()) return;
    }
    // ClampForever gets here too, so an Animator state with such a clip also moves on to its next
    // state.
    if (ended) clipEnded();
}

void ClipPlayer::addClip(std::shared_ptr<const Clip> clip) {
    if (!clip) return;
    const auto same = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->name() == clip->name(); });
    if (same != clips_.end()) {
        *same = std::move(clip);
    } else {
        clips_.push_back(std::move(clip));
    }
}

bool ClipPlayer::play(std::string_view name) {
    const auto it = std::find_if(clips_.begin(), clips_.end(), [name](const auto& c) { return c->name() == name; });
    if (it == clips_.end()) return false;
    startClip(*it);
    return true;
}

bool ClipPlayer::isPlaying(std::string_view name) const { return isPlaying() && clip()->name() == name; }

std::string_view ClipPlayer::currentClip() const { return isPlaying() ? std::string_view(clip()->name()) : std::string_view{}; }

void ClipPlayer::awake() { ClipComponent::awake(); }

// Each time the object is shown, as pooled effects expect.
void ClipPlayer::onEnable() {
    if (playOnAwake && !defaultClip.empty()) play(defaultClip);
}

void Animator::addState(std::shared_ptr<const Clip> clip, std::string next) {
    if (!clip) return;
    const auto same = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.clip->name() == clip->name(); });
    if (same != states_.end()) {
        *same = State{std::move(clip), std::move(next)};
    } else {
        states_.push_back(State{std::move(clip), std::move(next)});
    }
}

const Animator::State* Animator::find(std::string_view name) const {
    const auto it = std::find_if(states_.begin(), states_.end(), [name](const State& s) { return s.clip->name() == name; });
    return it == states_.end() ? nullptr : &*it;
}

bool Animator::play(std::string_view state) {
    const State* s = find(state);
    if (!s) return false;
    current_ = s->clip->name();
    startClip(s->clip);
    return true;
}

void Animator::awake() { ClipComponent::awake(); }

void Animator::onEnable() {
    if (!defaultState.empty()) play(defaultState);
}

void Animator::clipEnded() {
    // Looked up by name again, so a state replaced while it played uses its new `next`.
    const State* s = find(current_);
    if (s && !s->next.empty()) play(s->next);
}

ClipSystem::ClipSystem(World& world) {
    world.onPhase(Phase::Tweens, [this] { update(World::kFrameTime); });
}

void ClipSystem::add(ClipComponent& c) { players_.emplace_back(&c); }

void ClipSystem::update(float dt) {
    updating_ = true;
    // Components that wake during the walk are appended and first move in the next frame.
    const std::size_t n = players_.size();
    // Walks by index, because a component waking in a handler can make the vector reallocate.
    for (std::size_t i = 0; i < n; ++i) {
        ClipComponent* c = players_[i].get();
        if (c && c->isActiveAndEnabled()) c->advance(dt);
    }
    updating_ = false;
    std::erase_if(players_, [](const Ref<ClipComponent>& r) { return !r; });
}

}  // namespace engine
