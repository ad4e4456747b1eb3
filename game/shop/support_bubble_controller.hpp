#pragma once
// The booster bar of the game scene: its buttons, count labels and plus badges, and the
// player's booster counts, which mirror the saved stock. A booster button forwards its choice
// to the gameplay controller; the bar also lets the player cut the level's opening short.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {
class TextLabel;
}

class SupportBubbleController : public engine::ComponentOf<SupportBubbleController> {
public:
    static inline engine::Ref<SupportBubbleController> supportButton;

    // Play and the tutorial make a button stop taking touches with `interactable` = false.
    engine::Ref<engine::Button> btn_Rainbow, btn_Column, btn_Row, btn_Hammer, btn_Fire, btn_Pause;
    // Count labels and plus badges, in the order rainbow, column, row, hammer, fire.
    engine::Ref<engine::TextLabel> text1, text2, textRow, text3, text4;
    engine::ObjectRef plus1, plus2, plusRow, plus3, plus4;

    int NumberRainbow = 0;
    int NumberColumn = 0;
    int NumberRow = 0;
    int NumberHammer = 0;
    int NumberFire = 0;
    int CurrentMoney = 0;  // the balance when the bar was made
    int indexItem = 0;     // 4 while the coin popup was opened from the play-on offer

    void awake() override;
    void onDestroy() override;

    // power: 0 rainbow, 1 aim extension, 3 fire, 4 row, 5 play-on, 6 column.
    void ChoosePower(int power);
    // Skips the rest of the opening once the board has loaded.
    void RunFast();
    void ShowNotEnoughMoneyClassic();
    engine::Routine WaitShowNotEnoughMoneyClassic();
};
