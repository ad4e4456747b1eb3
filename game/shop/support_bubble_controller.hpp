#pragma once
// The booster bar of the game scene: what its buttons do. A booster button forwards its
// choice to the gameplay controller; the bar also lets the player cut the level's opening
// short. Its buttons, labels and counts are those of `BoosterPanel`.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "game/play/booster_panel.hpp"

namespace game {

class SupportBubbleController : public engine::ComponentOf<SupportBubbleController, BoosterPanel> {
public:
    static inline engine::Ref<SupportBubbleController> supportButton;

    int CurrentMoney = 0;  // the balance when the bar was made

    void awake() override;
    void onDestroy() override;

    // power: 0 rainbow, 1 aim extension, 3 fire, 4 row, 5 play-on, 6 column.
    void ChoosePower(int power);
    // Skips the rest of the opening once the board has loaded.
    void RunFast();
    void ShowNotEnoughMoneyClassic();
    engine::Routine WaitShowNotEnoughMoneyClassic();
};

}  // namespace game
