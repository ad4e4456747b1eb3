#pragma once
// The endless board's part of a snapshot: its own fields and the dragon keeps in play.

#include <nlohmann/json.hpp>

namespace engine {
class World;
}
namespace game {
class IBubbleBoard;
}  // namespace game

namespace sim {

// Adds the endless fields to `board` when `b` is the endless board; nothing otherwise.
void AddEndlessFields(nlohmann::json& board, game::IBubbleBoard& b, const engine::World& world);

// An endless board has settled when nothing of a shot is left to resolve: it never stops
// creeping. False for any other board.
bool EndlessSettled(const game::IBubbleBoard* b);

}  // namespace sim
