#pragma once
// The coin balance. One store object lives for the whole run: the first one made keeps its
// object across scene loads, and a copy that a later scene brings removes itself. Every
// reader of the balance asks the store; nothing else holds coins.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class StoreManager : public engine::ComponentOf<StoreManager> {
public:
    static constexpr const char* KEY_GOLD = "gold";

    static inline engine::Ref<StoreManager> _instance;

    void awake() override;
    void onDestroy() override;

    // The saved balance; 0 before any coin was saved.
    int GetCurrentBalance() const;
    // Writes the balance as given: callers check that it can be afforded.
    void UpdateMonney(int s);
    // The balance through the run's store, or straight from saved progress when a scene runs
    // without one (a level started on its own), so that coins work the same either way.
    static int Balance();
    static void SetBalance(int coins);

    // Destroys every child of the container, from the first one on.
    void DestroyVirtualStoreItemViews(engine::ObjectRef goodsContainer);
};
