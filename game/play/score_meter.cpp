#include "game/play/score_meter.hpp"

#include <array>
#include <cstddef>

#include "engine/anim/clip_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/renderables.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"

namespace game {

namespace {

// The scores a star stands for. A win is worth one star whatever the score, so the first
// stands at the modest fifth of the target; two need more than half of it, three more than
// all of it.
std::array<int, 3> thresholds(const GameManager& gm) { return {gm.GetOneStar, gm.GetTwoStar, gm.ScoreTarget}; }

}  // namespace

void ScoreMeter::update() {
    // Until the game has started, the state may still be the last game's.
    const GameplayController* gc = GameplayController::Instance.get();
    if (!gc || !(gc->GameStarted || gc->GameEnded)) return;
    const GameManager* gm = GameManager::currentInstance.get();
    if (!gm || !fill || gm->ScoreTarget <= 0 || GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE) return;
    const float left = fill->gameObject()->localPosition().x;
    const float length = fill->size().x;
    const std::array<int, 3> at = thresholds(*gm);
    for (std::size_t i = 0; i < marks.size() && i < at.size(); ++i) {
        engine::GameObject* mark = marks[i].get();
        if (!mark) continue;
        mark->localPosition.setPart(&engine::Vec3::x, left + length * static_cast<float>(at[i]) / static_cast<float>(gm->ScoreTarget));
        engine::GameObject* lit = mark->child(0);
        if (!lit || lit->activeSelf() || gm->CurrentScore <= at[i]) continue;
        lit->setActive(true);
        if (auto* clips = lit->getComponent<engine::ClipPlayer>()) clips->play("StarLit");
    }
}

}  // namespace game
