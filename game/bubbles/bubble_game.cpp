/*
 * Queues pops and falls without duplicates and counts effects still to land: each EffectHold with
 * a live game adds one to pendingEffects, which EffectsPending checks together with the lists.
 */
#include "game/bubbles/bubble_game.hpp"

#include "game/bubbles/bubble.hpp"
#include "game/bubbles/effect_hold.hpp"

namespace game {

void BubbleGame::AddBubbleToKillList(engine::Ref<Bubble> b) {
    if (!b || Contains(KillList, b) || Contains(DropList, b)) return;
    KillList.push_back(b);
}

void BubbleGame::AddBubbleToDropList(engine::Ref<Bubble> b) {
    if (!b || Contains(KillList, b) || Contains(DropList, b)) return;
    DropList.push_back(b);
}

bool BubbleGame::EffectsPending() const {
    return pendingEffects > 0 || !_flyingBubble.empty() || !KillList.empty() || !DropList.empty();
}

EffectHold::EffectHold(engine::Ref<BubbleGame> game) : game_(std::move(game)) {
    if (BubbleGame* g = game_.get()) ++g->pendingEffects;
}

void EffectHold::release() {
    // Clearing game_ after the decrement makes a repeated release, such as the destructor's,
    // subtract nothing.
    if (BubbleGame* g = game_.get()) --g->pendingEffects;
    game_ = nullptr;
}

}  // namespace game
