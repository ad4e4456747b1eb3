#pragma once
// Playing without touching the field: the keyboard and a gamepad turn the aim, fire, swap,
// pause and pick boosters, and, when the player has chosen it, the guide follows the hovering
// mouse. Everything goes through the gameplay controller's own operations, so keys obey the
// same aiming area, shot delay and booster rules as touches do.
//
// Keys: Left/Right turn (faster the longer they are held), Space or Enter fire, Tab or S swap,
// P pauses and resumes, 1-5 pick the boosters of the bar from the left (4, the hammer, is
// then aimed like a shot and fired to drop it; 4 again puts it back). A pad's stick or d-pad
// turns, A fires, X swaps, Start pauses; B is Back.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace game {

class Bubble;
class GameplayController;

class KeyAim : public engine::ComponentOf<KeyAim> {
public:
    // Degrees a second: a tap nudges the aim, a held key sweeps it.
    static constexpr float kSlowTurn = 30.0f;
    static constexpr float kFastTurn = 150.0f;
    static constexpr float kRampSeconds = 0.6f;

    engine::Ref<GameplayController> controller;
    float angle = 90.0f;  // from LoadedPosition, 90 straight up
    bool aiming = false;  // the guide follows the keys (until a touch takes over)
    bool hovering = false;
    bool holdingHammer = false;
    float heldFor = 0;  // seconds a turn key has been held

    void update() override;

    // The point the aim at `degrees` fires at: on its ray, inside the aiming area. False when
    // the ray never enters it (the aim is past the area's limits).
    bool AimPoint(float degrees, engine::Vec3& point) const;

private:
    void TogglePause(GameplayController& gc);
    void Turn(float degrees);
    void ShowGuide(GameplayController& gc);
    void Fire(GameplayController& gc);
    void Swap(GameplayController& gc);
    void Booster(GameplayController& gc, int slot);
    void Hover(GameplayController& gc);
    engine::Vec3 HammerTarget(GameplayController& gc) const;
    void PutHammerBack(GameplayController& gc);

    engine::Ref<Bubble> guidedFor_;  // the loaded bubble the guide was last laid out for
};

}  // namespace game
