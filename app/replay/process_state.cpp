/*
 * Saves process-wide values as a list of closures, each holding a reference to one value and a
 * copy of what it held, and puts them back by running the list. take() fills the list from the
 * named statics and moves the per-game object out of GameManager into the snapshot; restore() runs
 * the closures and then hands that object back. The copies live only in the closures, so keeping
 * another value takes one more argument in take() and no new member.
 */
#include "app/replay/process_state.hpp"

#include "game/ads/ad_manager.hpp"
#include "game/ads/ads_loader.hpp"
#include "game/ads/android_agent.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/create_button.hpp"
#include "game/levels/resolution.hpp"
#include "game/levels/shop_links.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/gameplay_scaler.hpp"
#include "game/play/help_game.hpp"
#include "game/play/multi_resolution.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/store_manager.hpp"
#include "game/ui/debug.hpp"
#include "game/ui/game_scene_controller.hpp"
#include "game/ui/home_scene.hpp"
#include "game/ui/menu_view.hpp"

using namespace game;

namespace replay {
namespace {

template <class T>
void keep(std::vector<std::function<void()>>& out, T& value) {
    // The reference reaches the original static, not the parameter, so it stays valid after keep()
    // returns; a local passed here would dangle. Assigning from the copy leaves it intact for
    // another run. T must be copyable, which an owning std::unique_ptr is not, so
    // GameManager::currentInstance is moved separately.
    out.push_back([&value, saved = value] { value = saved; });
}

template <class... T>
void keepAll(std::vector<std::function<void()>>& out, T&... values) {
    (keep(out, values), ...);
}

}  // namespace

// Defined here, where GameManager is a complete type: the header only declares it, and
// std::unique_ptr needs the full type to delete it.
ProcessState::ProcessState() = default;
ProcessState::ProcessState(ProcessState&&) noexcept = default;
ProcessState& ProcessState::operator=(ProcessState&&) noexcept = default;
ProcessState::~ProcessState() = default;

ProcessState ProcessState::take() {
    ProcessState s;
    auto& r = s.restore_;
    keepAll(r, GlobalData::currentLevel, GlobalData::RateCount, GlobalData::LoseCount, GlobalData::gameMode);
    keepAll(r, GameManager::timeShowOffPopup, GameManager::inMap, HomeScene::isShow, AudioController::currentBGMName);
    // Not MapData::isStartWithLeft: it belongs to the level tables, read once per process.
    keepAll(r, CreateButton::StartPointIndex, CameraMove::isMoving);
    keepAll(r, GameplayController::leftWall, GameplayController::rightWall, GameplayController::topWall,
            GameplayController::botWall, GameplayController::botLimit, GameplayController::topLimit,
            GameplayController::scaleRate, GameplayController::timeCount);
    keepAll(r, Bubble::BUBBLE_RADIUS, Bubble::BUBBLE_COLLIDE_RADIUS, Bubble::delayDrop, Bubble::dem);
    keepAll(r, GameplayScaler::BASE_WIDTH, GameplayScaler::BASE_HEIGHT, GameplayScaler::BASE_BUBBLE_COLLIDE_RADIUS,
            Resolution::screenPercentScale, MultiResolution::screenPercentScale);
    // PrepareWorld overwrites isVideoReady, bannerShown, interstitialRequests and bridgeFactory
    // for a replay, so they have to be saved before it runs.
    keepAll(r, AdManager::isVideoReady, AdManager::AdsBundleId, AdManager::lastScreen, AdManager::bannerShown,
            AdManager::interstitialRequests, AdsLoader::isPromiteReady, AndroidAgent::bridgeFactory);
    // The bridge reports to the world that made it: a demo looks up its own.
    keepAll(r, AndroidAgent::_androidBridge, AndroidAgent::bridgeLookedUp_);
    // A pointer in this list is saved as an address only: the object it points to stays where it
    // is and must still exist when restore() runs.
    keepAll(r, GameplayController::Instance, BubbleGame::current, ScenePopups::current, CoinShop::current,
            BoosterPanel::current, GameSceneController::instance, HomeScene::instance, debug::instance,
            Help::HelpGame, BubblePrefabManager::_instance, StoreManager::_instance, CartController::cartController,
            ShopLinks::plusButton, ShopLinks::mapColPop, ShopLinks::mapMoneyLevel,
            SupportBubbleController::supportButton, CameraMove::camera, CreateButton::createButton, AdManager::ads,
            AndroidAgent::instance, MenuView::instance, MenuView::neededBeforeInit);
    s.game_ = std::move(GameManager::currentInstance);
    return s;
}

void ProcessState::restore() {
    for (const auto& r : restore_) r();
    // This empties game_, so the object can be handed back only once per snapshot.
    GameManager::currentInstance = std::move(game_);
}

}  // namespace replay
