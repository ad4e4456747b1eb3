#pragma once
// What the open screen hands the coin shop to change beneath it: its button for more coins,
// and on the level map its input blocker and coin label (the map's `ColPop` and
// `txt_MoneyLevel`). The screens set them as they start; the shop shows, hides and fills them
// and lets them go when it goes.

#include "engine/core/handle.hpp"

namespace engine {
class TextLabel;
}

namespace game {

struct ShopLinks {
    static inline engine::ObjectRef plusButton;
    static inline engine::ObjectRef mapColPop;
    static inline engine::Ref<engine::TextLabel> mapMoneyLevel;
};

}  // namespace game
