// What hangs together on the field: the connected-bubble search, and the bubbles that no
// longer hang from the top, which fall.

#include <cstdint>
#include <cstdlib>
#include <unordered_set>

#include "game/board/bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"

namespace game {

namespace {

// One run of the connected-bubble walk. The walk itself is the rule's depth-first walk, in its
// order and with its side effects; only the membership tests use hash sets, because the
// unhung-bubble search walks the whole window and list scans made it quadratic.
class ConnectedWalk {
public:
    ConnectedWalk(BubbleBoard::BubbleList& container, const BubbleBoard::BubbleList* limitList) : container_(container) {
        for (const auto& r : container) inContainer_.insert(r.id().key());
        if (limitList) {
            limited_ = true;
            for (const auto& r : *limitList) inLimit_.insert(r.id().key());
        }
    }

    bool contains(const engine::Ref<Bubble>& ref) const { return inContainer_.count(ref.id().key()) != 0; }
    void add(const engine::Ref<Bubble>& ref) {
        container_.push_back(ref);
        inContainer_.insert(ref.id().key());
    }

    void run(Bubble& bubble, int steps, BubbleBoard::Link link) {
        if (steps == 0) return;
        if (limited_ && !inLimit_.count(bubble.id().key())) return;
        for (std::size_t i = 0; i < bubble.linkedBubble.size(); ++i) {
            const engine::Ref<Bubble> ref = bubble.linkedBubble[i];
            Bubble* n = ref.get();
            if (!n) return;
            if (inContainer_.count(ref.id().key())) continue;
            const bool take =
                link == BubbleBoard::Link::AnyKind || matchesColour(n->ID, bubble.ID);
            if (!take) continue;
            // The delay counts grid steps from where the pop wave started.
            if (Bubble* origin = bubble.rootDelay.get()) {
                n->dieDelayCount =
                    std::abs(origin->_positionX - n->_positionX) + std::abs(origin->_positionY - n->_positionY);
                n->rootDelay = bubble.rootDelay;
            } else {
                n->dieDelayCount = 0;
                n->rootDelay = ref;
            }
            container_.push_back(ref);
            inContainer_.insert(ref.id().key());
            run(*n, steps - 1, link);
        }
    }

private:
    BubbleBoard::BubbleList& container_;
    std::unordered_set<std::uint64_t> inContainer_;
    std::unordered_set<std::uint64_t> inLimit_;
    bool limited_ = false;
};

}  // namespace

void BubbleBoard::GetConnectedBubble(Bubble& bubble, BubbleList& container, int steps, Link link) {
    ConnectedWalk(container, nullptr).run(bubble, steps, link);
}

void BubbleBoard::DropUnhungBubbles() {
    BubbleList hung;
    // One walk for all anchors: the same as a connected-bubble search from each in turn into
    // the same list, without building its lookups ten times.
    ConnectedWalk walk(hung, &_bubbleCache);
    std::size_t anchors = 0;
    for (std::size_t i = 0; i < _bubbleList.size() && anchors < rules.maxAnchors; ++i) {
        const engine::Ref<Bubble> ref = _bubbleList[i];
        Bubble* b = ref.get();
        if (!b || static_cast<float>(b->_positionY) != safeY) continue;
        ++anchors;
        if (!walk.contains(ref)) walk.add(ref);
        walk.run(*b, kWholeGroup, Link::AnyKind);
    }
    std::unordered_set<std::uint64_t> isHung;
    for (const auto& r : hung) isHung.insert(r.id().key());

    BubbleList loose;
    for (const auto& ref : _bubbleCache) {
        if (ref.get() && !isHung.count(ref.id().key())) loose.push_back(ref);
    }
    for (const auto& ref : loose) {
        Bubble* b = ref.get();
        if (!b) continue;
        TakeOffGrid(*b);
        if (b->kind() == BubbleKind::Fan) {
            b->dieDelayCount = 0;
            ToKillList(*b);
        } else {
            ToDropList(*b);
        }
    }
}

void BubbleBoard::DropAllBubble() {
    BubbleList rest;
    for (const auto& ref : _bubbleList) {
        const Bubble* b = ref.get();
        if (b && !b->markedToKill) rest.push_back(ref);
    }
    for (const auto& ref : rest) {
        std::erase(_bubbleList, ref);
        Bubble* b = ref.get();
        b->DisconnectBubble();
        ToDropList(*b);
    }
}

}  // namespace game
