#pragma once
// The controller of the menu's store page. Its status is whether the store is up; until then
// it asks for the menu's loading overlay.

#include "engine/core/handle.hpp"
#include "game/ui/base_controller.hpp"

namespace game {

class StoreController : public engine::ComponentOf<StoreController, BaseController> {
public:
    // Set in the scene for the page's layout.
    engine::Ref<engine::TextLabel> BalanceLabel;
    engine::ObjectRef CurrencyPacksContainer;
    engine::ObjectRef GoodsContainer;

    std::string StatusName() const override { return "IsStoreInitialized"; }
    void Init() override;
    void RegisterEvents() override {}
};

}  // namespace game
