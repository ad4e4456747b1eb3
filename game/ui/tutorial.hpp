#pragma once
// Which hint opens when, and what closes it. A level teaches what its `hint` attribute in the
// level file names (levels/level_file.hpp); each lesson runs once in the life of a save, is
// remembered in the saved progress as soon as it opens, and waits for a quiet moment of play:
// the opening over, nothing in flight, two plain bubbles in the launcher.
//
// What closes each hint: the shoot hint, the first shot; the swap hint, a swap, after which the
// shots-left warning follows and a shot or its button closes it; a rule panel, a shot or its
// button; the booster hint and the booster arrows, using the booster pointed at (a booster the
// player has none of is given once, so the lesson can be played); the hand that follows an
// arrow, the next shot; the hammer's arrow, picking the hammer up and putting it down.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class TextLabel;
}

namespace game {

class GameplayController;
class Help;

class Tutorial : public engine::ComponentOf<Tutorial> {
public:
    enum class Lesson { Rule, Rule2, Shoot, Swap, Skill, Rainbow, Column, Hammer, Fire };

    engine::Ref<Help> help;
    // The words beside the booster arrow, set for the booster it points at.
    engine::Ref<engine::TextLabel> arrowCaption;

    void start() override;
    void update() override;

    // The button on a rule panel or the shots-left warning: the player has read it.
    void Dismiss() { dismissed_ = true; }

private:
    enum class Phase { Idle, Shown, Warning, Hand, Closing };

    bool Ready(const GameplayController& gc, const Help& h) const;
    void Open(GameplayController& gc, Help& h);
    void Watch(Help& h);
    int* Stock(Lesson lesson) const;

    std::vector<Lesson> lessons_;
    Phase phase_ = Phase::Idle;
    int stockAtOpen_ = 0;
    bool dismissed_ = false;
    bool wasFlying_ = false, wasSwapping_ = false, wasPencil_ = false;
    bool shot_ = false, swapped_ = false, pickedUp_ = false, putDown_ = false;
};

}  // namespace game
