// The HUD: the top bar with the score, the star bar and the goal counter; the power meter and
// the shot counter beside the launcher; the booster bar along the bottom edge.

#include <string>
#include <vector>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/widgets.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/score_meter.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/number_text.hpp"
#include "game/state/store_manager.hpp"
#include "game/ui/disable_animation.hpp"
#include "game/ui/game_scene_controller.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr float kHudZ = -1.0f;
constexpr float kBarY = -4.55f;

// The top bar's coins follow the balance, heard as it changes. While the shop is open a reward
// is counted up on this label by the shop itself, so only spending is shown there at once.
class CoinLabel : public engine::ComponentOf<CoinLabel>, public StoreManager::BalanceListener {
public:
    engine::Ref<engine::TextLabel> text;

    void onEnable() override {
        StoreManager::Listen(this);
        heard_ = balance();
    }
    void onDisable() override { StoreManager::Unlisten(this); }
    void balanceChanged(int coins) override { heard_ = coins; }
    void start() override { seen_ = heard_; }
    void update() override {
        if (heard_ == seen_) return;
        if ((heard_ < seen_ || !shopOpen()) && text) text->text = GroupedNumber(heard_);
        seen_ = heard_;
    }

private:
    static int balance() { return engine::Prefs::getInt(StoreManager::KEY_GOLD, 0); }
    static bool shopOpen() {
        const CartController* shop = CartController::cartController.get();
        return shop && shop->ShopPanel && shop->ShopPanel->activeInHierarchy();
    }
    int seen_ = 0;
    int heard_ = 0;
};

void topBar(World& world, GameplayController& gc, GameSceneController& scene, GameObject* top) {
    // The bar ends at y = 4: the field's top row hangs at 3.76 at the highest.
    sprite(world, "TopBar", "hud/top_bar", top, {0, 4.5f, -0.5f}, {6.0f, 1.0f}, 90);

    sprite(world, "ScorePanel", "hud/score_panel", top, {-1.75f, 4.7f, -0.6f}, {1.7f, 0.51f}, 91);
    gc.txtCurScore = label(world, "txtCurScore", "0", top, {-1.75f, 4.7f, kHudZ}, 0.32f);

    // The star bar. The fill grows from the track's left end (the picture's pivot) and meets
    // the right end at the score target; the meter places its stars along it.
    constexpr engine::Vec2 kTrack{2.47f, 0.19f};
    GameObject* stars = node(world, "StarPosition", top, {-1.55f, 4.22f, -0.6f});
    sprite(world, "StarFrame", "hud/star_bar_frame", stars, {}, {2.6f, 0.3f}, 91);
    auto* fill = image(world, "StarFill", "hud/star_bar_fill", stars, {-kTrack.x / 2, 0, -0.01f}, kTrack);
    fill->fillAmount = 0;
    fill->sortingOrder = 92;
    gc.StarFill = fill;
    auto* meter = stars->addComponent<ScoreMeter>();
    meter->fill = fill;
    // Where the stars stand on every level until the game's own targets place them.
    const float marks[3] = {0.2f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float x = kTrack.x * (marks[i] - 0.5f);
        GameObject* mark = sprite(world, "StarMark" + std::to_string(i + 1), "hud/star_mark", stars,
                                  {x, 0.02f, -0.02f}, {0.34f, 0.34f}, 93)
                               ->gameObject();
        GameObject* lit = sprite(world, "Lit", "hud/star_mark_lit", mark, {0, 0, -0.01f}, {0.34f, 0.34f}, 94)->gameObject();
        lit->addComponent<engine::ClipPlayer>()->addClip(content::clips::StarLit());
        lit->setActive(false);
        meter->marks.push_back(mark);
    }
    gc.StarPosition = stars;

    // The goal counter: picture and progress. House frames it in the goal modes.
    constexpr Vec3 goal{1.05f, 4.5f, -0.7f};
    auto* house = sprite(world, "House", "ui/booster_slot", top, {goal.x, goal.y, -0.6f}, {0.74f, 0.74f}, 91);
    house->gameObject()->setActive(false);
    gc.House = house->gameObject();
    gc.imgCondition = image(world, "imgCondition", "goal/top", top, goal, {0.56f, 0.56f});
    gc.txtCondition = label(world, "txtCondition", "", top, {1.95f, 4.45f, kHudZ}, 0.34f);
    auto* starsShow = sprite(world, "StarsShow", "hud/star_mark_lit", top, {goal.x + 0.3f, goal.y + 0.3f, -0.8f},
                             {0.3f, 0.3f}, 95);
    starsShow->gameObject()->setActive(false);
    gc.StarsShow = starsShow->gameObject();
    // Goal pictures (clear-top, rescue, dragon, timer), the multiplier badges of the corner
    // (4 to 6) and of the centre (7 to 9), and the double-score badge (10).
    gc.arrImgCondition = {"goal/top", "goal/rescue", "goal/dragon", "goal/timer", "bubble/x2", "bubble/x4",
                          "bubble/x8", "bubble/x2", "bubble/x4", "bubble/x8", "hud/double_score"};

    // The endless mode's multiplier badge takes the goal counter's place.
    auto* bonus = image(world, "imgScore", "bubble/x2", top, goal, {0.6f, 0.6f});
    bonus->gameObject()->setActive(false);
    gc.imgScore = bonus;

    // Coins, and the button for more of them, which opens the shop.
    sprite(world, "CoinIcon", "ui/coin", top, {1.75f, 4.82f, -0.7f}, {0.28f, 0.28f}, 95);
    auto* coins = label(world, "textcoin", GroupedNumber(engine::Prefs::getInt(StoreManager::KEY_GOLD, 0)), top,
                        {2.2f, 4.82f, kHudZ}, 0.24f);
    coins->gameObject()->addComponent<CoinLabel>()->text = coins;
    scene.textcoin = coins;
    GameObject* plus = sprite(world, "plusbutton", "icon/plus", top, {2.7f, 4.82f, -0.7f}, {0.3f, 0.3f}, 95)
                           ->gameObject();
    auto* more = plus->addComponent<engine::Button>();
    more->size = {0.5f, 0.5f};
    more->addListener(OpenShopFromPlay);
    scene.plusbutton = plus;
}

void centreBadge(World& world, GameplayController& gc) {
    auto* centre = sprite(world, "imgScoreCenter", "hud/double_score", nullptr, {0, 0.6f, -1.5f}, {1.6f, 0.9f}, 120);
    auto* pop = centre->gameObject()->addComponent<engine::ClipPlayer>();
    pop->addClip(content::clips::BonusCenter());
    pop->defaultClip = "BonusCenter";
    pop->playOnAwake = true;
    centre->gameObject()->addComponent<DisableAnimation>();
    centre->gameObject()->setActive(false);
    gc.imgScoreCenter = centre;
}

void launcherSide(World& world, GameplayController& gc, GameSceneController& scene, GameObject* bottom) {
    // Power meter, left of the character, filling upwards.
    GameObject* meter = node(world, "PowerMeter", bottom, {-2.62f, -2.78f, -0.4f});
    meter->localScale = {0.7f, 0.7f, 1};
    sprite(world, "PowerFrame", "hud/power_frame", meter, {}, {}, 60);
    auto* power = image(world, "imaSkillOn", "hud/power_fill", meter, {0, 0, -0.01f}, {0.28f, 1.56f});
    power->fillMethod = engine::FillMethod::Vertical;
    power->fillAmount = 0;
    power->sortingOrder = 61;
    gc.imaSkillOn = power;

    // Shots left, right of the launcher; shown when play starts.
    auto* circle = sprite(world, "Spr_Bubble", "hud/shots_circle", bottom, {0.95f, -2.95f, 0.3f}, {0.8f, 0.8f}, 60);
    scene.Spr_Bubble = circle->gameObject();
    auto* shots = node(world, "txtBubble", bottom, {0.95f, -2.97f, 0.2f})->addComponent<engine::TextMesh>();
    shots->characterSize = 0.36f;
    shots->sortingOrder = 61;
    shots->gameObject()->setActive(false);
    gc.txtBubble = shots;
}

// A booster button: its slot, icon, stock count and the plus badge shown when it is empty.
engine::Button* barButton(World& world, GameObject* button, const char* icon, const char* countName,
                          engine::Ref<engine::TextLabel>& count, const char* plusName, engine::ObjectRef& plus) {
    sprite(world, "Slot", "ui/booster_slot", button, {0, 0, 0.05f}, {0.8f, 0.8f}, 105);
    if (icon) sprite(world, "Icon", icon, button, {}, {0.6f, 0.6f}, 106);
    count = label(world, countName, "0", button, {0.27f, -0.27f, -0.1f}, 0.22f);
    plus = sprite(world, plusName, "icon/plus", button, {0.27f, -0.27f, -0.1f}, {0.26f, 0.26f}, 107)->gameObject();
    plus->setActive(false);
    auto* b = button->addComponent<engine::Button>();
    b->size = {0.8f, 0.8f};
    return b;
}

// The bar hands a booster choice to play; "Click" first, as every button does.
void choose(engine::Button* button, SupportBubbleController& bar, int power) {
    button->addListener(withClick([b = engine::Ref<SupportBubbleController>(&bar), power] {
        if (SupportBubbleController* s = b.get()) s->ChoosePower(power);
    }));
}

void boosterBar(World& world, GameplayController& gc, SupportBubbleController& bar, GameSceneController& scene,
                GameObject* bottom) {
    GameObject* pause = node(world, "btn_Pause", bottom, {-2.5f, kBarY, -0.5f});
    sprite(world, "Icon", "icon/pause", pause, {}, {0.5f, 0.5f}, 106);
    sprite(world, "Slot", "ui/button_round_blue", pause, {0, 0, 0.05f}, {0.7f, 0.7f}, 105);
    bar.btn_Pause = pause->addComponent<engine::Button>();
    bar.btn_Pause->size = {0.7f, 0.7f};
    bar.btn_Pause->addListener([s = engine::Ref<GameSceneController>(&scene)] {
        if (s) s->Pause();
    });

    auto button = [&world, bottom](const char* name, float x) { return node(world, name, bottom, {x, kBarY, -0.5f}); };
    bar.btn_Rainbow = barButton(world, button("btn_Rainbow", -1.5f), "booster/rainbow", "text1", bar.text1, "plus1", bar.plus1);
    bar.btn_Column = barButton(world, button("btn_Column", -0.5f), "booster/column", "text2", bar.text2, "plus2", bar.plus2);
    bar.btn_Row = barButton(world, button("btn_Row", 0.5f), "booster/row", "textRow", bar.textRow, "plusRow", bar.plusRow);
    // The hammer button is the hammer's touch area (made with the other touch areas): play
    // picks the hammer up from there, so the button itself calls nothing.
    bar.btn_Hammer = barButton(world, gc.pencilCol->gameObject(), nullptr, "text3", bar.text3, "plus3", bar.plus3);
    bar.btn_Fire = barButton(world, button("btn_Fire", 2.5f), "booster/fire", "text4", bar.text4, "plus4", bar.plus4);
    choose(bar.btn_Rainbow.get(), bar, 0);
    choose(bar.btn_Column.get(), bar, 6);
    choose(bar.btn_Row.get(), bar, 4);
    choose(bar.btn_Fire.get(), bar, 3);

    // Behind everything else: a tap anywhere during the opening cuts it short.
    GameObject* skip = node(world, "btn_RunFast", nullptr, {0, 0, 9});
    auto* fast = skip->addComponent<engine::Button>();
    fast->size = {6.2f, 10.2f};
    fast->sortingOrder = -1000;
    fast->addListener([b = engine::Ref<SupportBubbleController>(&bar)] {
        if (b) b->RunFast();
    });
}

}  // namespace

void BuildHud(World& world, GameplayController& gc, SupportBubbleController& bar, GameSceneController& scene,
              const Frames& frames) {
    topBar(world, gc, scene, frames.top);
    centreBadge(world, gc);
    launcherSide(world, gc, scene, frames.bottom);
    boosterBar(world, gc, bar, scene, frames.bottom);
}

}  // namespace content::game_scene
