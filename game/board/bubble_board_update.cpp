// Loading the level, the frame update, the field's movement and the win/loss decision.

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "game/board/board_game.hpp"
#include "game/board/bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/store_manager.hpp"

namespace game {

namespace {

// Out of shots (or time): buy more if the player can afford it, else the lose popup.
BubbleBoard::Verdict OfferPlayOnOrLose(BoardGame& gc) {
    // A balance exactly equal to the price is enough.
    if (StoreManager::Balance() >= GameManager::MONEY_PLAYON) {
        gc.PlayOn();
        return BubbleBoard::Verdict::PlayOnOffered;
    }
    gc.Lose();
    return BubbleBoard::Verdict::Lost;
}

}  // namespace

// The order matters: the pass removes bubbles, then the lowest row is measured, and only then does
// the field move, since its target depends on that row. Loading stands apart and also runs before
// the game has started.
void BubbleBoard::update() {
    BoardGame* gc = controller();
    if (gc && gc->GameStarted && !gc->GameEnded) {
        KeepGoalIfMet();
        if (needUpdateBoard) {
            // Lowered before the pass, because the pass may raise it again to ask for another one.
            needUpdateBoard = false;
            needUpdateMoving = true;
            UpdateProcessList();
        }
        if (needUpdateMoving || !gc->_flyingBubble.empty()) UpdateBoardedBubble();
        if (needUpdateMoving && isDidFinishLoading && !gc->GamePaused) {
            UpdateMoving();
            gc->BoardMoved();
        }
        if (!gc->_flyingBubble.empty()) UpdateFlyingBubble();
        if (!needUpdateMoving) CheckWinLoseWhenCounted();
    }
    if (!isDidFinishLoading) UpdateLoading();
}

void BubbleBoard::UpdateLoading() {
    // find, not [], so that a missing level does not add an entry to the shared tables.
    const auto level = game::MapData::levelData.find(GlobalData::currentLevel);
    if (level == game::MapData::levelData.end()) {
        mapData.clear();
    } else {
        mapData = level->second;
    }
    if (bubbleCreatePerFrame <= 0) return;
    // A level without cells has nothing to load and never finishes.
    const int cells = static_cast<int>(mapData.size());
    // The index i counts the cells of this frame, while currentLoadState carries on between
    // frames: 100 cells at 30 per frame load as 30, 30, 30 and 10. A cell whose bubble cannot be
    // created is still passed, so loading cannot stall on it.
    for (int i = 1; currentLoadState < cells; ++i) {
        const LevelCell& cell = mapData[static_cast<std::size_t>(currentLoadState)];
        if (Bubble* b = CreateBubbleAt(cell.x, cell.y, cell.id)) b->counterID = currentLoadState;
        ++currentLoadState;
        if (currentLoadState >= cells) {
            isDidFinishLoading = true;
            return;
        }
        if (i >= bubbleCreatePerFrame) return;
    }
}

// Finds the lowest bubble by world position and records its row. The search starts from the
// board's own height, so an empty field, or one with nothing below that height, gives row 0.
void BubbleBoard::UpdateBoardedBubble() {
    lowestBubblePos = gameObject()->position().y;
    lowestBubbleY = 0;
    for (const auto& ref : _bubbleList) {
        const Bubble* b = ref.get();
        if (!b) continue;
        const float y = b->gameObject()->position().y;
        if (y < lowestBubblePos) {
            lowestBubblePos = y;
            lowestBubbleY = static_cast<float>(b->_positionY);
        }
    }
}

void BubbleBoard::UpdateMoving() {
    // While the delay runs, needUpdateMoving stays raised, so update() comes back here each frame
    // and the win or loss check waits too.
    if (delayMoving > 0) {
        delayMoving -= world().deltaTime();
        return;
    }
    const float r = Bubble::BUBBLE_RADIUS;
    const float top = BubbleGame::topLimit;
    const float bot = BubbleGame::botLimit;
    const float scale = BubbleGame::scaleRate;
    // A field too tall to hang from the top limit brings its lowest row to the bottom limit.
    float target = top;
    // Rows below the top are negative, so the right side is the field's height. With a radius and
    // scale of 1, reduceY 0, limits 4 and -4 and lowest row -10, 8 <= 10 holds and the target is
    // -4 + 10 = 6, which puts that row at 6 - 10 = -4, the bottom limit. With row -5 the field
    // hangs at 4.
    if (top - bot <= -(lowestBubbleY * r * scale)) target = bot - lowestBubbleY * (r + reduceY) * scale;

    engine::GameObject* board = gameObject();
    engine::Vec3 p = board->position();
    const float d = p.y - target;
    // Moves a fixed step per call and snaps once within one step, so it cannot swing around the
    // target: at speed 0.1, a distance of 0.25 goes to 0.15, 0.05 and then 0.
    if (std::fabs(d) > movingspeed) {
        p.y += d > 0 ? -movingspeed : movingspeed;
        board->setPosition(p);
        // The window of active bubbles depends only on the lowest row, so it is rebuilt just when
        // that row has changed.
        if (lowestY != lowestBubbleY) {
            lowestY = lowestBubbleY;
            HiddenBubble();
        }
    } else {
        p.y = target;
        board->setPosition(p);
        needUpdateMoving = false;
    }
    if (!needUpdateMoving) {
        // Raised once the field has settled. If effects are still pending the call below does
        // nothing, and update() tries again in later frames.
        needWinLoseCheck = true;
        CheckWinLoseWhenCounted();
    }
}

void BubbleBoard::CheckWinLoseWhenCounted() {
    const BoardGame* gc = controller();
    // A shot that has just landed is resolved by the next processing pass; it counts too.
    if (!needWinLoseCheck || needUpdateBoard || !gc || gc->EffectsPending()) return;
    // Lowered first, so that each settling of the field is judged once and does not open the same
    // popup every frame.
    needWinLoseCheck = false;
    UpdateWinLose();
}

bool BubbleBoard::GoalReached() const {
    const GameManager* gm = GameManager::currentInstance.get();
    return gm && gm->goalReached;
}

void BubbleBoard::KeepGoalIfMet() {
    GameManager* gm = GameManager::currentInstance.get();
    // Once set, the goal is not tested again here, so a goal met for a single frame still counts
    // when the field settles.
    if (gm && !gm->goalReached) gm->goalReached = GoalMetNow();
}

bool BubbleBoard::GoalMetNow() const {
    const GameManager* gm = GameManager::currentInstance.get();
    if (!gm) return false;
    using Mode = GlobalData::GameMode;
    // The limits are exclusive: clearing the top needs at least 6 and the dragon at least 5
    // pieces. A rescue needs exactly the level's number, and a level without an entry cannot be
    // won this way.
    switch (GlobalData::gameMode) {
        case Mode::CLEARTOP_MODE: return gm->topCount > 5;
        case Mode::DESTROYDRAGON_MODE: return gm->dragonPieceCount > 4;
        case Mode::RESCUEDRAGON_MODE: {
            const auto it = game::MapData::animalData.find(GlobalData::GetCurrentLevel());
            return it != game::MapData::animalData.end() && gm->rescueCount == it->second;
        }
        case Mode::TIMER: return _bubbleList.empty();
        default: return false;
    }
}

// The goal is tested before the shots or the clock, so a last shot that reaches it wins instead of
// losing. Endless mode is never decided here.
BubbleBoard::Verdict BubbleBoard::UpdateWinLose() {
    BoardGame* gc = controller();
    GameManager* gm = GameManager::currentInstance.get();
    if (!gc || !gm) return Verdict::Undecided;

    using Mode = GlobalData::GameMode;
    if (GlobalData::gameMode == Mode::ENDLESS_MODE) return Verdict::Undecided;
    KeepGoalIfMet();
    if (gm->goalReached) {
        // A cleared field against the clock pays the full bonus of ten shots.
        if (GlobalData::gameMode == Mode::TIMER) gm->RemainBubbleShoot = 10;
        gc->Win();
        return Verdict::Won;
    }
    if (GlobalData::gameMode == Mode::TIMER) {
        // Against the clock only the time can lose the game; running out of useful shots is not
        // checked in this mode.
        if (gm->timeCountdown <= 0) return OfferPlayOnOrLose(*gc);
        return Verdict::Undecided;
    }
    if (!gc->ChanceToWin()) return OfferPlayOnOrLose(*gc);
    return Verdict::Undecided;
}

}  // namespace game
