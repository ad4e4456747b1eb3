// The home screen: the title over the two play buttons, the row of round buttons (shop,
// music, sound, more apps), the small links under it, the shop with its coin popup, and the
// cross-promotion overlays (home_promo.cpp) and the loading picture above everything. Laid out like the game scene, for
// the 480 x 800 reference screen: x from -3 to 3, y from -5 to 5.

#include <functional>
#include <string>

#include "content/scenes/game_scene_parts.hpp"
#include "content/scenes/home_endless.hpp"
#include "content/scenes/home_promo.hpp"
#include "content/scenes/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/play/frame_fit.hpp"
#include "game/play/multi_resolution.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/ui/debug.hpp"
#include "game/ui/home_scene.hpp"
#include "game/state/texts.hpp"

using namespace game;

namespace content {
namespace {

using namespace game_scene;
using engine::GameObject;
using engine::Vec3;
using engine::World;

using HomeRef = engine::Ref<HomeScene>;
using MenuRef = engine::Ref<debug>;

std::function<void()> call(HomeScene& home, void (HomeScene::*op)()) {
    return [h = HomeRef(&home), op] {
        if (HomeScene* s = h.get()) (s->*op)();
    };
}

std::function<void()> call(debug& menu, void (debug::*op)()) {
    return [m = MenuRef(&menu), op] {
        if (debug* d = m.get()) (d->*op)();
    };
}

constexpr float kLinkY = -3.85f;

void playButtons(World& world, GameObject* canvas, debug& menu) {
    wideButton(world, "btn_ClassicMode", canvas, {0, 0.35f, -0.1f}, "ui/button_green", texts::Get(Text::Play), "icon/play", 3.4f)
        ->addListener(call(menu, &debug::ClassicMode));
    wideButton(world, "btn_EndlessMode", canvas, {0, -0.95f, -0.1f}, "ui/button_orange", texts::Get(Text::Endless), "icon/endless", 3.0f)
        ->addListener(call(menu, &debug::EndlessMode));
}

void roundButtons(World& world, GameObject* canvas, HomeScene& home) {
    constexpr float y = -2.55f, size = 0.95f;
    roundButton(world, "btn_Shop", canvas, {-1.8f, y, -0.1f}, "ui/button_round_orange", "icon/shop", size)
        ->addListener([] {
            if (CartController* shop = CartController::cartController.get()) shop->Shop();
        });
    home.MusicToggle = soundSwitch(world, "MusicToggle", canvas, {-0.6f, y, -0.1f}, "icon/music_on", "icon/music_off",
                                   call(home, &HomeScene::ToggleMusic), size);
    home.SoundToggle = soundSwitch(world, "SoundToggle", canvas, {0.6f, y, -0.1f}, "icon/sound_on", "icon/sound_off",
                                   call(home, &HomeScene::ToggleSound), size);
    roundButton(world, "btn_ShowMoreApp", canvas, {1.8f, y, -0.1f}, "ui/button_round_green", "icon/apps", size)
        ->addListener(withClick(call(home, &HomeScene::ShowMoreApp)));

    struct Link {
        const char* name;
        const char* icon;
        void (HomeScene::*op)();
    };
    constexpr Link links[] = {{"btn_showUser", "icon/user", &HomeScene::showUser},
                              {"btn_showPrivacy", "icon/privacy", &HomeScene::showPrivacy},
                              {"btn_OpenAds", "icon/star", &HomeScene::OpenAds}};
    float x = -0.9f;
    for (const Link& l : links) {
        roundButton(world, l.name, canvas, {x, kLinkY, -0.1f}, "ui/button_round_blue", l.icon, 0.72f)
            ->addListener(withClick(call(home, l.op)));
        x += 0.9f;
    }
}

// The balance, top left, kept on the store's count.
void coins(World& world, GameObject* canvas) {
    GameObject* bar = node(world, "Coins", canvas, {-1.75f, 4.45f, -0.1f});
    sprite(world, "Panel", "hud/score_panel", bar, {}, {1.9f, 0.56f}, 150);
    sprite(world, "Coin", "ui/coin", bar, {-0.72f, 0.01f, -0.01f}, {0.46f, 0.46f}, 151);
    auto* amount = label(world, "HomeMoney", "0", bar, {0.12f, 0.0f, -0.02f}, 0.32f);
    amount->sortingOrder = 152;
    bar->addComponent<IAPController>()->money = amount;
}

GameObject* loadingPicture(World& world) {
    GameObject* root = node(world, "Loading", nullptr, {0, 0, -8});
    root->tag = "Panel";
    shade(world, root, 0.7f);
    sprite(world, "Spinner", "bubble/color3", root, {0, 0.4f, -0.02f}, {0.9f, 0.9f}, 260);
    auto* text = caption(world, texts::Get(Text::Loading), root, {0, -0.45f, -0.02f}, 0.4f, false);
    text->sortingOrder = 261;
    root->setActive(false);
    return root;
}

}  // namespace

void BuildHomeScene(World& world) {
    GameObject* cameraObject = world.createObject("Main Camera");
    auto* home = cameraObject->addComponent<HomeScene>();
    auto* menu = world.createObject("debug")->addComponent<debug>();
    menu->home = home;

    // The picture reaches the screen's sides; the menu keeps its shape and shrinks to fit a
    // narrow screen.
    sprite(world, "Background", "bg/home", nullptr, {0, 0, 10}, {6.0f, 10.0f}, -100)
        ->gameObject()
        ->addComponent<MultiResolution>();
    GameObject* canvas = node(world, "Canvas", nullptr, {0, 0, -1});
    canvas->addComponent<engine::CanvasGroup>();
    FitFrame(*canvas, 0, false);
    home->canvas = canvas;
    sprite(world, "Logo", "ui/logo", canvas, {0, 2.75f, 0}, {5.4f, 2.28f}, 150);

    coins(world, canvas);
    playButtons(world, canvas, *menu);
    BuildEndlessBest(world, canvas, {0, -1.62f, -0.1f});
    roundButtons(world, canvas, *home);
    BuildShop(world);

    // The promotion's button, when there is one, closes the row of small links on the right.
    BuildPromoOverlays(world, *home, canvas, 1.8f, kLinkY);
    menu->Loading = loadingPicture(world);
}

}  // namespace content
