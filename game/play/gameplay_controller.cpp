/*
 * Sets up a game for the chosen mode and carries it from loading to play, then runs its frames.
 * StartGame makes the board and the goal; update waits for the board to finish loading, starts the
 * first phase, which slides it into place, and that hands over to the second, which fills the
 * launcher and opens input. GameStarted, GameEnded and GamePaused decide which parts of a frame
 * run. KillList and DropList gather bubbles during the frame and are emptied near its end.
 */
#include "game/play/gameplay_controller.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "engine/anim/clip_player.hpp"
#include "engine/core/object_switches.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/tween/tweener.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/map_data.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/booster_panel.hpp"
#include "game/play/coin_shop.hpp"
#include "game/play/help_game.hpp"
#include "game/play/scene_popups.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/number_text.hpp"

namespace game {

using engine::GameObject;
using engine::Routine;
using engine::Vec3;
using Mode = GlobalData::GameMode;

namespace {

// A level missing from the table reads as 0, which is why update guards its division by the score
// target.
int tableValue(const std::map<int, int>& table, int level) {
    auto it = table.find(level);
    return it == table.end() ? 0 : it->second;
}

// The lowest grid row of the board's bubbles, and never above row 0. A plain function rather
// than a loop in the opening routine: the sanitizer build of g++ 12 garbles that loop inside
// the coroutine body.
float lowestRow(IBubbleBoard& board) {
    float lowest = 0;
    if (const IBubbleBoard::BubbleList* list = board.getBubbleList()) {
        for (const engine::Ref<Bubble>& b : *list) {
            if (b) lowest = std::min(lowest, static_cast<float>(b->_positionY));
        }
    }
    return lowest;
}

bool showing(const engine::ObjectRef& o) { return o && o->activeSelf(); }

void shopBackKey() {
    if (CoinShop* shop = CoinShop::current.get()) shop->BackKey();
}

}  // namespace

void GameplayController::awake() {
    Instance = this;
    current = this;
}

// Each reference is cleared only while it still points here, so a controller that has since taken
// over stays registered.
void GameplayController::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
    if (current.get() == this) current = nullptr;
}

void GameplayController::StartGame() {
    const Mode mode = GlobalData::gameMode;
    const int level = GlobalData::currentLevel;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", level);
    AdManager::LogScreen(std::string(GameModeName(mode)) + "-Level " + number);

    // Cancelled before the board is made, so that tweens begun by the new board are not lost with
    // the old ones.
    world().service<engine::Tweener>().cancelAll();
    AdManager::ShowBanner();
    NumberOfPower();
    GameManager& gm = GameManager::StartNew();

    // The template's local placement under the attach point is kept, not its world position.
    auto makeBoard = [this](const engine::ObjectRef& tpl) {
        if (!tpl) return;
        GameObject* board = world().instantiate(*tpl, BoardAttachPoint.get(), false);
        _board = board->getComponent<IBubbleBoard>();
        if (_board) _board->InitBubbleBoard();
    };

    if (mode == Mode::ENDLESS_MODE) {
        makeBoard(ModeEndlessPrefabs);
        setActive(AlertLine, true);
        gm.RemainBubbleShoot = 10;
        gm.CurrentScore = 0;
        gm.ScoreTargetLast = 0;
        setActive(imgCondition, false);
        setActive(txtCondition, false);
        setActive(StarPosition, false);
        setActive(WallEndless, true);
        if (ScenePopups::current) setActive(ScenePopups::current->Spr_Bubble, false);
    } else {
        setActive(WallClassic, true);
        makeBoard(ModeClassicPrefabs);
        // Read only after makeBoard, since the shot count comes from the board; without a board it
        // is 0.
        const int moves = _board ? _board->Moves() : 0;
        int picture = 0;
        std::string condition;
        switch (mode) {
        case Mode::CLEARTOP_MODE:
            setActive(House, true);
            gm.topCount = 0;
            gm.RemainBubbleShoot = moves;
            picture = 0;
            condition = GoalProgress(gm.topCount, 6);
            break;
        case Mode::DESTROYDRAGON_MODE:
            setActive(House, true);
            gm.RemainBubbleShoot = moves;
            picture = 2;
            condition = GoalProgress(gm.dragonPieceCount, 5);
            break;
        case Mode::RESCUEDRAGON_MODE:
            setActive(House, true);
            gm.rescueCount = 0;
            gm.RemainBubbleShoot = moves;
            picture = 1;
            condition = GoalProgress(gm.rescueCount, tableValue(MapData::animalData, level));
            break;
        default: {
            setActive(House, false);
            const int seconds = tableValue(MapData::timerData, level);
            gm.timeCountdown = static_cast<float>(seconds);
            picture = 3;
            condition = std::to_string(seconds);
            gm.RemainBubbleShoot = 10;
            setActive(txtBubble, false);
            break;
        }
        }
        // The picture number indexes arrImgCondition, so the order of that array must match the
        // cases above; a shorter array leaves the sprite as it was.
        if (imgCondition && picture < static_cast<int>(arrImgCondition.size()))
            imgCondition->sprite = arrImgCondition[static_cast<std::size_t>(picture)];
        if (txtCondition) txtCondition->text = condition;
        gm.ScoreTarget = tableValue(MapData::maxScoreData, level);
        // Whole-number division: a target of 1003 gives 200 for one star and 501 for two.
        gm.GetOneStar = gm.ScoreTarget / 5;
        gm.GetTwoStar = gm.ScoreTarget / 2;
        gm.CurrentScore = 0;
    }

    // The pause button and the boosters stay shut until the end of the second phase.
    BoosterPanel::SetPauseButton(false);
    _canPower = false;
    GameStarted = false;
}

Routine GameplayController::StartTheGamePhase1() {
    allLoadingDone = true;
    co_await engine::EndOfFrame{};
    if (!_board) co_return;

    const float lowestBubble = lowestRow(*_board);
    const float pitch = Bubble::BUBBLE_RADIUS + _board->ReduceY();
    if (GlobalData::gameMode == Mode::ENDLESS_MODE) {
        const float alertY = AlertLine ? AlertLine->position().y : 0.0f;
        botDest = botLimit - (lowestBubble + pitch * scaleRate + alertY);
    } else {
        // Rows count downwards from 0, so the lowest is zero or negative. With botLimit -3, row
        // -10, pitch 0.5 and scaleRate 1, the board rests at -3 + 5 = 2, which puts that row 5
        // below it, on the limit.
        botDest = botLimit - lowestBubble * pitch * scaleRate;
    }

    const Vec3 at = _board->gameObject()->position();
    // Placed one unit under its resting height, so the slide that follows moves it upwards.
    _board->gameObject()->setPosition({at.x, botDest - 1, at.z});
    if (Fade) {
        if (auto* animator = Fade->getComponent<engine::Animator>()) {
            animator->enabled = true;
            animator->play("FadeIn");
        }
    }
    camMoveTime = 1;
    co_await engine::WaitSeconds{0.2f};

    // Checked again because the board may have gone while the routine was waiting.
    if (_board) MoveBoardTo(botDest, camMoveTime);
    co_await engine::WaitSeconds{camMoveTime};

    // Set before the second phase starts, so that the shortcut in update can't start it a second
    // time.
    startGamePhase1Ended = true;
    startRoutine(StartTheGamePhase2(false));
}

Routine GameplayController::StartTheGamePhase2(bool runFast) {
    if (_board) {
        MovingQueue* queue = _board->gameObject()->getComponent<MovingQueue>();
        // Ends a slide still under way, which would otherwise compete with the move ordered below.
        if (queue) queue->stopAllRoutines();
        const float timeMoved = queue ? queue->TimeMoved : camMoveTime;
        // Covers what is left of the slide at 2.5 times the pace: with 0.5 of 1 second done, the
        // rest takes 0.2 seconds. A fast start jumps there at once.
        MoveBoardTo(botDest, runFast ? 0.0f : (camMoveTime - timeMoved) / 2.5f);
    }
    GamePaused = false;
    GameEnded = false;
    if (GlobalData::gameMode != Mode::ENDLESS_MODE) setActive(txtBubble, true);
    _usingArrow = false;
    _arrowUpgrade = false;
    if (_shootArrow) _shootArrow->CreateDots();
    _usingPencil = false;
    _usingFinger = false;
    co_await engine::WaitSeconds{0.01f};

    // From here on update runs the play part of the frame, while the touch regions, pause button
    // and boosters wait for the half second below.
    GameStarted = true;
    InitBubbleShoot();
    co_await engine::NextFrame{};

    if (_board) {
        if (GlobalData::gameMode != Mode::ENDLESS_MODE) _board->LowestY(_board->LowestBubbleY());
        _board->HiddenBubble();
    }
    co_await engine::WaitSeconds{0.5f};

    if (touchableCol) touchableCol->enabled = true;
    if (swapBubbleCol) swapBubbleCol->enabled = true;
    BoosterPanel::SetPauseButton(true);
    _canPower = true;
    if (pencilCol) pencilCol->enabled = true;
}

void GameplayController::update() {
    const float dt = world().deltaTime();
    BackKey();

    if (GameStarted && !GameEnded && !GamePaused) {
        UpdateTimer(dt);
        shootDelay -= dt;
        // The waiting bubble is loaded only once it has come to rest, so a bubble still on its way
        // to its place is not taken.
        if (!_loadedBubble && _waitingBubble && !_waitingBubble->isMoving) LoadBubbleShoot();
        UpdateFlyingBubble();
        if (needUpdateBullet) UpdateBulletBubbles();
        UpdateTouchInput();
        UpdateArrow();
        UpdateHUD();
    }

    if (GameStarted || GameEnded) {
        if (GameManager* gm = GameManager::currentInstance.get()) {
            if (GlobalData::gameMode == Mode::ENDLESS_MODE) {
                if (gm->isTimeBonus) {
                    if (gm->TimeBonusScore > 0) {
                        gm->TimeBonusScore -= dt;
                        // The bonus is time left, with 20 as a full bar: 5 left shows a quarter.
                        if (StarFill) StarFill->fillAmount = gm->TimeBonusScore / 20.0f;
                    } else {
                        setActive(imgScore, false);
                        gm->TimeBonusScore = 0;
                        if (StarFill) StarFill->fillAmount = 0;
                        // When the time is used up, the score bonus falls back to 1 and the badge
                        // is hidden.
                        gm->BonusScore = 1;
                        gm->isTimeBonus = false;
                    }
                }
            } else {
                // A level without a score target would give a fill of infinity; show it empty.
                const float fillScore = gm->ScoreTarget != 0 ? static_cast<float>(gm->CurrentScore) / static_cast<float>(gm->ScoreTarget) : 0.0f;
                if (StarFill) StarFill->fillAmount = fillScore;
            }
        }
        Bubble::delayDrop -= dt;
        if (Bubble::delayDrop < 0) Bubble::dem = 0;
    } else if (allLoadingDone && !startGamePhase1Ended && runNextPhase) {
        // The flag goes up first so this branch runs once. Stopping the routines ends the first
        // phase wherever it is waiting; otherwise it would go on to start a second phase of its
        // own.
        startGamePhase1Ended = true;
        stopAllRoutines();
        startRoutine(StartTheGamePhase2(true));
    } else if (!allLoadingDone && _board && _board->isDoneLoading()) {
        // Set at once, so the next frame doesn't start the first phase again.
        allLoadingDone = true;
        startRoutine(StartTheGamePhase1());
    }

    // Outside the play check above, so bubbles listed while the game is paused or over are still
    // popped and dropped.
    if (!KillList.empty() || !DropList.empty()) ExecuteBubbleList();
    if (needUpdateHUD) UpdateHUD();
}

void GameplayController::UpdateTimer(float dt) {
    GameManager* gm = GameManager::currentInstance.get();
    if (!gm || GlobalData::gameMode != Mode::TIMER) return;
    gm->timeCountdown -= dt;
    // At zero the clock is held there, and the board is asked again on each further frame of play
    // until the game ends or pauses.
    if (gm->timeCountdown <= 0) {
        gm->timeCountdown = 0;
        if (_board) _board->isNeedUpdateBoard(true);
    }
    // The fraction is cut off, so 9.7 seconds shows as 9 and the last part of a second as 0.
    if (txtCondition) txtCondition->text = std::to_string(static_cast<int>(gm->timeCountdown));
}

void GameplayController::BackKey() {
    if (!world().service<engine::Input>().getKeyUp(engine::Key::Back)) return;
    ScenePopups* scene = ScenePopups::current.get();

    // Tested before GameStarted, so the ending popups get the key even if that flag is still set.
    // The play-on popup comes before the win and lose popups, and the shop gets the key when none
    // of them is up.
    if (GameEnded) {
        if (scene && showing(scene->PlayOnPopup)) {
            scene->ClosePlayOn();
        } else if (scene && (showing(scene->LosePopup) || showing(scene->WinPopup))) {
            scene->Home();
        } else {
            shopBackKey();
        }
        return;
    }
    if (!GameStarted) return;
    // An open shop takes the key before the pause popup can react to it.
    if (isShoping) {
        shopBackKey();
        return;
    }
    if (Help::Helping() || !scene) return;
    if (showing(scene->PausePopup)) {
        scene->Resume();
    } else {
        scene->Pause();
    }
}

void GameplayController::UpdateHUD() {
    GameManager* gm = GameManager::currentInstance.get();
    if (!gm) return;
    const auto shown = [](ShownNumber& n, int value, std::string (*format)(int)) -> const std::string& {
        // The made flag matters for a first value of 0, which would otherwise equal the default
        // and leave the text empty.
        if (!n.made || n.value != value) n = {value, true, format(value)};
        return n.text;
    };
    if (txtCurScore) txtCurScore->text = shown(shownScore, gm->CurrentScore, GroupedNumber);

    // The bubbles in the launcher are no longer in RemainBubbleShoot: 3 remaining with one loaded
    // and one waiting makes 5, which brings up the warning below.
    realMain = gm->RemainBubbleShoot + (_loadedBubble ? 1 : 0) + (_waitingBubble ? 1 : 0);
    if (txtBubble) txtBubble->text = shown(shownShots, realMain, [](int v) { return std::to_string(v); });

    // Five shots left: the warning comes up once a game.
    if (realMain == 5 && !showed) {
        showed = true;
        if (ScenePopups::current) setActive(ScenePopups::current->WarningAlert, true);
    }
}

void GameplayController::ExecuteBubbleList() {
    // Walked by index: a pop's first step may list more bubbles, and they are handled now too.
    for (std::size_t i = 0; i < KillList.size(); ++i) {
        // Held by copy, since a pop that lists more bubbles can make KillList move its storage.
        const engine::Ref<Bubble> b = KillList[i];
        if (!b) continue;
        b->Kill(false);
        // Checked a second time because Kill may have destroyed the bubble.
        if (!b) continue;
        const BubbleList neighbours = b->linkedBubble;
        for (const engine::Ref<Bubble>& n : neighbours) {
            // A neighbour that is itself listed is skipped, as it pops in this same pass.
            if (!n || Contains(KillList, n)) continue;
            // A hidden colour is revealed when a neighbour pops.
            if (!isHidden(n->ID)) continue;
            n->SetBubbleColor(colourOf(n->ID), false);
            if (PartCloud) {
                PartCloud->gameObject()->setPosition(n->gameObject()->position());
                PartCloud->emit(8);
            }
        }
    }
    // Cleared only after the walk, because the membership test above needs the bubbles already
    // handled.
    KillList.clear();

    // Falls come after all the pops, and bubbles listed by a fall are reached in this loop too.
    for (std::size_t i = 0; i < DropList.size(); ++i) {
        const engine::Ref<Bubble> b = DropList[i];
        if (b) b->Drop();
    }
    DropList.clear();
}

// The caller must have checked _board. Only the height changes, and a board without a MovingQueue
// jumps there at once, whatever the seconds.
void GameplayController::MoveBoardTo(float y, float seconds) {
    GameObject* board = _board->gameObject();
    const Vec3 dest{board->position().x, y, board->position().z};
    if (MovingQueue* queue = board->getComponent<MovingQueue>()) {
        queue->moveTo(dest, seconds, Vec3::zero());
    } else {
        board->setPosition(dest);
    }
}

bool GameplayController::InRegion(const engine::Ref<engine::Collider2D>& region, Vec3 p) const {
    // True only when the collider found at the point is this very region, so another collider
    // returned for that point counts as outside. Without the first test, a missing region would
    // match a point where nothing is found.
    return region && world().service<engine::Physics2D>().overlapPoint(p.xy()) == region.get();
}

}  // namespace game
