#pragma once
// A small menu screen of three pages (main menu, profile, store), each a direct child named
// after its state, with a back button and a loading overlay. Controllers of its pages may ask
// for the overlay before the view has started; the view applies that request when it does.

#include <optional>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

class MenuView : public engine::ComponentOf<MenuView> {
public:
    enum class MenuState { MainMenu = 0, Profile = 1, Store = 2 };
    static std::string_view MenuStateName(MenuState s);

    static inline engine::Ref<MenuView> instance;
    static inline std::optional<bool> neededBeforeInit;

    MenuState currentMenuState = MenuState::MainMenu;
    engine::ObjectRef BackButton;
    engine::ObjectRef LoadingOverlay;

    void start() override;
    void update() override;
    void onDestroy() override;

    void ToggleMenuGameObjects();
    void NavigateToMainMenu();
    void NavigateToProfile();
    void NavigateToStore();
    // Shows the overlay only over a page other than the main menu; any other request hides it.
    static void SetLoadingOverlayVisiblity(bool state);
};

}  // namespace game
