#pragma once
// The coin balance. One store object lives for the whole run: the first one made keeps its
// object across scene loads, and a copy that a later scene brings removes itself. Every
// reader of the balance asks the store; nothing else holds coins. Labels that show the balance
// hear of each change instead of asking every frame.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

class StoreManager : public engine::ComponentOf<StoreManager> {
public:
    static constexpr const char* KEY_GOLD = "gold";

    static inline engine::Ref<StoreManager> _instance;

    class BalanceListener {
    public:
        virtual void balanceChanged(int coins) = 0;

    protected:
        ~BalanceListener() = default;
    };
    // From onEnable to onDisable: a listener hears only while its object is active.
    static void Listen(BalanceListener* listener);
    static void Unlisten(BalanceListener* listener);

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

private:
    static void Write(int coins);
    static inline std::vector<BalanceListener*> listeners_;
};

}  // namespace game
