#pragma once
// Maps a bubble identifier to the template that gives the bubble its look, keeps the game's
// colour rotation and holds the pools of reusable effect objects.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Plume;

class BubblePrefabManager : public engine::ComponentOf<BubblePrefabManager> {
public:
    static inline engine::Ref<BubblePrefabManager> _instance;

    // Templates, set by the scene.
    std::vector<engine::ObjectRef> NormalBubblePrefabs;  // five colour looks, by colour slot
    std::vector<engine::ObjectRef> DragonBubblePrefabs;  // one per dragon piece, used in order
    engine::ObjectRef BubblePrefabs, RockBubblePrefabs, IceBubblePrefabs;
    std::string iceBreak;  // sprite of cracked ice
    engine::ObjectRef CrystalBubblePrefabs, PowerShootBubblePrefabs, FanBubblePrefabs, LeftBubblePrefabs,
        RightBubblePrefabs, BottomBubblePrefabs, RainbowBubblePrefabs, FireBubblePrefabs, SameBubblePrefabs,
        RowBubblePrefabs, ColumnBubblePrefabs;
    engine::ObjectRef LightDropPrefabs;
    std::vector<std::string> fallLight;  // the light a fall leaves in its slot, by colour slot
    engine::ObjectRef HammerBubblePrefabs, ShieldBubblePrefabs, X2BubblePrefabs, X4BubblePrefabs, X8BubblePrefabs;
    engine::ObjectRef ScoreText;
    engine::ObjectRef PlumeAniPrefabs;

    // Pools: taken from the front, handed back at the end.
    std::vector<engine::ObjectRef> LightDropList;
    std::vector<engine::ObjectRef> ScoreList;
    std::vector<engine::ObjectRef> ScoreListDrop;
    std::vector<engine::ObjectRef> EffBreakBubbleList;
    std::vector<engine::Ref<Plume>> PlumeAniList;

    int colorWarp = 0;
    int countPieces = 0;

    void awake() override;
    void onDestroy() override;

    engine::GameObject* GetBubbleWithID(int id);
    static engine::GameObject* getPrefabs(int id);

    // The colour slot of an identifier: the index into every five-entry colour table.
    int ColorSlot(int id) const;
};

}  // namespace game
