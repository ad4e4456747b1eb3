/*
 * Keeps the coin balance in saved progress and tells the registered listeners of each write made
 * through it. UpdateMonney() and SetBalance() both end in Write(), whether or not a store object
 * exists. The listener list is static, so it does not depend on that object, of which awake()
 * keeps only the first.
 */
#include "game/state/store_manager.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"

namespace game {

void StoreManager::awake() {
    if (_instance && _instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    _instance = this;
    world().dontDestroyOnLoad(gameObject());
}

void StoreManager::onDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

int StoreManager::GetCurrentBalance() const { return engine::Prefs::getInt(KEY_GOLD, 0); }

void StoreManager::UpdateMonney(int s) { Write(s); }

void StoreManager::Write(int coins) {
    // Saved before anyone is told, so a listener that asks for the balance while hearing the
    // change already gets the new one.
    engine::Prefs::setInt(KEY_GOLD, coins);
    // By index: a listener may stop listening, or start another, as it hears.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->balanceChanged(coins);
}

// A repeated call is ignored, so a listener hears each write once and a single Unlisten() removes
// it.
void StoreManager::Listen(BalanceListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

// The list holds plain pointers it does not own, so a listener must leave before it is destroyed.
// Removing one that is not listed does nothing.
void StoreManager::Unlisten(BalanceListener* listener) { std::erase(listeners_, listener); }

int StoreManager::Balance() {
    if (StoreManager* s = _instance.get()) return s->GetCurrentBalance();
    return engine::Prefs::getInt(KEY_GOLD, 0);
}

void StoreManager::SetBalance(int coins) {
    if (StoreManager* s = _instance.get()) {
        s->UpdateMonney(coins);
    } else {
        Write(coins);
    }
}

void StoreManager::DestroyVirtualStoreItemViews(engine::ObjectRef goodsContainer) {
    if (!goodsContainer) return;
    // A copy of the child list, so destroying children cannot disturb the loop.
    const std::vector<engine::GameObject*> children = goodsContainer->children();
    for (engine::GameObject* child : children) world().destroy(child);
}

}  // namespace game
