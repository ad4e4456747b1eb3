/*
 * Runs the booster shop, the coin popup opened from it, and the coin counters. Purchases and video
 * rewards change the balance in StoreManager at once, while routines only animate the number on
 * screen, so stopping one loses no coins. Closing a window plays its clip first and deactivates it
 * in a routine after a wait; what follows then depends on the active scene. IAPController shows
 * the balance separately, by listening to the store.
 */
#include "game/shop/cart_controller.hpp"
#include "game/state/number_text.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/clip_player.hpp"
#include "engine/core/object_switches.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/prefs.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/ads/network.hpp"
#include "game/levels/shop_links.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/store_manager.hpp"
#include "game/ui/game_scene_controller.hpp"

namespace game {

using engine::Routine;

namespace {

// Positions in the scene list; every other position is the home scene.
constexpr int kMapScene = 2;
constexpr int kGameScene = 3;

enum class ShopScene { Home, Map, Game };

ShopScene SceneOf(engine::World& world) {
    switch (world.scenes().activeSceneIndex()) {
        case kMapScene: return ShopScene::Map;
        case kGameScene: return ShopScene::Game;
        default: return ShopScene::Home;
    }
}

void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// Does nothing for a null object or one without a clip player, so callers can pass optional scene
// objects unchecked.
void PlayClip(engine::GameObject* object, std::string_view clip) {
    if (!object) return;
    if (auto* clips = object->getComponent<engine::ClipPlayer>()) clips->play(clip);
}

engine::GameObject* ShopWindow(const engine::ObjectRef& panel) { return panel ? panel->child(0) : nullptr; }

// Ties a booster's counter, saved key, label and price together through member pointers, so
// BuyItem needs no branch for each kind.
struct BoosterItem {
    int CartController::*count;
    const char* key;
    engine::Ref<engine::TextLabel> CartController::*label;
    int cost;
};

// By the number the buy buttons pass.
constexpr BoosterItem kItems[] = {
    {&CartController::_numRain, SavedKeys::NumberRainbow, &CartController::num_rain, CartController::RAIN_COST},
    {&CartController::_numColumn, SavedKeys::NumberColumn, &CartController::num_col, CartController::COLUMN_COST},
    {&CartController::_numHammer, SavedKeys::NumberHammer, &CartController::num_hammer, CartController::HAMMER_COST},
    {&CartController::_numFire, SavedKeys::NumberFire, &CartController::num_fire, CartController::BOOM_COST},
    {&CartController::_numRow, SavedKeys::NumberRow, &CartController::num_row, CartController::ROW_COST},
};
// An index into `kItems`: reordering the table means changing this too.
constexpr int kColumnItem = 1;

// The booster bar shows the stock during play, so a purchase there must reach it at once.
void RefreshBoosterBar() {
    if (SupportBubbleController* bar = SupportBubbleController::supportButton.get()) {
        bar->NumberRainbow = engine::Prefs::getInt(SavedKeys::NumberRainbow, 0);
        bar->NumberColumn = engine::Prefs::getInt(SavedKeys::NumberColumn, 0);
        bar->NumberRow = engine::Prefs::getInt(SavedKeys::NumberRow, 0);
        bar->NumberHammer = engine::Prefs::getInt(SavedKeys::NumberHammer, 0);
        bar->NumberFire = engine::Prefs::getInt(SavedKeys::NumberFire, 0);
    }
    if (GameplayController* gc = GameplayController::Instance.get()) gc->NumberOfPower();
}

}  // namespace

void CartController::awake() {
    cartController = this;
    current = this;
}

void CartController::start() { ReadStock(); }

void CartController::onDestroy() {
    // A newer controller may have registered itself before this one is destroyed. Each static is
    // cleared only if it still points here, and the shared links are left to the newer one.
    if (current.get() == this) current = nullptr;
    if (cartController.get() != this) return;
    cartController = nullptr;
    // What the scene handed over goes with it.
    ShopLinks::plusButton = nullptr;
    ShopLinks::mapColPop = nullptr;
    ShopLinks::mapMoneyLevel = nullptr;
}

void CartController::ReadStock() {
    _numRain = engine::Prefs::getInt(SavedKeys::NumberRainbow, 0);
    _numColumn = engine::Prefs::getInt(SavedKeys::NumberColumn, 0);
    _numRow = engine::Prefs::getInt(SavedKeys::NumberRow, 0);
    _numHammer = engine::Prefs::getInt(SavedKeys::NumberHammer, 0);
    _numFire = engine::Prefs::getInt(SavedKeys::NumberFire, 0);
    _money = StoreManager::Balance();
}

// With both windows active, one press closes the shop and leaves the coin popup for the next.
void CartController::BackKey() {
    if (ShopShop && ShopShop->activeSelf()) {
        CloseShop();
    } else if (IAPPop && IAPPop->activeSelf()) {
        ClosePopupIAP();
    }
}

void CartController::Shop() {
    AudioController::PlaySFX("Click");
    // A count from an earlier visit would overwrite the balance shown now.
    stopRoutine(minusCoin_);
    setActive(ShopPanel.get(), true);
    setActive(ShopWindow(ShopPanel), true);
    PlayClip(ShopWindow(ShopPanel), "PopupIn");
    if (SceneOf(world()) == ShopScene::Map) setActive(ShopLinks::mapColPop.get(), true);
    // Must come before the labels are written, since they show these fields and the saved stock
    // may have changed since `start`.
    ReadStock();
    SetText(money_txt, GroupedNumber(_money));
    SetText(num_rain, std::to_string(_numRain));
    SetText(num_col, std::to_string(_numColumn));
    SetText(num_hammer, std::to_string(_numHammer));
    SetText(num_fire, std::to_string(_numFire));
    SetText(num_row, std::to_string(_numRow));
}

bool CartController::isNotEnoughMoney(int cost) const { return StoreManager::Balance() < cost; }

// `num` indexes `kItems`; a value out of range buys nothing. With 100 coins and a price of 30, the
// balance drops to 70 immediately while the label counts down from 100.
void CartController::BuyItem(int num) {
    AudioController::PlaySFX("Click");
    if (num < 0 || num >= static_cast<int>(std::size(kItems))) return;
    const BoosterItem& item = kItems[num];
    if (isNotEnoughMoney(item.cost)) {
        if (num == kColumnItem) PlayClip(ShopWindow(ShopPanel), "PopupOut");
    } else {
        int& count = this->*item.count;
        // Adds to the count held in the field, not a fresh read, so the field must match the saved
        // stock; ReadStock sees to that whenever the shop opens.
        count += 1;
        engine::Prefs::setInt(item.key, count);
        SetText(this->*item.label, std::to_string(count));
        const int b = StoreManager::Balance();
        StoreManager::SetBalance(b - item.cost);
        _money = b - item.cost;
        // A quick second purchase replaces the running countdown. The new one starts from the true
        // balance, so two routines don't write different numbers to the label.
        stopRoutine(minusCoin_);
        minusCoin_ = startRoutine(IEMinusCoin(item.cost, b));
    }
    if (SceneOf(world()) == ShopScene::Game) RefreshBoosterBar();
}

void CartController::CloseShop() {
    AudioController::PlaySFX("Click");
    // The count belongs to the open window: no coin sounds from a closed shop.
    stopRoutine(minusCoin_);
    PlayClip(ShopWindow(ShopPanel), "PopupOut");
    startRoutine(waitCloseShop());
}

void CartController::ShowBuyCoin() {
    AudioController::PlaySFX("Click");
    PlayClip(ShopShop.get(), "PopupOut");
    // The swap of windows happens in the routine, after a wait that lets the closing clip play.
    startRoutine(ShowIAPPopup());
}

void CartController::ClosePopupIAP() {
    AudioController::PlaySFX("Click");
    SetText(money_txt, std::to_string(StoreManager::Balance()));
    PlayClip(IAPPop.get(), "PopupOut");
    startRoutine(waitCloseIAP());
}

void CartController::WatchVideo() {
    AndroidAgent* agent = AndroidAgent::instance.get();
    if (!agent) return;
    // The shop may be gone by the time the platform reports the reward.
    const engine::Ref<CartController> self(this);
    agent->showRewardedVideo(
        [self] {
            if (self) self->AddCoin();
        },
        nullptr);
}

// Credits the reward first and then counts it up on screen. If an earlier count is cut short, the
// new one starts from a balance that already holds the earlier reward.
void CartController::AddCoin() {
    const int b = StoreManager::Balance();
    StoreManager::SetBalance(b + VIDEO_REWARD);
    _money = b + VIDEO_REWARD;
    stopRoutine(incCoins_);
    incCoins_ = startRoutine(IEIncCoins(VIDEO_REWARD, b));
}

void CartController::SetPlusCoin(bool b) { setActive(ShopLinks::plusButton.get(), b); }

// The `game::` qualifier picks the free function; without it the call would find this member and
// recurse without end.
bool CartController::IsInternetConnection() { return game::IsInternetConnection(); }

void CartController::ShowInAppPopup() {}

Routine CartController::ShowIAPPopup() {
    co_await engine::WaitSeconds{GameManager::timeShowOffPopup};
    setActive(IAPPop.get(), true);
    PlayClip(IAPPop.get(), "PopupIn");
    // Hides the shop's window but not its panel; waitCloseIAP decides whether the window comes
    // back.
    setActive(ShopWindow(ShopPanel), false);
}

Routine CartController::waitCloseShop() {
    co_await engine::WaitSeconds{GameManager::timeShowOffPopup};
    setActive(ShopWindow(ShopPanel), false);
    setActive(ShopPanel.get(), false);
    switch (SceneOf(world())) {
        case ShopScene::Game:
            // Play is unpaused only if the shop was what paused it, as `isShoping` tells;
            // otherwise the pause is left as it is.
            if (GameplayController* gc = GameplayController::Instance.get(); gc && gc->isShoping) {
                gc->isShoping = false;
                gc->GamePaused = false;
            }
            break;
        case ShopScene::Map: setActive(ShopLinks::mapColPop.get(), false); break;
        case ShopScene::Home: break;
    }
}

// Leads the player back to wherever the coin popup was needed: in a game to the play-on popup, the
// ending or the shop, on the map to the map itself, and at home to the shop window.
Routine CartController::waitCloseIAP() {
    co_await engine::WaitSeconds{GameManager::timeShowOffPopup};
    setActive(IAPPop.get(), false);
    switch (SceneOf(world())) {
        case ShopScene::Game: {
            GameSceneController* scene = GameSceneController::instance.get();
            GameplayController* gc = GameplayController::Instance.get();
            SupportBubbleController* bar = SupportBubbleController::supportButton.get();
            if (bar && bar->indexItem == 4) {
                setActive(ShopPanel.get(), false);
                if (scene) {
                    setActive(scene->PlayOnPopup.get(), true);
                    PlayClip(scene->PlayOnPopup ? scene->PlayOnPopup->child(0) : nullptr, "PopupIn");
                    SetText(scene->txt_MoneyPlayOn, std::to_string(StoreManager::Balance()));
                }
                // Reset so that the next closing is not sent to the play-on popup again.
                bar->indexItem = 0;
            } else if (gc && gc->GameEnded) {
                if (scene) scene->startRoutine(scene->WaitClosePlayOn(true));
            } else if (gc && gc->isShoping) {
                setActive(ShopShop.get(), true);
                PlayClip(ShopShop.get(), "PopupIn");
            }
            break;
        }
        case ShopScene::Map:
            SetText(ShopLinks::mapMoneyLevel, std::to_string(StoreManager::Balance()));
            setActive(ShopPanel.get(), false);
            setActive(ShopLinks::mapColPop.get(), false);
            break;
        case ShopScene::Home:
            // ShowIAPPopup had hidden this window, so it has to be activated before its clip can
            // be seen.
            setActive(ShopWindow(ShopPanel), true);
            PlayClip(ShopWindow(ShopPanel), "PopupIn");
            break;
    }
}

// Counts down 5 coins every 0.05 seconds, clamped at the target: 12 coins off 100 shows 95, 90,
// 88. A price of zero skips the loop.
Routine CartController::IEMinusCoin(int coins, int start) {
    const int target = start - coins;
    int shown = start;
    while (target < shown) {
        shown = std::max(shown - 5, target);
        SetText(money_txt, GroupedNumber(shown));
        AudioController::PlaySFX("CoinSound");
        co_await engine::WaitSeconds{0.05f};
    }
    co_await engine::NextFrame{};
}

Routine CartController::IEIncCoins(int coins, int start) {
    // A tenth of the amount per tick: 50 coins rise by 5 in ten ticks, while 25 rise by 2 and take
    // thirteen, the last one clamped. Below 10 the division would give 0 and the loop would not
    // end, hence the step of 1.
    const int step = (coins >= 10 || coins <= -10) ? coins / 10 : 1;
    const int target = start + coins;
    int shown = start;
    while (shown < target) {
        shown = std::min(shown + step, target);
        // Looked up on every tick, so the count follows the scene that is active now; at home it
        // runs without a label.
        switch (SceneOf(world())) {
            case ShopScene::Map: SetText(ShopLinks::mapMoneyLevel, GroupedNumber(shown)); break;
            case ShopScene::Game:
                if (GameSceneController* scene = GameSceneController::instance.get()) SetText(scene->textcoin, GroupedNumber(shown));
                break;
            case ShopScene::Home: break;
        }
        co_await engine::WaitSeconds{0.05f};
    }
}

void IAPController::onEnable() {
    StoreManager::Listen(this);
    // Called by hand so the label gets the present balance without waiting for the next change.
    balanceChanged(StoreManager::Balance());
    ShowVideoOffer();
}

// Pairs with Listen in onEnable, so a disabled controller is taken off the store's listeners.
void IAPController::onDisable() { StoreManager::Unlisten(this); }

// Only notes the value: several changes before one update end in a single label write with the
// latest balance.
void IAPController::balanceChanged(int coins) {
    coins_ = coins;
    changed_ = true;
}

// The label changes in the frame's update, as it did when it was read every frame.
void IAPController::update() {
    ShowVideoOffer();
    if (!std::exchange(changed_, false)) return;
    SetText(money, std::to_string(coins_));
}

// Run each frame because `isVideoReady` can change without notice; the two objects are switched
// oppositely, so one replaces the other.
void IAPController::ShowVideoOffer() {
    setActive(videoOffer.get(), AdManager::isVideoReady);
    setActive(noVideo.get(), !AdManager::isVideoReady);
}

}  // namespace game
