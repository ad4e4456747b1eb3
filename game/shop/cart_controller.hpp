#pragma once
// The shop of the open scene: the booster window with its five purchases, the coin popup with
// the rewarded video, and the labels that count coins down after a purchase and up after a
// reward. It sits in the level map, the game scene and the home scene, and behaves by which
// of them is open (told apart by the scene's position in the scene list).

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "game/play/coin_shop.hpp"
#include "game/state/store_manager.hpp"

namespace engine {
class TextLabel;
}

namespace game {

class CartController : public engine::ComponentOf<CartController, CoinShop> {
public:
    static constexpr int RAIN_COST = 100;
    static constexpr int COLUMN_COST = 120;
    static constexpr int HAMMER_COST = 50;
    static constexpr int BOOM_COST = 100;
    static constexpr int ROW_COST = 150;
    // What one watched rewarded video pays.
    static constexpr int VIDEO_REWARD = 20;

    static inline engine::Ref<CartController> cartController;

    int _numRain = 0;
    int _numColumn = 0;
    int _numRow = 0;
    int _numHammer = 0;
    int _numFire = 0;
    int _money = 0;

    engine::ObjectRef ShopShop;
    engine::ObjectRef IAPPop;
    engine::Ref<engine::TextLabel> money_txt;
    engine::Ref<engine::TextLabel> num_rain;
    engine::Ref<engine::TextLabel> num_col;
    engine::Ref<engine::TextLabel> num_hammer;
    engine::Ref<engine::TextLabel> num_fire;
    engine::Ref<engine::TextLabel> num_row;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Shop() override;
    void BackKey() override;
    bool isNotEnoughMoney(int cost) const;
    // num: 0 rainbow, 1 column, 2 hammer, 3 fire, 4 row.
    void BuyItem(int num);
    void CloseShop();
    void ShowBuyCoin();
    void ClosePopupIAP();
    void WatchVideo();
    void AddCoin();
    void SetPlusCoin(bool b);
    static bool IsInternetConnection();
    static void ShowInAppPopup();

    engine::Routine ShowIAPPopup();
    engine::Routine waitCloseShop();
    engine::Routine waitCloseIAP();
    engine::Routine IEMinusCoin(int coins, int start);
    engine::Routine IEIncCoins(int coins, int start);

private:
    void ReadStock();
    engine::RoutineHandle minusCoin_;
    engine::RoutineHandle incCoins_;
};

// Placed with the coin popup: keeps its label on the current balance by hearing each change,
// and shows the rewarded video's offer (its button and words) only while a video is ready to
// be shown, a note in its place otherwise.
class IAPController : public engine::ComponentOf<IAPController>, public StoreManager::BalanceListener {
public:
    engine::Ref<engine::TextLabel> money;
    engine::ObjectRef videoOffer;
    engine::ObjectRef noVideo;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void balanceChanged(int coins) override;

private:
    void ShowVideoOffer();
    int coins_ = 0;
    bool changed_ = false;
};

}  // namespace game
