// The coin store and the shop of the game scene: the booster window with the five purchases
// and the coin popup with the rewarded video, both under the shop's root panel. The shop's own
// operations play "Click"; only the video button adds it.

#include <iterator>
#include <string>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/play/frame_fit.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/state/number_text.hpp"
#include "game/state/store_manager.hpp"
#include "game/state/texts.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr Vec3 kShopAt{0, 0.2f, -4};
constexpr int kOrder = 203;

using CartRef = engine::Ref<CartController>;

// A window under the shop panel: it plays its clips on itself, as the shop asks it to.
GameObject* window(World& world, const char* name, GameObject* panel, Vec2 size, const char* title) {
    GameObject* w = sprite(world, name, "ui/popup", panel, {}, size, 200)->gameObject();
    w->tag = "Panel";
    auto* clips = w->addComponent<engine::ClipPlayer>();
    clips->addClip(content::clips::PopupIn());
    clips->addClip(content::clips::PopupOut());
    ribbon(world, w, size, title);
    return w;
}

struct Item {
    const char* icon;
    Text title;
    Text text;
    const char* countName;
    engine::Ref<engine::TextLabel> CartController::*count;
    int cost;
};

// By the number BuyItem takes.
const Item kItems[] = {
    {"booster/rainbow", Text::Rainbow, Text::RainbowInfo, "num_rain", &CartController::num_rain, CartController::RAIN_COST},
    {"booster/column", Text::Column, Text::ColumnInfo, "num_col", &CartController::num_col, CartController::COLUMN_COST},
    {"booster/hammer", Text::Hammer, Text::HammerInfo, "num_hammer", &CartController::num_hammer, CartController::HAMMER_COST},
    {"booster/fire", Text::Fire, Text::FireInfo, "num_fire", &CartController::num_fire, CartController::BOOM_COST},
    {"booster/row", Text::Lightning, Text::LightningInfo, "num_row", &CartController::num_row, CartController::ROW_COST},
};

void boosterWindow(World& world, CartController& cart, GameObject* panel) {
    constexpr Vec2 size{5.0f, 7.0f};
    GameObject* w = window(world, "ShopShop", panel, size, texts::Get(Text::Shop).c_str());
    roundButton(world, "btn_CloseShop", w, {2.15f, 3.25f, -0.07f}, "ui/button_round_red", "icon/close", 0.7f)
        ->addListener([c = CartRef(&cart)] {
            if (c) c->CloseShop();
        });

    sprite(world, "ShopCoin", "ui/coin", w, {-0.55f, 2.5f, -0.02f}, {0.42f, 0.42f}, kOrder);
    auto* money = label(world, "money_txt", "0", w, {-0.25f, 2.5f, -0.02f}, 0.34f);
    money->align = engine::TextAlign::Left;
    cart.money_txt = money;
    roundButton(world, "btn_ShowBuyCoin", w, {1.15f, 2.5f, -0.02f}, "ui/button_round_green", "icon/plus", 0.55f)
        ->addListener([c = CartRef(&cart)] {
            if (c) c->ShowBuyCoin();
        });

    for (int i = 0; i < static_cast<int>(std::size(kItems)); ++i) {
        const Item& item = kItems[i];
        const float y = 1.55f - 0.9f * static_cast<float>(i);
        GameObject* row = node(world, std::string("Item") + std::to_string(i), w, {0, y, -0.02f});
        sprite(world, "Slot", "ui/booster_slot", row, {-1.7f, 0, 0}, {0.74f, 0.74f}, kOrder);
        sprite(world, "Icon", item.icon, row, {-1.7f, 0, -0.01f}, {0.54f, 0.54f}, kOrder + 1);
        auto* count = label(world, item.countName, "0", row, {-1.45f, -0.24f, -0.02f}, 0.22f);
        count->sortingOrder = kOrder + 4;
        cart.*item.count = count;
        caption(world, texts::Get(item.title), row, {-1.17f, 0.13f, -0.01f}, 0.26f)->align = engine::TextAlign::Left;
        caption(world, texts::Get(item.text), row, {-1.17f, -0.17f, -0.01f}, 0.16f)->align = engine::TextAlign::Left;
        wideButton(world, ("btn_BuyItem" + std::to_string(i)).c_str(), row, {1.4f, 0, -0.01f}, "ui/button_green",
                   std::to_string(item.cost), "ui/coin", 1.35f)
            ->addListener([c = CartRef(&cart), i] {
                if (c) c->BuyItem(i);
            });
    }
    // Shown by the shop when it opens; the coin popup can open without it.
    w->setActive(false);
    cart.ShopShop = w;
}

void coinPopup(World& world, CartController& cart, GameObject* panel) {
    GameObject* w = window(world, "IAPPop", panel, {4.4f, 4.6f}, texts::Get(Text::MoreCoins).c_str());
    roundButton(world, "btn_ClosePopupIAP", w, {1.85f, 2.05f, -0.07f}, "ui/button_round_red", "icon/close", 0.7f)
        ->addListener([c = CartRef(&cart)] {
            if (c) c->ClosePopupIAP();
        });
    sprite(world, "IAPCoin", "ui/coin", w, {-0.55f, 1.05f, -0.02f}, {0.7f, 0.7f}, kOrder);
    auto* balance = label(world, "money", "0", w, {-0.1f, 1.05f, -0.02f}, 0.5f);
    balance->align = engine::TextAlign::Left;
    auto* iap = w->addComponent<IAPController>();
    iap->money = balance;
    // The offer's words go with its button: both show only while a video is ready.
    GameObject* offer = node(world, "VideoOffer", w);
    caption(world, texts::Get(Text::WatchAVideo), offer, {0, 0.1f, -0.02f}, 0.26f);
    caption(world, texts::Get(Text::EarnCoins, CartController::VIDEO_REWARD), offer, {0, -0.25f, -0.02f}, 0.26f);
    wideButton(world, "btn_WatchVideo", offer, {0, -1.2f, -0.02f}, "ui/button_green",
               PlusNumber(CartController::VIDEO_REWARD), "icon/video", 2.2f)
        ->addListener(withClick([c = CartRef(&cart)] {
            if (c) c->WatchVideo();
        }));
    iap->videoOffer = offer;
    GameObject* none = node(world, "NoVideo", w);
    caption(world, texts::Get(Text::NoVideo), none, {0, -0.1f, -0.02f}, 0.24f);
    caption(world, texts::Get(Text::WinToEarn), none, {0, -0.55f, -0.02f}, 0.24f);
    iap->noVideo = none;
    w->setActive(false);
    cart.IAPPop = w;
}

}  // namespace

void BuildShop(World& world) {
    // Both live for the whole run; the first scene that needs them brings them.
    if (!StoreManager::_instance) world.createObject("StoreManager")->addComponent<StoreManager>();
    if (!AndroidAgent::instance) world.createObject("AndroidAgent")->addComponent<AndroidAgent>();
    // Every scene with ads brings its ad manager; one that finds the first still there goes.
    world.createObject("AdManager")->addComponent<AdManager>();

    auto* cart = world.createObject("CartController")->addComponent<CartController>();
    GameObject* panel = node(world, "ShopPanel", nullptr, kShopAt);
    panel->tag = "Panel";
    FitFrame(*panel, kShopAt.y, false);
    // The booster window is the panel's first child: the shop opens and closes it as such.
    boosterWindow(world, *cart, panel);
    shade(world, panel, 0.6f);
    coinPopup(world, *cart, panel);
    panel->setActive(false);
    cart->ShopPanel = panel;
}

void OpenShopFromPlay() {
    CartController* shop = CartController::cartController.get();
    if (!shop) return;
    if (GameplayController* gc = GameplayController::Instance.get()) {
        // Over the win or lose popup the game is over: there is nothing to pause.
        if (gc->GameEnded) return;
        gc->isShoping = true;
        gc->GamePaused = true;
    }
    shop->Shop();
}

}  // namespace content::game_scene
