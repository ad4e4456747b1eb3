#pragma once
// What the rest of the game may ask of a board. Both boards (classic and endless) derive from
// this; every operation has a harmless default so that a board replaces only what it does.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace game {

class Bubble;
class DragonKeep;
class MapData;

class IBubbleBoard : public engine::Component {
public:
    using BubbleList = std::vector<engine::Ref<Bubble>>;
    using DragonKeepList = std::vector<engine::Ref<DragonKeep>>;

    virtual bool isDoneLoading() { return false; }
    virtual void isNeedUpdateBoard([[maybe_unused]] bool checkNeed) {}
    virtual void isNeedUpdateDrop([[maybe_unused]] bool checkNeed) {}
    virtual MapData* getMapData() { return nullptr; }
    // The board's own lists (not copies); null where a board has no such list.
    virtual BubbleList* getBubbleList() { return nullptr; }
    virtual DragonKeepList* getDragonKeepList() { return nullptr; }
    virtual BubbleList* getBubbleCache() { return nullptr; }
    virtual void InitBubbleBoard() {}
    virtual void IncreaseBubbleType() {}
    virtual void AddFlyingBubble([[maybe_unused]] engine::Ref<Bubble> root) {}
    virtual int GetRandomColor() { return 0; }
    virtual void DropAllBubble() {}
    // pos is a world position; root is the flying bubble the test runs for, or none.
    virtual bool MeetAnyBubble([[maybe_unused]] engine::Vec3 pos, [[maybe_unused]] bool transparentCheck,
                               [[maybe_unused]] engine::Ref<Bubble> root) {
        return false;
    }
    virtual int Moves() { return 0; }
    virtual float ReduceY() { return 0; }
    virtual void DelayMoving([[maybe_unused]] float delay) {}
    virtual float LowestBubbleY() { return 0; }
    virtual void LowestY([[maybe_unused]] float lowest) {}
    virtual void HiddenBubble() {}
    virtual void RemoveBubble([[maybe_unused]] engine::Ref<Bubble> b) {}
    // Sets the bubble that the next processing pass resolves (the name is historical).
    virtual void GetLastFlyingBubble([[maybe_unused]] engine::Ref<Bubble> b) {}
    virtual int GetBubbleTypes() { return 0; }
    // The level's goal has been met: the launcher holds its fire until the win is declared.
    virtual bool GoalReached() const { return false; }
};

}  // namespace game
