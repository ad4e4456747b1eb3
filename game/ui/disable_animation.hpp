#pragma once
// Ends the life of a short-lived effect object from its own clips: each operation is called by
// a clip event of the same name on the object (stop animating, hide, hand the object back to
// its pool, destroy it, move it out of sight).

#include <string_view>

#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

class MovingQueue;

class DisableAnimation : public engine::ComponentOf<DisableAnimation>, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ClipPlayer> animation;
    engine::Ref<MovingQueue> movingQueue;

    void start() override;
    void onAnimationEvent(std::string_view name) override;

    void DisableAnimator();
    void DestroyBubble();
    void ActiveObject();
    void ActiveObject1();
    void ActiveObject2();
    void DisableScoreText();
    void DisableScoreTextDrop();
    void DisableEffBreakBubble();
    void HiddenBonusImage();

private:
    void lookUp();
};

// Marks score-text objects; it has no behaviour of its own.
class ScoreText : public engine::ComponentOf<ScoreText> {};

}  // namespace game
