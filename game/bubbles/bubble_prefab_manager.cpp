#include "game/bubbles/bubble_prefab_manager.hpp"

#include <algorithm>
#include <array>

#include "engine/core/world.hpp"
#include "game/bubbles/plume.hpp"
#include "game/levels/bubble_ids.hpp"

namespace game {

void BubblePrefabManager::awake() {
    _instance = this;
    colorWarp = world().random().range(0, 10);
}

void BubblePrefabManager::onDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

int BubblePrefabManager::ColorSlot(int id) const {
    // Identifiers are never negative in play; a floor modulo keeps a bad one in range anyway.
    const int m = (id + colorWarp) % kColours;
    return m < 0 ? m + kColours : m;
}

namespace {

using Template = engine::ObjectRef BubblePrefabManager::*;
constexpr int kFirstSpecial = idOf(BubbleKind::Transparent);

// The template field of each special kind, by identifier from the first special kind on. The
// dragon pieces take their own list in turn; a left part looks like the captive it holds.
constexpr std::array<Template, kLastKind - kFirstSpecial + 1> kSpecialTemplates{
    &BubblePrefabManager::BubblePrefabs,            // Transparent
    nullptr,                                        // DragonPiece
    &BubblePrefabManager::RockBubblePrefabs,        // Rock
    &BubblePrefabManager::IceBubblePrefabs,         // Ice
    &BubblePrefabManager::RainbowBubblePrefabs,     // Rainbow
    &BubblePrefabManager::LeftBubblePrefabs,        // LeftPart
    &BubblePrefabManager::LeftBubblePrefabs,        // Captive
    &BubblePrefabManager::RightBubblePrefabs,       // RightPart
    &BubblePrefabManager::BottomBubblePrefabs,      // BottomPart
    &BubblePrefabManager::ShieldBubblePrefabs,      // Shield
    &BubblePrefabManager::FanBubblePrefabs,         // Fan
    &BubblePrefabManager::SameBubblePrefabs,        // Same
    &BubblePrefabManager::CrystalBubblePrefabs,     // HiddenFive
    &BubblePrefabManager::FireBubblePrefabs,        // Fire
    &BubblePrefabManager::HammerBubblePrefabs,      // Hammer
    &BubblePrefabManager::RowBubblePrefabs,         // RowLightning
    &BubblePrefabManager::ColumnBubblePrefabs,      // ColumnShot
    &BubblePrefabManager::PowerShootBubblePrefabs,  // PowerShot
    &BubblePrefabManager::X2BubblePrefabs,          // X2
    &BubblePrefabManager::X4BubblePrefabs,          // X4
    &BubblePrefabManager::X8BubblePrefabs,          // X8
};

}  // namespace

engine::GameObject* BubblePrefabManager::GetBubbleWithID(int id) {
    if (kindOf(id) == BubbleKind::DragonPiece) {
        // More pieces than templates: the last template serves again.
        if (DragonBubblePrefabs.empty()) return nullptr;
        const std::size_t index = std::min(static_cast<std::size_t>(std::max(countPieces, 0)), DragonBubblePrefabs.size() - 1);
        ++countPieces;
        return DragonBubblePrefabs[index].get();
    }
    if (id >= kFirstSpecial && id <= kLastKind) return (this->*kSpecialTemplates[static_cast<std::size_t>(id - kFirstSpecial)]).get();
    if (isHidden(id)) return CrystalBubblePrefabs.get();
    const std::size_t slot = static_cast<std::size_t>(ColorSlot(id));
    return slot < NormalBubblePrefabs.size() ? NormalBubblePrefabs[slot].get() : nullptr;
}

engine::GameObject* BubblePrefabManager::getPrefabs(int id) {
    BubblePrefabManager* m = _instance.get();
    return m ? m->GetBubbleWithID(id) : nullptr;
}

}  // namespace game
