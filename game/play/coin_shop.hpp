#pragma once
// The coin shop as play sees it: opened when a booster runs out, closed by the back key, and
// put away when an endless game is lost. The shop (shop/cart_controller.hpp) implements it.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

class CoinShop : public engine::Component {
public:
    // The shop of the scene, set as it wakes.
    static inline engine::Ref<CoinShop> current;

    engine::ObjectRef ShopPanel;  // its first child is the shop window

    virtual void Shop() = 0;
    // Closes the shop window or the coin popup, whichever is showing.
    virtual void BackKey() = 0;
};

}  // namespace game
