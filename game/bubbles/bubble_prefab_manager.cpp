#include "game/bubbles/bubble_prefab_manager.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "game/bubbles/plume.hpp"

void BubblePrefabManager::awake() {
    _instance = this;
    colorWarp = world().random().range(0, 10);
}

void BubblePrefabManager::onDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

int BubblePrefabManager::ColorSlot(int id) const {
    // Identifiers are never negative in play; a floor modulo keeps a bad one in range anyway.
    const int m = (id + colorWarp) % 5;
    return m < 0 ? m + 5 : m;
}

engine::GameObject* BubblePrefabManager::GetBubbleWithID(int id, int) {
    switch (id) {
        case 49: return BubblePrefabs.get();
        case 50: {
            // More pieces than templates: the last template serves again.
            if (DragonBubblePrefabs.empty()) return nullptr;
            const std::size_t index = std::min(static_cast<std::size_t>(std::max(countPieces, 0)), DragonBubblePrefabs.size() - 1);
            ++countPieces;
            return DragonBubblePrefabs[index].get();
        }
        case 51: return RockBubblePrefabs.get();
        case 52: return IceBubblePrefabs.get();
        case 53: return RainbowBubblePrefabs.get();
        case 54:
        case 55: return LeftBubblePrefabs.get();
        case 56: return RightBubblePrefabs.get();
        case 57: return BottomBubblePrefabs.get();
        case 58: return ShieldBubblePrefabs.get();
        case 59: return FanBubblePrefabs.get();
        case 60: return SameBubblePrefabs.get();
        case 61: return CrystalBubblePrefabs.get();
        case 62: return FireBubblePrefabs.get();
        case 63: return HammerBubblePrefabs.get();
        case 64: return RowBubblePrefabs.get();
        case 65: return ColumnBubblePrefabs.get();
        case 66: return PowerShootBubblePrefabs.get();
        case 67: return X2BubblePrefabs.get();
        case 68: return X4BubblePrefabs.get();
        case 69: return X8BubblePrefabs.get();
        default: break;
    }
    if (id >= 6 && id <= 10) return CrystalBubblePrefabs.get();
    const std::size_t slot = static_cast<std::size_t>(ColorSlot(id));
    return slot < NormalBubblePrefabs.size() ? NormalBubblePrefabs[slot].get() : nullptr;
}

engine::GameObject* BubblePrefabManager::getPrefabs(int id, int arg) {
    BubblePrefabManager* m = _instance.get();
    return m ? m->GetBubbleWithID(id, arg) : nullptr;
}
