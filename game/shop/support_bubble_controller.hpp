#pragma once
// The booster bar of the game scene: its buttons, count labels and the player's booster counts.
// Until the bar is built out it holds what play touches: the buttons' touch flags, the counts
// read from saved progress, the forwarding of a booster choice and the opening's skip request.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class TextLabel;
}

// A button of the bar and whether it takes touches; play and the tutorial switch the flag.
struct BarButton {
    engine::ObjectRef object;
    bool receivesTouches = true;
};

class SupportBubbleController : public engine::ComponentOf<SupportBubbleController> {
public:
    static inline engine::Ref<SupportBubbleController> supportButton;

    BarButton btn_Rainbow, btn_Column, btn_Row, btn_Hammer, btn_Fire, btn_Pause;
    engine::Ref<engine::TextLabel> text1, text2, textRow, text3, text4;
    engine::ObjectRef plus1, plus2, plusRow, plus3, plus4;

    int NumberRainbow = 0;
    int NumberColumn = 0;
    int NumberRow = 0;
    int NumberHammer = 0;
    int NumberFire = 0;
    int CurrentMoney = 0;
    int indexItem = 0;

    void awake() override;
    void onDestroy() override;

    void ChoosePower(int power);
    void RunFast();
};
