/*
 * Builds a small menu and shows message boxes in a bare world, checking page switching, the
 * loading overlay, the store's status label and the popup's life. Requests through static members
 * can come before the view has run, so what happens on either side of the first world.step()
 * matters. Navigation calls and clicks are checked at once, while queued keys and closed boxes are
 * checked after a frame. Log lines are captured so that a test can count the messages.
 */
#include "game/ui/menu_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/scenes/pop_up_prefab.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ui/pop_up_message.hpp"
#include "game/ui/store_controller.hpp"

using namespace game;

namespace {

using engine::GameObject;
using engine::World;
using State = MenuView::MenuState;

struct MenuWorld : ::testing::Test {
    std::vector<std::string> log;
    // The sink writes into log through this, so log is declared before it, and the destructor body
    // puts the old sink back while log still exists.
    engine::LogSink previous = engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    World world;

    MenuWorld() {
        // This optional is static and outlives each test's world. Clearing it at both ends keeps a
        // request left by one test from reaching the view of the next.
        MenuView::neededBeforeInit.reset();
        content::RegisterShippedResources();
    }
    ~MenuWorld() override {
        MenuView::neededBeforeInit.reset();
        engine::setLogSink(previous);
    }

    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    // A menu with the main and store pages (no profile page), a back button and an overlay,
    // and the store page's controller, made before the view has run a frame.
    struct Menu {
        MenuView* view;
        GameObject* main;
        GameObject* store;
        StoreController* controller;
    };
    Menu makeMenu() {
        GameObject* root = world.createObject("Menu");
        // The back button, overlay and status label are all wired before the batch ends. The view
        // is never handed its pages; they are children whose names match the MenuState values
        // MainMenu and Store.
        world.beginBatch();
        auto* view = root->addComponent<MenuView>();
        GameObject* main = world.createObject("MainMenu", root);
        GameObject* store = world.createObject("Store", root);
        GameObject* back = world.createObject("Back", root);
        back->addComponent<engine::Button>();
        view->BackButton = back;
        view->LoadingOverlay = world.createObject("LoadingOverlay", root);
        auto* controller = store->addComponent<StoreController>();
        controller->statusLabel = world.createObject("Status", store)->addComponent<engine::TextLabel>();
        world.endBatch();
        return {view, main, store, controller};
    }
};

TEST_F(MenuWorld, PagesFollowTheStateAndBackLeadsToTheMainMenu) {
    const Menu m = makeMenu();
    world.step();
    EXPECT_EQ(MenuView::instance.get(), m.view);
    EXPECT_TRUE(m.main->activeSelf());
    EXPECT_FALSE(m.store->activeSelf());
    EXPECT_FALSE(m.view->BackButton->activeSelf());

    m.view->NavigateToProfile();  // no page of that name: the others hide, nothing fails
    EXPECT_FALSE(m.main->activeSelf());
    EXPECT_FALSE(m.store->activeSelf());
    EXPECT_TRUE(m.view->BackButton->activeSelf());

    m.view->NavigateToStore();
    EXPECT_TRUE(m.store->activeSelf());
    // The click is followed by no world.step(), so the handler must switch the page within the
    // call.
    m.view->BackButton->getComponent<engine::Button>()->click();
    EXPECT_EQ(m.view->currentMenuState, State::MainMenu);
    EXPECT_TRUE(m.main->activeSelf());
    EXPECT_FALSE(m.view->BackButton->activeSelf());

    // Holding the back key leaves any other page.
    m.view->NavigateToStore();
    // Only the press is queued, with no release, and it takes a frame to reach the view.
    world.service<engine::Input>().queueKey(engine::Key::Back, true);
    world.step();
    EXPECT_EQ(m.view->currentMenuState, State::MainMenu);
    EXPECT_EQ(engine::faultCount(), 0u);
}

TEST_F(MenuWorld, AnOverlayAskedForBeforeTheViewStartsIsAppliedByIt) {
    const Menu m = makeMenu();
    // The store controller asked while being created, before the view ran.
    EXPECT_EQ(count("Not yet..."), 1);
    // Comparing the optional with true fails both for an empty optional and for a stored false, so
    // this proves that a request to show was kept.
    ASSERT_EQ(MenuView::neededBeforeInit, true);
    // Switched on by hand first, so that finding it hidden after the frame shows the view acted,
    // not that it began hidden.
    m.view->LoadingOverlay->setActive(true);
    world.step();
    // Applied on the main menu, where the overlay never shows.
    EXPECT_FALSE(m.view->LoadingOverlay->activeSelf());
    // Empty means nothing is waiting, which differs from a waiting request to hide.
    EXPECT_FALSE(MenuView::neededBeforeInit.has_value());

    struct Case {
        State page;
        bool asked, shown;
    };
    // The overlay shows when it is asked for and the page is not the main menu. Store with true
    // runs before Store with false, so the second has a visible overlay to hide. Profile has no
    // page object here, yet its overlay still shows.
    const Case cases[] = {{State::MainMenu, true, false}, {State::Store, true, true}, {State::Store, false, false},
                          {State::Profile, true, true}};
    for (const Case& c : cases) {
        // The state is assigned directly instead of through a NavigateTo call, so the result
        // checked below comes from the overlay call alone.
        m.view->currentMenuState = c.page;
        MenuView::SetLoadingOverlayVisiblity(c.asked);
        EXPECT_EQ(m.view->LoadingOverlay->activeSelf(), c.shown) << static_cast<int>(c.page) << " " << c.asked;
    }
    // The last case leaves the overlay showing on Profile, so the move to the main menu has
    // something to hide.
    m.view->NavigateToMainMenu();
    EXPECT_FALSE(m.view->LoadingOverlay->activeSelf());
}

TEST_F(MenuWorld, TheStoreStatusLabelReadsItsNameAndState) {
    const Menu m = makeMenu();
    // Chosen before the first frame, because a frame on the main menu would deactivate the store
    // page that holds the controller and its label.
    m.view->currentMenuState = State::Store;
    world.step();
    EXPECT_EQ(m.controller->statusLabel->text, "IsStoreInitialized: False");
    // The overload with an argument sets the status and rewrites the label at once, with no frame
    // between; the one without reads it back.
    m.controller->IsStatusOK(true);
    EXPECT_TRUE(m.controller->IsStatusOK());
    EXPECT_EQ(m.controller->statusLabel->text, "IsStoreInitialized: True");
}

TEST_F(MenuWorld, AMessageBoxShowsItsTextsOverTheCanvasAndClosesOnce) {
    // A world-space canvas comes first, but the box belongs on the overlay.
    world.createObject("WorldCanvas")->addComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    GameObject* overlay = world.createObject("Overlay");
    overlay->addComponent<engine::Canvas>();
    // An offset canvas tells the two position checks apart: the box has local position (0, 0, 0)
    // but world position (1, 2, 0), so it must sit under the canvas without keeping a place of its
    // own.
    overlay->localPosition = {1, 2, 0};

    std::vector<std::string> heard;
    PopUpMessage* popup = PopUpMessage::Show("Saved", "Your progress is safe", "OK", [&] {
        heard.push_back("closed");
    });
    ASSERT_NE(popup, nullptr);
    // The Ref turns false once the popup is destroyed, which the raw pointer could not show.
    const engine::Ref<PopUpMessage> ref(popup);
    GameObject* box = popup->gameObject();
    EXPECT_EQ(box->parent(), overlay);
    EXPECT_EQ(box->localPosition, engine::Vec3{});
    EXPECT_EQ(box->position(), overlay->position());
    EXPECT_EQ(popup->Title->text, "Saved");
    EXPECT_EQ(popup->Message->text, "Your progress is safe");
    EXPECT_EQ(popup->YesButtonText->text, "OK");
    EXPECT_EQ(popup->YesButton->gameObject()->parent()->parent(), box) << "the copy's own button, not the template's";

    // Both buttons are clicked before the next frame, while the box still exists, and the handler
    // must run for the first click only.
    popup->YesButton->click();
    popup->BackgroundButton->click();
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
    world.step();
    EXPECT_FALSE(ref);

    // Without a handler either button only closes; without any canvas one is made.
    world.destroy(overlay);
    world.step();
    PopUpMessage* plain = PopUpMessage::Show("A", "B", "C");
    ASSERT_NE(plain, nullptr);
    const engine::Ref<PopUpMessage> plainRef(plain);
    // With the overlay destroyed, the world-space canvas is the one left, and the box goes there.
    EXPECT_EQ(plain->gameObject()->parent()->name, "WorldCanvas");
    plain->BackgroundButton->click();
    world.step();
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(MenuWorld, AMessageBoxWithoutItsTemplateIsAnErrorNotACrash) {
    GameObject* none = nullptr;
    // Two failures are told apart by their log lines: here the template itself is null, and below
    // a template exists but its copy has no PopUpMessage.
    engine::Resources::setTemplate(PopUpMessage::kTemplate, [&](World&) { return none; });
    EXPECT_EQ(PopUpMessage::Show("t", "m", "ok"), nullptr);
    EXPECT_EQ(count("Failed to load popup prefab at 'Assets/Resources/Prefabs/PopUp'"), 1);

    engine::Resources::setTemplate(PopUpMessage::kTemplate, [](World& w) { return w.createTemplate("NotAPopUp"); });
    EXPECT_EQ(PopUpMessage::Show("t", "m", "ok"), nullptr);
    EXPECT_EQ(count("Failed to instantiate a popUp!"), 1);
    world.step();
    // The useless copy must not stay in the scene after a failed Show.
    EXPECT_EQ(world.find("NotAPopUp"), nullptr);
    // Templates are registered through a static call and not on this test's world, so the shipped
    // one is put back.
    content::RegisterPopUpPrefab();
    EXPECT_EQ(engine::faultCount(), 0u);
}

}  // namespace
