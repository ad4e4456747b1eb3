/*
 * Writes the endless board's counters and timers into a JSON snapshot, along with the DragonKeep
 * objects found in the world, and judges whether such a board is at rest. Both functions begin
 * with a dynamic_cast, so another kind of board gets no fields and never counts as settled here.
 */
#include "app/sim/endless_snapshot.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/board/bubble_board_endless.hpp"
#include "game/bubbles/dragon_keep.hpp"

using namespace game;

namespace sim {

void AddEndlessFields(nlohmann::json& board, IBubbleBoard& b, const engine::World& world) {
    const auto* e = dynamic_cast<const BubbleBoardEndless*>(&b);
    if (!e) return;
    // Every keep still in the air, hit or not, in the order they were made.
    nlohmann::json keeps = nlohmann::json::array();
    world.forEachObject([&](engine::GameObject& o) {
        // An object awaiting destruction is treated as if it had no keep.
        const DragonKeep* k = o.destroyRequested() ? nullptr : o.getComponent<DragonKeep>();
        if (!k) return;
        const engine::Vec3 p = o.position();
        keeps.push_back({{"id", k->ID}, {"x", p.x}, {"y", p.y}, {"kind", k->isSupport() ? "support" : "static"},
                         {"hit", k->isShooted}});
    });
    board["bubbleTypes"] = e->bubbleTypes;
    board["rows"] = e->_currentRowCount;
    board["lowestBubblePos"] = e->lowestBubblePos;
    board["highestBubblePos"] = e->highestBubblePos;
    board["creepSpeed"] = e->creepSpeed;
    board["pullDownTime"] = e->pullDownTime;
    board["onWarning"] = e->onWarning;
    board["dangerTimer"] = e->dangerTimer;
    board["countPowerShoot"] = e->countPowerShoot;
    board["timeDragonKeepBall"] = e->timeDragonKeepBall;
    board["timeDragonKeepSupport"] = e->timeDragonKeepSupport;
    // Starting from an explicit array means that "keeps" is written as [] when there are none, not
    // as null.
    board["keeps"] = std::move(keeps);
}

bool EndlessSettled(const IBubbleBoard* b) {
    const auto* e = dynamic_cast<const BubbleBoardEndless*>(b);
    return e && e->isDidFinishLoading && !e->needUpdateBoard;
}

}  // namespace sim
