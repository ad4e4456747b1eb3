#pragma once
// The game in progress as the bubbles see it: whether play runs, the shots in flight, the pops
// and falls listed for this frame, the effects that have not counted yet, the play field's
// walls, and the pieces of the display that a pop or a fall changes. The board's side of it is
// `BoardGame` (board/board_game.hpp); the scene's gameplay controller is the one that plays.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Image;
class ParticleEmitter;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace game {

class Bubble;

class BubbleGame : public engine::Component {
public:
    using BubbleList = std::vector<engine::Ref<Bubble>>;

    // The play field's walls and limits, world units. Screen fitting replaces the side walls.
    static inline float leftWall = -2.0f;
    static inline float rightWall = 2.0f;
    static inline float topWall = 5.1f;
    static inline float botWall = -4.0f;
    static inline float botLimit = 1.0f;
    static inline float topLimit = 3.76f;
    static inline float scaleRate = 1.0f;
    static inline float timeCount = 0;  // longest pop delay of the current pop sequence
    static constexpr float DROP_DELAY_TIME = 0.4f;

    // The game of the scene, for bubbles that have not looked it up yet.
    static inline engine::Ref<BubbleGame> current;

    bool GameStarted = false;
    bool GameEnded = false;
    bool GamePaused = false;
    BubbleList _flyingBubble;
    BubbleList listShootUp;  // the win's bonus shots on their way to a slot
    // Pops and falls of this frame, started by the controller's frame.
    BubbleList KillList;
    BubbleList DropList;

    // The goal counter and its text, and the stars that flash when a goal item arrives.
    engine::Ref<engine::TextLabel> txtCondition;
    engine::Ref<engine::Image> imgCondition;
    engine::ObjectRef StarsShow;
    // The score bar: its fill, the multiplier badge and the picture in its centre.
    engine::Ref<engine::Image> StarFill;
    engine::Ref<engine::Image> imgScore;
    engine::Ref<engine::SpriteRenderer> imgScoreCenter;
    std::vector<std::string> arrImgCondition;
    engine::Ref<engine::ParticleEmitter> PartStar;
    engine::Ref<engine::Image> imaSkillOn;  // the power meter

    // A bubble is listed once, in one of the two lists.
    void AddBubbleToKillList(engine::Ref<Bubble> b);
    void AddBubbleToDropList(engine::Ref<Bubble> b);
    // True while a shot flies or its pops, falls and goal effects have not all counted.
    bool EffectsPending() const;

    // A pop feeds the power meter.
    virtual void runFillAmount() = 0;
    // The board: holding its slide for a while, checking it again after a change, its object.
    virtual void DelayBoardMoving(float seconds) = 0;
    virtual void RecheckBoard() = 0;
    virtual engine::GameObject* BoardObject() const = 0;

private:
    friend class EffectHold;
    int pendingEffects = 0;  // EffectHolds alive
};

}  // namespace game
