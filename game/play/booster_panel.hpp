#pragma once
// The booster bar as play sees it: its buttons, count labels and plus badges, and the
// player's booster counts, which mirror the saved stock. The bar's own component
// (shop/support_bubble_controller.hpp) adds what its buttons do.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {
class TextLabel;
}

namespace game {

class BoosterPanel : public engine::Component {
public:
    // The bar of the scene, set as it wakes.
    static inline engine::Ref<BoosterPanel> current;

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
    int indexItem = 0;  // 4 while the coin popup was opened from the play-on offer

    // Whether the pause button of the scene's bar takes touches.
    static void SetPauseButton(bool receivesTouches);
};

}  // namespace game
