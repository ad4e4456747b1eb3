/*
 * Builds the home screen's promotion overlays while the scene is being made and wires them up;
 * showing and filling them is left to the scene and the loaders. The two lists lie in one board
 * popup, and the promoted picture has a popup of its own. Control comes back through button
 * listeners that call HomeScene or AdManager. The catalogue loader has to exist before the lists
 * are built, because the catalogue's controller keeps a pointer to it. The finished roots and
 * renderers are handed over at the very end.
 */
#include "content/scenes/home_promo.hpp"

#include <functional>

#include "content/scenes/game_scene_parts.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/ads/ads_list_controller.hpp"
#include "game/ads/ads_loader.hpp"
#include "game/ads/more_app.hpp"
#include "game/ads/promo_settings.hpp"
#include "game/state/texts.hpp"
#include "game/ui/home_scene.hpp"

using namespace game;

namespace content {
namespace {

using namespace game_scene;
using engine::GameObject;
using engine::World;

constexpr int kOrder = 230;         // above the popup panel's face
constexpr float kListLength = 6.0f;  // the lists' visible height
// Measured from the panel's centre: the lists run from -3.3 to -3.3 + 6 = 2.7 on a panel that
// reaches from -3.8 to 3.8, which leaves 1.1 at the top for the ribbon and the close button.
constexpr float kListBottom = -3.3f;
constexpr float kRowWidth = 3.9f;
// One screen pixel of finger travel, in world units, on the 800-pixel-high reference screen.
constexpr float kUnitsPerPixel = 10.0f / 800.0f;

// The listener keeps a Ref and looks the scene up at each press, so a press does nothing once the
// Ref has come up empty.
std::function<void()> homeCall(HomeScene& home, void (HomeScene::*op)()) {
    return [h = engine::Ref<HomeScene>(&home), op] {
        if (HomeScene* s = h.get()) (s->*op)();
    };
}

engine::ScrollView* listArea(World& world, const char* name, GameObject* panel) {
    GameObject* area = node(world, name, panel, {0, kListBottom, -0.05f});
    auto* view = area->addComponent<engine::ScrollView>();
    view->viewLength = kListLength;
    // Only the width is known here; the height starts at 0 because no rows have been made yet.
    view->content.size = {kRowWidth, 0};
    view->content.position = {0, 0};
    view->unitsPerPixel = kUnitsPerPixel;
    return view;
}

// The list controllers sit on objects of their own, active from the start, so that they are
// there for the loaders before the board first shows.
AdsListController* catalogueList(World& world, GameObject* panel, AdsLoader& loader) {
    engine::ScrollView* view = listArea(world, "CatalogueList", panel);
    GameObject* area = view->gameObject();
    auto* list = world.createObject("AdsListController")->addComponent<AdsListController>();
    list->scrollableArea = view;
    // The area's origin is its lower edge, so a row centred on this node has its upper edge, half
    // a stride higher, exactly at the top of the visible list.
    list->contentContainer = node(world, "Rows", area, {0, kListLength - AdsListController::kStride / 2, -0.01f});
    list->loader = &loader;

    GameObject* row = world.createTemplate("AdsObject");
    auto* picture = row->addComponent<engine::SpriteRenderer>();
    // Picture and press area share one size; change both together, or part of the picture stops
    // answering presses.
    picture->size = {kRowWidth, 1.25f};
    picture->sortingOrder = kOrder;
    row->addComponent<engine::Button>()->size = {kRowWidth, 1.25f};
    row->addComponent<AdsObject>();
    list->prefabItem = row;
    return list;
}

void moreAppList(World& world, GameObject* panel) {
    engine::ScrollView* view = listArea(world, "MoreAppList", panel);
    GameObject* area = view->gameObject();
    auto* apps = world.createObject("MoreAppController")->addComponent<MoreAppController>();
    apps->MoreAppParent = area;
    apps->scrollableArea = view;
    apps->ListParent = node(world, "Apps", area, {0, kListLength - MoreAppController::kRowStride / 2, -0.01f});

    GameObject* row = world.createTemplate("MoreApp");
    sprite(world, "Icon", "", row, {-1.65f, 0, -0.01f}, {0.8f, 0.8f}, kOrder + 1);
    sprite(world, "Loading", "bubble/color3", row, {-1.65f, 0, -0.02f}, {0.5f, 0.5f}, kOrder + 2);
    // Both lines start at x -1.1, just right of the icon, whose edge is at -1.65 + 0.4 = -1.25.
    for (auto [name, y, size] : {std::tuple{"Name", 0.16f, 0.3f}, std::tuple{"Description", -0.2f, 0.2f}}) {
        engine::TextLabel* text = label(world, name, "", row, {-1.1f, y, -0.01f}, size);
        text->align = engine::TextAlign::Left;
        text->sortingOrder = kOrder + 1;
    }
    auto* button = row->addComponent<engine::Button>();
    // A twentieth less than the stride, so the press areas of rows one stride apart don't touch.
    button->size = {kRowWidth, MoreAppController::kRowStride * 0.95f};
    row->addComponent<MoreApp>();
    apps->ItemPrefab = row;
    // Both lists take up the same place on the board, so this one starts hidden. Its controller is
    // on an object outside the area and stays active.
    area->setActive(false);
}

GameObject* closeButton(World& world, const char* name, GameObject* panel, float x, float y, std::function<void()> op) {
    // At -0.07 the button lies in front of the popup's ribbon (-0.05) and title (-0.06).
    GameObject* b = roundButton(world, name, panel, {x, y, -0.07f}, "ui/button_round_red", "icon/close", 0.7f)
                        ->gameObject();
    b->getComponent<engine::Button>()->addListener(withClick(std::move(op)));
    return b;
}

}  // namespace

// Each loader is made only while its static reference is empty, so a later call adds no second
// one. The settings are assigned after addComponent returns and can't be read while the component
// is being added.
void AddPromoLoaders(World& world) {
    if (!AdsLoader::loader) {
        auto* loader = world.createObject("AdsLoader")->addComponent<AdsLoader>();
        loader->appId = PromoSettings::appId;
        loader->AdsUrl = PromoSettings::catalogueUrl;
    }
    if (!AdsController::load) {
        world.createObject("AdsController")->addComponent<AdsController>()->AdsUrl = PromoSettings::moreAppsUrl;
    }
}

void BuildPromoOverlays(World& world, HomeScene& home, GameObject* canvas, float buttonX, float buttonY) {
    // Made at once when the run did not start at the start-up scene.
    AdsLoader* loader = AdsLoader::loader.get();
    if (!loader) {
        loader = world.createObject("AdsLoader")->addComponent<AdsLoader>();
        loader->appId = PromoSettings::appId;
        loader->AdsUrl = PromoSettings::catalogueUrl;
    }

    // At -2.5 the shade lies between the menu's canvas at -1 and the boards at -3: it darkens the
    // menu and blocks its presses without covering a board.
    GameObject* black = node(world, "Black", nullptr, {0, 0, -2.5f});
    shade(world, black, 0.2f);
    black->setActive(false);

    // popup() returns its root inactive, so both boards start closed.
    const Popup board = popup(world, "MoreAppBoard", "Panel", {0, 0.3f, -3}, {4.8f, 7.6f}, texts::Get(Text::MoreGames).c_str());
    closeButton(world, "btn_HideMoreApp", board.panel, 2.05f, 3.55f, homeCall(home, &HomeScene::HideMoreApp));
    AdsListController* list = catalogueList(world, board.panel, *loader);
    moreAppList(world, board.panel);

    const Popup promote = popup(world, "PromoteBoard", "Panel", {0, 0.3f, -3}, {4.8f, 5.9f}, texts::Get(Text::TryThis).c_str());
    closeButton(world, "btn_HidePromote", promote.panel, 2.05f, 2.5f, homeCall(home, &HomeScene::HidePromote));
    GameObject* picture = node(world, "PromoteRender", promote.panel, {0, -0.2f, -0.05f});
    // The renderer gets no sprite here; it goes to the list controller below.
    auto* promoteRender = picture->addComponent<engine::SpriteRenderer>();
    promoteRender->sortingOrder = kOrder;
    // As large as the picture's 4 x 4.5 units on screen, whatever its pixel size.
    auto* open = node(world, "btn_PromoteClick", promote.panel, {0, -0.2f, -0.06f})->addComponent<engine::Button>();
    open->size = {4.0f, 4.5f};
    open->addListener(withClick([] { AdManager::PromoteClick(); }));

    // The promotion's own button shows once its picture is in.
    GameObject* button = node(world, "btn_ShowPromte", canvas, {buttonX, buttonY, -0.1f});
    // Orders 150 and 151 are those of the menu's own sprites, below the popups' 200. The button is
    // put together by hand because roundButton doesn't hand back its icon's renderer, which the
    // list controller needs.
    sprite(world, "Face", "ui/button_round_blue", button, {}, {0.72f, 0.72f}, 150);
    auto* buttonRender = node(world, "PromoteButtonRender", button, {0, 0, -0.01f})->addComponent<engine::SpriteRenderer>();
    buttonRender->sortingOrder = 151;
    auto* press = button->addComponent<engine::Button>();
    press->size = {0.65f, 0.65f};
    press->addListener(withClick(homeCall(home, &HomeScene::ShowPromte)));
    button->setActive(false);

    list->PromoteRender = promoteRender;
    list->PromoteButtonRender = buttonRender;
    // The loader can outlive a home scene, so these references are set on each build; otherwise it
    // would keep those of the scene before. It gets the roots, not the panels, since a root
    // carries the popup's active state and shade.
    loader->board = board.root;
    loader->black = black;
    loader->promote = promote.root;
    home.MoreAppBoard = board.root;
    home.PromoteBoard = promote.root;
}

}  // namespace content
