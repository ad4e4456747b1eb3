#pragma once
// Components that play clips. Both are advanced once per frame, in the tween phase, while they
// are enabled in an active object; turning `enabled` off freezes the clip where it is.
//
// When playback passes an event's time (the end of the clip included), every component of the
// object that is an AnimationEventReceiver hears onAnimationEvent(name), in the order of the
// object's components. A handler may stop or switch the clip, deactivate, re-parent or destroy
// the object; the rest of that frame's events are then dropped. Playing a clip restarts it and
// poses its first frame at once; its clock (and an event at time 0) moves on in the tween phase,
// or in the next frame when played by a handler or a state change. A clip without length plays
// once whatever its wrap mode.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void onAnimationEvent(std::string_view name) = 0;
};

// What ClipPlayer and Animator share: one clip at a time, its clock and its events.
class ClipComponent : public Component {
public:
    bool isPlaying() const { return playing_; }
    void stop();  // keeps the pose
    float time() const { return static_cast<float>(pos_); }  // where in the clip, seconds
    void awake() override;

protected:
    void startClip(std::shared_ptr<const Clip> clip);
    const Clip* clip() const { return clip_.get(); }
    // A clip that does not wrap has reached its end and its events have been heard.
    virtual void clipEnded() {}

private:
    friend class ClipSystem;
    void advance(float dt);
    void collectForward(std::vector<const ClipEvent*>& due, double from, double to, bool includeFrom) const;
    void collectBackward(std::vector<const ClipEvent*>& due, double from, double to) const;

    std::shared_ptr<const Clip> clip_;
    double pos_ = 0;
    int dir_ = 1;
    bool playing_ = false;
    bool fresh_ = false;  // nothing heard yet, so an event at the start is still due
    std::uint64_t serial_ = 0;  // grows with every start, so a handler's switch is noticed
    std::uint64_t holdFrame_ = 0;
    bool hold_ = false;
};

// A set of named clips, one playing at a time.
class ClipPlayer : public ComponentOf<ClipPlayer, ClipComponent> {
public:
    void addClip(std::shared_ptr<const Clip> clip);  // replaces a clip of the same name
    bool play(std::string_view name);  // false if no clip has that name
    using ClipComponent::isPlaying;
    bool isPlaying(std::string_view name) const;
    std::string_view currentClip() const;  // empty when nothing plays

    void awake() override;
    void onEnable() override;

    std::string defaultClip;
    bool playOnAwake = false;  // plays defaultClip each time the object is shown

private:
    std::vector<std::shared_ptr<const Clip>> clips_;
};

// States named after their clips; a state may name the state that follows when its clip ends.
// The default state, if any, plays each time the object is shown.
class Animator : public ComponentOf<Animator, ClipComponent> {
public:
    void addState(std::shared_ptr<const Clip> clip, std::string next = {});
    bool play(std::string_view state);  // false if there is no such state
    std::string_view currentState() const { return current_; }

    void awake() override;
    void onEnable() override;

    std::string defaultState;

protected:
    void clipEnded() override;

private:
    struct State {
        std::shared_ptr<const Clip> clip;
        std::string next;
    };
    const State* find(std::string_view name) const;
    std::vector<State> states_;
    std::string current_;
};

// The module that advances every clip component of a world.
class ClipSystem {
public:
    explicit ClipSystem(World& world);
    ClipSystem(const ClipSystem&) = delete;
    ClipSystem& operator=(const ClipSystem&) = delete;

    void add(ClipComponent& c);
    bool updating() const { return updating_; }

private:
    void update(float dt);
    std::vector<Ref<ClipComponent>> players_;
    bool updating_ = false;
};

}  // namespace engine
