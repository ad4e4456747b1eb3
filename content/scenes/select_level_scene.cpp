// The level map: a tall meadow with 100 level buttons along a winding path, the marker, the
// coin bar, the level popup, the loading popup and the shop. The map's root carries
// Resolution, so the whole map scales with the screen's width; the camera scrolls over it and
// the bar and popups ride along with the camera.
//
// Depth: the map at z 0 (tiles, path, buttons), the marker at -1.18, the bar and popups from
// -2 on, in front of the map, so that they take presses first.

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/game_scene_parts.hpp"
#include "content/scenes/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widgets.hpp"
#include "game/levels/camera_follow.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/create_button.hpp"
#include "game/levels/map.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/levels/resolution.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/state/store_manager.hpp"
#include "game/state/texts.hpp"

using namespace game;

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
namespace gs = content::game_scene;

constexpr int kLevels = 100;
constexpr float kFirstY = -3.3f;
constexpr float kStepY = 1.0f;
constexpr float kSwing = 1.55f;
constexpr float kTileHeight = 10.0f;
constexpr float kButtonScale = 0.7f;
constexpr float kHudZ = -2.0f;
// One content unit of the scroll view is a hundredth of a world unit.
constexpr float kContentPerWorld = 100.0f;
constexpr float kViewWorld = 10.0f;

// The path through the levels: a gentle S that swings from side to side as it climbs.
Vec2 pathAt(float i) {
    return {kSwing * std::sin(i * 0.62f) * (0.85f + 0.15f * std::cos(i * 0.21f)), kFirstY + i * kStepY};
}

struct Built {
    GameObject* root = nullptr;
    GameObject* marker = nullptr;
    std::vector<engine::Ref<Map>> buttons;
};

GameObject* levelButton(World& world, GameObject* root, int n) {
    const Vec2 at = pathAt(static_cast<float>(n - 1));
    GameObject* b = gs::node(world, "level-" + std::to_string(n), root, {at.x, at.y, 0});
    b->localScale = {kButtonScale, kButtonScale, 1};
    gs::sprite(world, "Face", "map/level_open", b, {}, {1.0f, 1.0f}, 3);
    GameObject* deco = gs::node(world, "Decoration", b, {0, 0, -0.01f});
    auto* number = gs::label(world, "", "", deco, {0, 0.02f, 0}, 0.42f);
    number->sortingOrder = 5;
    static constexpr Vec3 kSlots[3] = {{-0.4f, 0.5f, -0.02f}, {0, 0.64f, -0.02f}, {0.4f, 0.5f, -0.02f}};
    for (const Vec3& s : kSlots) gs::sprite(world, "Star", "map/star_slot", b, s, {0.42f, 0.42f}, 6);
    auto* m = b->addComponent<Map>();
    m->size = {0.95f, 0.95f};
    m->passesDrag = true;
    m->txtLevel = number;
    return b;
}

Built buildMap(World& world) {
    Built out;
    // The meadow tiles vertically, from below the first screen to above the last level at any
    // screen factor. It lies outside the fitted root: drawn at the size it was painted, a
    // full-screen picture copies pixel for pixel, the fast way to draw it.
    GameObject* meadow = gs::node(world, "Meadow", nullptr, {0, 0, 1});
    const float top = pathAt(kLevels - 1).y * 1.5f + kTileHeight;
    for (float y = -kTileHeight; y < top; y += kTileHeight) {
        gs::sprite(world, "", "bg/map", meadow, {0, y + kTileHeight * 0.5f, 0}, {}, 0);
    }
    out.root = gs::node(world, "MapRoot", nullptr, {0, 0, 0});
    for (int i = 0; i + 1 < kLevels; ++i) {
        for (int d = 1; d <= 3; ++d) {
            const Vec2 p = pathAt(static_cast<float>(i) + static_cast<float>(d) / 4.0f);
            gs::sprite(world, "", "map/path_dot", out.root, {p.x, p.y, 0.5f}, {0.16f, 0.16f}, 1);
        }
    }
    for (int n = 1; n <= kLevels; ++n) out.buttons.emplace_back(levelButton(world, out.root, n)->getComponent<Map>());
    out.marker = gs::sprite(world, "StartPoint", "map/marker", out.root, {0, kFirstY, -1.18f}, {}, 20)->gameObject();
    out.marker->addComponent<MovingQueue>();
    return out;
}

// The coin bar and home button along the top edge of the screen, wherever that edge is.
void buildBar(World& world, GameObject* hud, CreateButton& map, CameraMove& cam, float halfWidth, float top) {
    const float y = top - 0.55f;
    gs::roundButton(world, "btn_Home", hud, {-halfWidth + 0.55f, y, -0.1f}, "ui/button_round_blue", "icon/home", 0.85f)
        ->addListener([self = engine::Ref<CreateButton>(&map)] {
            if (CreateButton* c = self.get()) c->Home();
        });
    GameObject* coins = gs::sprite(world, "CoinBar", "map/coin_bar", hud, {halfWidth - 1.25f, y, -0.1f}, {2.1f, 0.62f}, 180)
                            ->gameObject();
    gs::sprite(world, "", "ui/coin", coins, {-0.78f, 0.01f, -0.01f}, {0.5f, 0.5f}, 181);
    auto* money = gs::label(world, "txt_MoneyLevel", "0", coins, {0.05f, 0.02f, -0.02f}, 0.32f);
    money->sortingOrder = 182;
    map.txt_MoneyLevel = money;
    GameObject* plus = gs::roundButton(world, "plusbutton", coins, {0.82f, 0, -0.03f}, "ui/button_round_green",
                                       "icon/plus", 0.5f)
                           ->gameObject();
    plus->getComponent<engine::Button>()->addListener([] {
        if (CartController* shop = CartController::cartController.get()) shop->ShowBuyCoin();
    });
    cam.plusbutton = plus;
}

void buildLevelPopup(World& world, GameObject* hud, CreateButton& map, float fit) {
    const gs::Popup p = gs::popup(world, "PopupLevel", "Popup", {0, 0.2f, -1.0f}, {4.6f, 5.6f}, nullptr);
    p.root->setParent(hud, false);
    p.root->localPosition = {0, 0.2f, -1.0f};
    p.panel->localScale = {fit, fit, 1};
    gs::ribbon(world, p.panel, {4.6f, 5.6f}, "");
    auto* title = gs::label(world, "txt_LevelPopup", texts::Get(Text::LevelNumber, 1), p.panel, {0, 2.8f, -0.07f}, 0.42f);
    title->sortingOrder = 205;
    map.txt_LevelPopup = title;
    engine::Ref<engine::SpriteRenderer>* stars[3] = {&map.star1, &map.star2, &map.star3};
    static constexpr Vec3 kStars[3] = {{-1.2f, 1.55f, -0.03f}, {0, 1.85f, -0.03f}, {1.2f, 1.55f, -0.03f}};
    for (int k = 0; k < 3; ++k) {
        const float size = k == 1 ? 1.15f : 0.95f;
        *stars[k] = gs::sprite(world, "star" + std::to_string(k + 1), "ui/star_empty", p.panel, kStars[k], {size, size}, 204);
    }
    map.Target = gs::sprite(world, "Target", "map/mission_top", p.panel, {0, 0.05f, -0.03f}, {}, 204);
    auto* mission = gs::label(world, "txt_Mission", "", p.panel, {0, -0.5f, -0.05f}, 0.34f);
    mission->sortingOrder = 206;
    map.txt_Mission = mission;
    gs::wideButton(world, "btn_PlayGame", p.panel, {0, -1.75f, -0.04f}, "ui/button_green", texts::Get(Text::Play), "icon/play", 2.6f)
        ->addListener([self = engine::Ref<CreateButton>(&map)] {
            if (CreateButton* c = self.get()) c->PlayGame();
        });
    gs::roundButton(world, "btn_ClosePopupLevel", p.panel, {2.05f, 2.55f, -0.08f}, "ui/button_round_red", "icon/close",
                    0.8f)
        ->addListener([self = engine::Ref<CreateButton>(&map)] {
            if (CreateButton* c = self.get()) c->ClosePopupLevel();
        });
    map.PopupLevel = p.root;
}

void buildLoadingPopup(World& world, GameObject* hud, CreateButton& map) {
    GameObject* root = gs::node(world, "LoadingPop", hud, {0, 0, -1.5f});
    root->tag = "Popup";
    gs::shade(world, root, 0.7f);
    gs::sprite(world, "", "map/loading", root, {0, 0.3f, -0.01f}, {}, 230);
    auto* text = gs::caption(world, texts::Get(Text::Loading), root, {0, -0.75f, -0.02f}, 0.42f, false);
    text->sortingOrder = 231;
    root->setActive(false);
    map.LoadingPop = root;
}

// The popups' shades are made for the reference width; wider screens get them wider.
void widenShade(GameObject* root, float halfWidth) {
    for (GameObject* c : root->children()) {
        if (c->name != "Shade") continue;
        c->localScale.setPart(&engine::Vec3::x, std::max(1.0f, (halfWidth * 2 + 0.4f) / 6.2f));
        if (auto* b = c->getComponent<engine::InputBlocker>()) b->size.x = 6.2f;
    }
}

}  // namespace

void BuildSelectLevelScene(World& world) {
    // What of the 6 x 10 reference field the screen shows: all of its height, and as much of
    // its width as the screen's shape allows (the desktop draws no more than the field).
    const auto& screen = world.service<engine::Camera>();
    const float halfWidth = std::min(screen.orthographicSize * screen.aspect(), 3.0f);
    const float top = std::min(screen.orthographicSize, 5.0f);
    // Popups keep to the reference width and shrink on narrower screens.
    const float fit = std::min(1.0f, halfWidth * 2.0f / 5.0f);

    // The map first: its Resolution has to publish the screen factor before the camera reads it.
    Built map = buildMap(world);
    map.root->addComponent<Resolution>();

    // Frame order matters here: the scroll view moves the camera in its update, and the bar and
    // popups follow the camera in theirs, so the scroll view comes first. The bar takes its
    // offset from the camera before the camera opens on the marker, so it comes before it.
    GameObject* scrollObject = gs::node(world, "ScrollMap", nullptr, {});
    auto* scroll = scrollObject->addComponent<engine::ScrollView>();
    GameObject* hud = gs::node(world, "Hud", nullptr, {0, 0, kHudZ});
    auto* follow = hud->addComponent<CameraFollow>();
    GameObject* cameraObject = gs::node(world, "Main Camera", nullptr, {0, 0, -10});
    auto* cam = cameraObject->addComponent<CameraMove>();
    follow->followTarget = cameraObject;
    const float topY = pathAt(kLevels - 1).y;
    cam->cameraHeight = topY - 2.5f;
    cam->hs = kViewWorld;
    cam->contHeight = (cam->cameraHeight + cam->hs) * kContentPerWorld;
    cam->contPosY = cam->contHeight * 0.5f;
    scroll->content.size = {6.0f * kContentPerWorld, cam->contHeight};
    scroll->content.position = {0, cam->contPosY};
    cam->container = scroll;

    // The shop is the game's one shop; here it rides with the camera too.
    gs::BuildShop(world);
    world.forEachObject([&](GameObject& o) {
        if (o.name == "ShopPanel" && !o.parent()) {
            o.setParent(hud, true);
            widenShade(&o, halfWidth);
        }
    });

    GameObject* runner = world.createObject("CreateButton");
    auto* create = runner->addComponent<CreateButton>();
    create->listMap = map.buttons;
    create->ButtonSprite = {"map/level_open", "map/level_starred", "map/level_open", "map/level_open", "map/level_locked"};
    create->StarOnPopup = {"ui/star", "ui/star", "ui/star"};
    create->StarOffPopup = {"ui/star_empty", "ui/star_empty", "ui/star_empty"};
    create->MissionText = {texts::Get(Text::MissionClearTop), texts::Get(Text::MissionDragon), texts::Get(Text::MissionRescue), texts::Get(Text::MissionTimer)};
    create->img_TextChallenge = {"map/mission_top", "map/mission_dragon", "map/mission_rescue", "map/mission_timer"};
    create->StartPoint = map.marker;

    buildBar(world, hud, *create, *cam, halfWidth, top);
    GameObject* colPop = gs::node(world, "ColPop", hud, {0, 0, -0.5f});
    colPop->addComponent<engine::InputBlocker>()->size = {halfWidth * 2 + 1, 11};
    create->ColPop = colPop;
    buildLevelPopup(world, hud, *create, fit);
    buildLoadingPopup(world, hud, *create);
    widenShade(create->PopupLevel.get(), halfWidth);
    widenShade(create->LoadingPop.get(), halfWidth);
}

}  // namespace content
