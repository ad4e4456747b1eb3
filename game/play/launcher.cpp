// The launcher: the loaded and the waiting bubble, swapping them, firing, the flight step and
// the wall test, and recolouring shooter bubbles whose colour has left the board.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweener.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"

namespace game {

using engine::GameObject;
using engine::Routine;
using engine::Vec3;
using Mode = GlobalData::GameMode;

namespace {

constexpr Vec3 kWaitingScale{0.55f, 0.55f, 1};
constexpr Vec3 kLoadedScale{0.62f, 0.62f, 1};
constexpr float kLoadTime = 0.25f;
// Degrees in one radian, 180 / pi.
constexpr float kDegrees = 57.29578f;

// Loading and swapping bend through this point below the launcher.
constexpr float kBendX = -1.2f;
constexpr float kBendY = -2.3f;

// The engine's path makes its own end controls, so each listed point is passed once.
void bendInto(engine::Tweener& tweens, GameObject* o, float bendZ, Vec3 destination) {
    // The start is read at the moment of the call, so a bubble already on its way bends on from
    // where it is.
    const Vec3 from = o->position();
    tweens.moveSpline(o, {from, Vec3{kBendX, kBendY, bendZ}, destination}, kLoadTime);
}

// Kinds whose colour is not looked for on the board. BoardHasBubbleWithID answers false for them,
// so a caller that wants to spare them has to ask here as well.
bool seenOnBoardExempt(int id) {
    const BubbleKind kind = kindOf(id);
    return kind == BubbleKind::Same || kind == BubbleKind::Fire || kind == BubbleKind::RowLightning;
}

}  // namespace

void GameplayController::InitBubbleShoot() {
    CreateBubbleShoot(0);
    shootDelay = 0;
}

// Fills the waiting place. An id of 0 takes a random colour from the board, -1 leaves the place
// empty, and another id is used as given. With no shots left it returns before touching
// _waitingBubble.
void GameplayController::CreateBubbleShoot(int id) {
    GameManager* gm = GameManager::currentInstance.get();
    if (!gm || gm->RemainBubbleShoot <= 0) return;
    const int boardColor = _board ? _board->GetRandomColor() : 0;
    if (id == 0) id = boardColor;
    if (id == -1) {
        _waitingBubble = nullptr;
        return;
    }
    if (!BubbleHolderPrefabs || !WaitingPosition) return;

    GameObject* o = world().instantiate(*BubbleHolderPrefabs, WaitingPosition->position());
    o->setRotationZ(WaitingPosition->rotationZ());
    Bubble* b = o->getComponent<Bubble>();
    if (!b) return;
    _waitingBubble = b;

    // The callback holds a Ref, not a bare this, because the bubble may outlive the controller; it
    // then reports no wall.
    b->MotionDelegate([self = engine::Ref<GameplayController>(this)](Vec3 position, Bubble& bubble) {
        return self ? self->onBubbleMove(position, bubble) : Bubble::WALL_NONE;
    });
    b->SetBubbleColor(id, false);
    b->isMoving = true;

    o->localScale = Vec3::zero();
    world().service<engine::Tweener>().scaleTo(o, kWaitingScale, 0.25f);
    o->setPosition(WaitingPosition->position());
    o->tag = "flyingbubble";
    o->setParent(BoardAttachPoint.get(), true);

    const Mode mode = GlobalData::gameMode;
    if (mode != Mode::ENDLESS_MODE && mode != Mode::TIMER) {
        // A shot is counted when its bubble is made, not when it is fired. From 30, the first
        // waiting bubble leaves 29, and loading it makes the next one and leaves 28.
        gm->RemainBubbleShoot -= 1;
    } else if (mode == Mode::TIMER && GameEnded) {
        gm->RemainBubbleShoot -= 1;  // the win sequence's bonus shots
    }
}

void GameplayController::LoadBubbleShoot() {
    if (!_waitingBubble) return;
    _loadedBubble = _waitingBubble;
    GameObject* o = _loadedBubble->gameObject();
    engine::Tweener& tweens = world().service<engine::Tweener>();
    // Ends the growth tween begun in CreateBubbleShoot, which would otherwise pull the scale back
    // to the waiting size.
    tweens.cancel(o);
    o->localScale = kLoadedScale;
    if (LoadedPosition) {
        const float bendZ = WaitingPosition ? WaitingPosition->position().z : o->position().z;
        bendInto(tweens, o, bendZ, LoadedPosition->position());
    }

    // Cleared before the call because CreateBubbleShoot may return early. With no shots left, the
    // same bubble would otherwise sit in both places.
    _waitingBubble = nullptr;
    CreateBubbleShoot(0);

    if (HumanShoot) HumanShoot->play("Human");
    if (_shootArrow && _loadedBubble) _shootArrow->UpdateDotColor(_loadedBubble->ID);
}

Routine GameplayController::SwappingBubble() {
    // The roles change at once and the movement follows 0.1 s later. Either place may be empty, so
    // each is tested after the wait.
    std::swap(_loadedBubble, _waitingBubble);
    co_await engine::WaitSeconds{0.1f};

    if (HumanShoot) HumanShoot->play("Human");
    engine::Tweener& tweens = world().service<engine::Tweener>();
    if (_waitingBubble && WaitingPosition) {
        GameObject* o = _waitingBubble->gameObject();
        o->localScale = kWaitingScale;
        bendInto(tweens, o, o->position().z, WaitingPosition->position());
    }
    if (_loadedBubble && LoadedPosition) {
        GameObject* o = _loadedBubble->gameObject();
        o->localScale = kLoadedScale;
        bendInto(tweens, o, o->position().z, LoadedPosition->position());
    }
    AudioController::PlaySFX("SwapBall");
    if (_shootArrow && _loadedBubble) _shootArrow->UpdateDotColor(_loadedBubble->ID);
    co_await engine::WaitSeconds{0.15f};

    // Only cleared here: the caller has to set it before starting the routine.
    swappingBubble = false;
}

void GameplayController::ShootBubble(Vec3 pos) {
    if (!_loadedBubble || !LoadedPosition) return;
    // A bubble still marked as moving, or a delay not yet run down, drops the shot without
    // queueing it.
    if (_loadedBubble->isMoving || shootDelay > 0) return;
    if (FiringClosed()) return;

    const Vec3 d = pos - LoadedPosition->position();
    const float theta = std::atan2(d.y, d.x) * kDegrees;
    if (_shootArrow) _shootArrow->gameObject()->setRotationZ(theta);

    // A speed left unset in the scene would send the bubble to infinity; treat it as 1.
    const float speed = _flyingSpeed != 0 ? static_cast<float>(_flyingSpeed) : 1.0f;
    // theta is measured from the x axis, r from straight up, which is why sine gives x and cosine
    // gives y. Aiming straight up, theta is 90 and r is 0, so the velocity is (0, 1 / speed).
    // Since speed divides, a larger _flyingSpeed makes a slower bubble.
    const float r = (90 - theta) * engine::kPi / 180;
    _loadedBubble->velocity = {std::sin(r) / speed, std::cos(r) / speed};

    _loadedBubble->isMoving = true;
    // Handed to the flight list before the loaded place is emptied, so UpdateFlyingBubble can go
    // on moving it.
    _flyingBubble.push_back(_loadedBubble);
    _loadedBubble = nullptr;
    if (ArrowShoot) ArrowShoot->play("shoot");
    shootDelay = SHOOT_DELAY_TIME;
}

void GameplayController::UpdateFlyingBubble() {
    // Goes by index, reads the size on each turn and copies the Ref, so the loop holds up if a
    // move changes the list.
    for (std::size_t i = 0; i < _flyingBubble.size(); ++i) {
        const engine::Ref<Bubble> b = _flyingBubble[i];
        if (b) b->UpdateMove();
    }
}

// The first match wins, so in an upper corner the top is reported rather than the side. The margin
// is half of BUBBLE_RADIUS, and a bubble exactly on the limit has not yet hit.
int GameplayController::onBubbleMove(Vec3 position, Bubble&) {
    const float half = Bubble::BUBBLE_RADIUS / 2;
    if (position.y > topWall - half) return Bubble::WALL_TOP;
    if (position.y < botWall + half) return Bubble::WALL_BOTTOM;
    if (position.x < leftWall + half) return Bubble::WALL_LEFT;
    if (position.x > rightWall - half) return Bubble::WALL_RIGHT;
    return Bubble::WALL_NONE;
}

bool GameplayController::BoardHasBubbleWithID(int id) const {
    if (!_board || seenOnBoardExempt(id)) return false;
    const IBubbleBoard::BubbleList* list = _board->getBubbleList();
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [id](const engine::Ref<Bubble>& b) { return b && b->ID == id; });
}

void GameplayController::BoardChanged() { needUpdateBullet = true; }

// Gives shooter bubbles a colour the board still has. It needs at least one live bubble to draw
// from; on an empty board it returns with needUpdateBullet still set.
void GameplayController::UpdateBulletBubbles() {
    const IBubbleBoard::BubbleList* list = _board ? _board->getBubbleList() : nullptr;
    const bool boardHasBubbles =
        list && std::any_of(list->begin(), list->end(), [](const engine::Ref<Bubble>& b) { return static_cast<bool>(b); });
    if (!boardHasBubbles) return;  // asked again next frame

    if (_waitingBubble && !BoardHasBubbleWithID(_waitingBubble->ID)) {
        _waitingBubble->SetBubbleColor(_board->GetRandomColor(), false);
    }
    // The exempt kinds are tested separately because the board search answers false for them too.
    // Once the game has ended the loaded bubble keeps its colour.
    if (_loadedBubble && !BoardHasBubbleWithID(_loadedBubble->ID) && !seenOnBoardExempt(_loadedBubble->ID) && !GameEnded) {
        _loadedBubble->SetBubbleColor(_board->GetRandomColor(), false);
    }
    needUpdateBullet = false;
    // The aiming dots follow the loaded bubble, whose colour may just have changed.
    if (_loadedBubble && _shootArrow) _shootArrow->UpdateDotColor(_loadedBubble->ID);
}

}  // namespace game
