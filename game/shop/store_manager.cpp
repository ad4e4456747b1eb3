/*
 * Keeps the coin balance in saved progress under one key and holds a single store object alive
 * across scene loads. Static calls go through that object while it exists and otherwise reach the
 * same key directly, so both routes see one number.
 */
#include "game/shop/store_manager.hpp"

#include <vector>

#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"

void StoreManager::awake() {
    if (_instance && _instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    _instance = this;
    world().dontDestroyOnLoad(gameObject());
}

void StoreManager::onDestroy() {
    // A surplus copy destroyed by awake() is not _instance, so its end leaves the kept store
    // registered.
    if (_instance.get() == this) _instance = nullptr;
}

int StoreManager::GetCurrentBalance() const { return engine::Prefs::getInt(KEY_GOLD, 0); }

void StoreManager::UpdateMonney(int s) { engine::Prefs::setInt(KEY_GOLD, s); }

int StoreManager::Balance() {
    if (StoreManager* s = _instance.get()) return s->GetCurrentBalance();
    return engine::Prefs::getInt(KEY_GOLD, 0);
}

void StoreManager::SetBalance(int coins) {
    if (StoreManager* s = _instance.get()) {
        s->UpdateMonney(coins);
    } else {
        engine::Prefs::setInt(KEY_GOLD, coins);
    }
}

void StoreManager::DestroyVirtualStoreItemViews(engine::ObjectRef goodsContainer) {
    if (!goodsContainer) return;
    // The loop walks a copy of the child list, so destroying a child cannot disturb the iteration.
    const std::vector<engine::GameObject*> children = goodsContainer->children();
    for (engine::GameObject* child : children) world().destroy(child);
}
