#pragma once
// Tweens: timed moves, scales, spline paths and fades of scene objects. One Tweener per world
// (world.service<Tweener>()) advances every tween once per frame, in the tween phase, by the
// fixed frame time. Calls hand back a TweenRef to configure the tween fluently:
//
//   tweens.moveTo(bubble, target, 0.3f).setEase(Ease::OutQuad).setOnComplete([] { ... });
//
// A tween takes its start value from the object at its first update (after its delay) and ends
// exactly on its target; objects keep tweening while inactive. A tween whose object is gone is
// dropped without its completion. A null object or an empty path makes no tween (an empty ref).
// Tweens made while the tweener updates (in a completion, say) first run in the next frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/curves.hpp"

namespace engine {

class Tweener;

// Names a tween by id; it never dangles. Once its tween has finished or been cancelled, the
// setters do nothing and active() reads false. Only valid while its world lives.
class TweenRef {
public:
    TweenRef() = default;

    TweenRef setEase(Ease e) const;
    TweenRef setDelay(float seconds) const;
    // count there-and-back cycles, then the object rests at its start; 0 (or less) goes on
    // for ever.
    TweenRef setLoopPingPong(int count) const;
    // Once when the tween ends; an endless ping-pong calls it after every cycle.
    TweenRef setOnComplete(std::function<void()> fn) const;

    bool active() const;
    void cancel() const;
    std::uint64_t id() const { return id_; }

private:
    friend class Tweener;
    TweenRef(Tweener* owner, std::uint64_t id) : owner_(owner), id_(id) {}
    Tweener* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

class Tweener {
public:
    explicit Tweener(World& world);
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    TweenRef moveTo(GameObject* o, Vec3 worldTarget, float seconds);
    TweenRef moveLocalTo(GameObject* o, Vec3 localTarget, float seconds);
    TweenRef scaleTo(GameObject* o, Vec3 localScale, float seconds);
    // Along a Catmull-Rom curve through every point (world), from the first to the last.
    TweenRef moveSpline(GameObject* o, std::vector<Vec3> points, float seconds);
    // Every Tintable component of the object takes the same alpha.
    TweenRef alphaTo(GameObject* o, float alpha, float seconds);

    void cancel(GameObject* o);  // no completions are called
    void cancelAll();
    bool isTweening(GameObject* o) const;
    std::size_t count() const;

private:
    friend class TweenRef;
    enum class Kind { Move, MoveLocal, Scale, Spline, Alpha };

    // What a frame reads of a running tween comes first, together.
    struct Tween {
        ObjectRef target;
        double clock = 0;
        float duration = 0;
        float delay = 0;
        Kind kind = Kind::Move;
        Ease easing = Ease::Linear;
        int pingPong = -1;  // -1 plays once; 0 endless; n cycles
        int cyclesDone = 0;
        bool started = false;
        bool dead = false;
        Vec3 from, to;
        std::uint64_t id = 0;
        std::vector<Vec3> points;
        std::function<void()> onComplete;
    };

    TweenRef add(GameObject* o, Kind kind, Vec3 to, float seconds, std::vector<Vec3> points = {});
    Tween* findLive(std::uint64_t id);
    template <class Pred>
    void removeIf(Pred pred);
    void update(float dt);
    // Returns true when the tween has ended (its completion is then due).
    bool advance(Tween& t, GameObject& o, float dt, bool& cycleDone);
    static Vec3 read(const Tween& t, const GameObject& o);
    static void apply(const Tween& t, GameObject& o, float e);
    static void applyValue(const Tween& t, GameObject& o, Vec3 v);

    GameObject* targetOf(const Tween& t) const;

    World& world_;
    // Both lists stay sorted by id: ids only grow and new tweens are appended.
    std::vector<Tween> tweens_;
    std::vector<Tween> added_;  // made during an update; joins tweens_ after it
    std::uint64_t nextId_ = 1;
    bool updating_ = false;
};

}  // namespace engine
