#pragma once
// The component of every bubble: on the board, in the launcher, in flight and on its way
// down. It owns its picture (a child made from the identifier's template), knows its grid
// cell and neighbours, steps itself through the air and bounces off the side walls. Popping,
// falling and the score effects live in bubble_effects.cpp.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/collider2d.hpp"
#include "game/levels/bubble_ids.hpp"

namespace game {

class BubbleGame;
class MovingQueue;
class Plume;

class Bubble : public engine::ComponentOf<Bubble> {
public:
    // Wall codes a motion test returns.
    static constexpr int WALL_NONE = 0;
    static constexpr int WALL_LEFT = 1;
    static constexpr int WALL_RIGHT = 2;
    static constexpr int WALL_TOP = 3;
    static constexpr int WALL_BOTTOM = 4;

    // Called after each flight step with the new world position; returns a wall code.
    using MotionDetectionDelegate = std::function<int(engine::Vec3 position, Bubble& b)>;

    static inline float BUBBLE_RADIUS = 0.49f;
    // Screen fitting overwrites it when it scales both sides.
    static inline float BUBBLE_COLLIDE_RADIUS = 0.38f;
    static inline float delayDrop = 0;
    static inline int dem = 0;

    engine::ObjectRef ShowingPart;
    engine::PhysicsMaterial2D BouncyMat;
    int ID = 0;
    BubbleKind kind() const { return kindOf(ID); }
    int counterID = 0;
    int _positionX = -1;
    int _positionY = -1;
    engine::Ref<Bubble> touchedBubble;
    bool isMoving = false;
    bool tapBorder = false;
    engine::Ref<MovingQueue> movingQueue;
    engine::Vec2 velocity;
    bool isKilled = false;
    bool markedToKill = false;
    bool isIceBreak = false;
    bool neededFillPower = false;
    bool isNotScore = false;
    std::vector<engine::Ref<Bubble>> linkedBubble;
    engine::Ref<BubbleGame> gameplayController;
    MotionDetectionDelegate motionDelegate;
    engine::Ref<Bubble> rootDelay;
    int dieDelayCount = 0;
    engine::Ref<game::Plume> Plume;
    engine::Ref<engine::ClipPlayer> PlumeMove;

    void awake() override;
    void start() override;
    // Bottom score slots are triggers tagged with their value.
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // Write-only: the wall test used after each flight step.
    void MotionDelegate(MotionDetectionDelegate value) { motionDelegate = std::move(value); }

    // `run` on a fire bubble leaves it without a picture.
    void SetBubbleColor(int id, bool run);
    engine::Routine SetColorAfterDelay(int color, float delay);
    void SetPartVisible();
    void UpdateMove();
    // Unlinks the bubble from its neighbours' lists; its own list is kept.
    void DisconnectBubble();
    void moveTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate);
    engine::Routine tweenTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate);

    // Pop, fall and fly-up: each starts a routine on this bubble, so that it ends with it.
    engine::RoutineHandle Kill(bool isPowerShoot);
    engine::RoutineHandle Drop();
    engine::RoutineHandle ShootUp(engine::Vec2 force);
    // Scores the bubble in this slot and removes it, as a falling bubble entering it does.
    void EnterSlot(engine::GameObject& slot);
    void EffectPlume();
    void EffectRescue();
    void EffectDestroy();

private:
    engine::RoutineHandle motion_;
    // The game this bubble found as it started, or, before that, the scene's.
    engine::Ref<BubbleGame> game() const;
    // True while the picture exists and is not on its way out.
    bool hasPicture() const;
    void destroyPicture();
    engine::Routine killRoutine(bool isPowerShoot);
    engine::Routine dropRoutine();
    engine::Routine shootUpRoutine(engine::Vec2 force);
    // Gives the bubble a physics body so that it tumbles down, pushed once by `force`.
    void addFallingBody(engine::Vec2 force);
    // Until the bubble reaches a slot: one that rests, or is still about after a few seconds,
    // is taken into the nearest slot, so that nothing stays in play for ever.
    engine::Routine watchFall();
};

using BubbleList = std::vector<engine::Ref<Bubble>>;

inline bool Contains(const BubbleList& list, const engine::Ref<Bubble>& b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace game
