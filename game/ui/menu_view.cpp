/*
 * Switches the menu between its pages by changing the current state and then activating just the
 * child whose name matches it. The back button and the Back key both lead to the main menu.
 * Loading overlay requests come in through a static function that reaches the live view by the
 * shared instance, or are parked in neededBeforeInit until start runs.
 */
#include "game/ui/menu_view.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

namespace {

// The pages ToggleMenuGameObjects walks; a state left out here would never have its page shown or
// hidden.
constexpr MenuView::MenuState kStates[] = {MenuView::MenuState::MainMenu, MenuView::MenuState::Profile,
                                          MenuView::MenuState::Store};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void setActive(const engine::ObjectRef& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

std::string_view MenuView::MenuStateName(MenuState s) {
    switch (s) {
        case MenuState::MainMenu: return "MainMenu";
        case MenuState::Profile: return "Profile";
        case MenuState::Store: return "Store";
    }
    return "";
}

void MenuView::start() {
    ToggleMenuGameObjects();
    if (engine::Button* back = BackButton ? BackButton->getComponent<engine::Button>() : nullptr) {
        // The listener holds a checked handle rather than a bare this, so a press after the view
        // is gone does nothing.
        const engine::Ref<MenuView> self(this);
        back->addListener([self] {
            if (self) self->NavigateToMainMenu();
        });
    }
    instance = this;
    // A request made before this view existed is applied once, by the first view that starts.
    const std::optional<bool> early = std::exchange(neededBeforeInit, std::nullopt);
    SetLoadingOverlayVisiblity(early.value_or(false));
}

void MenuView::update() {
    // Back held over several frames acts once, since the state is then MainMenu.
    if (currentMenuState != MenuState::MainMenu && world().service<engine::Input>().getKey(engine::Key::Back)) {
        NavigateToMainMenu();
    }
}

void MenuView::onDestroy() {
    // A newer view may have taken the slot already; only its current holder clears it.
    if (instance.get() == this) instance = nullptr;
}

void MenuView::ToggleMenuGameObjects() {
    const std::string_view current = MenuStateName(currentMenuState);
    for (MenuState s : kStates) {
        const std::string_view name = MenuStateName(s);
        if (engine::GameObject* page = gameObject()->findChild(std::string(name))) {
            page->setActive(sameIgnoringCase(name, current));
        }
    }
    setActive(BackButton, currentMenuState != MenuState::MainMenu);
}

void MenuView::NavigateToMainMenu() {
    // The main menu carries no overlay, so a leftover one is hidden here.
    setActive(LoadingOverlay, false);
    currentMenuState = MenuState::MainMenu;
    ToggleMenuGameObjects();
}

void MenuView::NavigateToProfile() {
    currentMenuState = MenuState::Profile;
    ToggleMenuGameObjects();
}

void MenuView::NavigateToStore() {
    currentMenuState = MenuState::Store;
    ToggleMenuGameObjects();
}

void MenuView::SetLoadingOverlayVisiblity(bool state) {
    MenuView* view = instance.get();
    if (!view) {
        engine::logMessage("Not yet...");
        neededBeforeInit = state;
        return;
    }
    setActive(view->LoadingOverlay, state && view->currentMenuState != MenuState::MainMenu);
}

}  // namespace game
