// Contact of flying bubbles with the field, the pass-through shots, and landing on the grid.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "game/board/board_game.hpp"
#include "game/board/bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/bubbles/plume.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/number_text.hpp"

namespace game {

namespace {
// Taken bubbles are counted in countPowerShoot, which lives on the board and so carries over from
// frame to frame until a blast resets it.
constexpr int kPowerShotLimit = 7;
constexpr float kLandedZ = -0.5f;
// A back-off walk never needs this many steps; it only guards against a shot without velocity.
constexpr int kMaxBackOffSteps = 100000;

bool IsCaptivePart(int id) { return kindOf(id) == BubbleKind::Captive || kindOf(id) == BubbleKind::RightPart || kindOf(id) == BubbleKind::BottomPart; }
bool IsBlast(int id) { return kindOf(id) == BubbleKind::Fire || kindOf(id) == BubbleKind::RowLightning; }

engine::Vec3 WorldPos(const Bubble& b) { return b.gameObject()->position(); }

float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return engine::distance(a.xy(), b.xy()); }

// With the default rounding mode, ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// Anything but a blast is popped at once and also noted in `destroyed`. The caller must pass that
// list to RemoveBubble when its own walk is over.
void BubbleBoard::TakenByPassingShot(Bubble& b, BubbleList& destroyed) {
    // A blast is not popped by the shot; it goes off with the next processing pass.
    if (IsBlast(b.ID)) {
        _lastFlyingBubble = &b;
        needUpdateBoard = true;
    } else {
        destroyed.emplace_back(&b);
        PowerShootKill(b);
    }
}

// Takes each cached bubble whose centre lies closer than `radius` to the shot's centre, ignoring
// z. Captive parts and the kinds the rules spare stay, and a fire or row blast in reach is only
// set to go off.
void BubbleBoard::PowerShotBlast(const Bubble& shot, float radius, BubbleList& destroyed) {
    const engine::Vec3 centre = WorldPos(shot);
    // Index walk: the cache may change under the pop routines that start here.
    for (std::size_t i = 0; i < _bubbleCache.size(); ++i) {
        Bubble* c = _bubbleCache[i].get();
        if (!c || PlanarDistance(WorldPos(*c), centre) >= radius) continue;
        if (!IsCaptivePart(c->ID) && !rules.spares(c->kind())) TakenByPassingShot(*c, destroyed);
    }
}

// Returns true only when something stops the shot. Bubbles that are merely popped on the way still
// give false, so the caller lets the shot fly on. A null root is allowed: the contact is then
// checked for a place, and no touchedBubble is recorded.
bool BubbleBoard::MeetAnyBubble(engine::Vec3 pos, bool transparentCheck, engine::Ref<Bubble> root) {
    const float c = Bubble::BUBBLE_COLLIDE_RADIUS;
    const float r = Bubble::BUBBLE_RADIUS;
    // Below this height no bubble could pass the vertical test in the loop, so the walk is saved.
    // reduceY starts negative, which makes the vertical reach shorter than the horizontal one.
    if (pos.y < lowestBubblePos - (c + reduceY)) return false;

    Bubble* shot = root.get();
    const int rootId = shot ? shot->ID : 0;
    BubbleList destroyed;
    Bubble* touched = nullptr;

    for (std::size_t i = 0; i < _bubbleList.size(); ++i) {
        const engine::Ref<Bubble> ref = _bubbleList[i];
        Bubble* b = ref.get();
        if (!b) continue;
        const engine::Vec3 bp = WorldPos(*b);
        // The contact area is a box, not a circle, so a diagonal neighbour can count as met
        // although its centre is further away than c.
        if (!(std::fabs(bp.y - pos.y) < c + reduceY && std::fabs(bp.x - pos.x) < c)) continue;

        if (kindOf(rootId) == BubbleKind::PowerShot) {
            if (IsCaptivePart(b->ID) || rules.spares(b->kind())) {
                touched = b;
                break;
            }
            // A bubble already waiting for the processing pass must not be counted or popped a
            // second time.
            if (Contains(_nextProcessList, ref)) continue;
            ++countPowerShoot;
            if (BoardGame* gc = controller()) {
                if (engine::Image* meter = gc->imaSkillOn.get()) meter->fillAmount = 0;
            }
            TakenByPassingShot(*b, destroyed);
            // The first seven bubbles are just taken; the eighth makes the count 8, which is over
            // 7, and sets off the blast. A shield sets it off at any count.
            if (countPowerShoot > kPowerShotLimit || b->kind() == BubbleKind::Shield) {
                PowerShotBlast(*shot, 2 * r, destroyed);
                destroyed.push_back(root);
                PowerShootKill(*shot);
                countPowerShoot = 0;
            }
            continue;
        }
        if (kindOf(rootId) == BubbleKind::ColumnShot) {
            // Multipliers stop a column shot on both boards, whatever the rules' blastProof list
            // holds.
            if (IsCaptivePart(b->ID) || isMultiplier(b->ID)) {
                touched = b;
                break;
            }
            if (Contains(_nextProcessList, ref)) continue;
            // The count is raised without testing the limit, so it gives a later power shot a head
            // start: after five bubbles here, that shot's third makes 8 and blasts.
            if (rules.columnFeedsPower) ++countPowerShoot;
            TakenByPassingShot(*b, destroyed);
            continue;
        }
        if (transparentCheck && b->kind() == BubbleKind::Transparent) {
            if (rules.touchSounds) AudioController::PlaySFX("TouchBall");
            if (!Contains(_nextProcessList, ref)) {
                destroyed.push_back(ref);
                TransKill(*b);
            }
            continue;
        }
        // The first match in list order is the one reported, not the nearest.
        touched = b;
        break;
    }

    // Removal waits for the end of the walk, because erasing an entry during an index walk would
    // skip the one that moves into its place.
    for (const auto& d : destroyed) RemoveBubble(d);
    if (!touched) return false;
    if (BoardGame* gc = controller()) gc->BubbleMet(*touched);
    if (shot) shot->touchedBubble = touched;
    return true;
}

namespace {

// A bubble that a passing shot takes: it pops (a dragon piece falls) from here and resolves
// with the next processing pass.
void PassThroughKill(BubbleBoard& board, Bubble& bubble, bool byPowerShot) {
    bubble.dieDelayCount = 1;
    board._nextProcessList.emplace_back(&bubble);
    // The links just cut may have held other bubbles up, which is why the drop check is requested
    // below.
    bubble.DisconnectBubble();
    if (bubble.kind() == BubbleKind::DragonPiece) {
        bubble.Drop();
    } else {
        bubble.Kill(byPowerShot);
    }
    board.needUpdateDrop = true;
}

}  // namespace

void BubbleBoard::PowerShootKill(Bubble& bubble) { PassThroughKill(*this, bubble, true); }

void BubbleBoard::TransKill(Bubble& bubble) { PassThroughKill(*this, bubble, false); }

// A landing or a stop ends the walk for this frame, and the remaining shots wait for the next one.
// killFlyingBubble is emptied only by a walk that reaches its end.
void BubbleBoard::UpdateFlyingBubble() {
    BoardGame* gc = controller();
    if (!gc) return;
    const float r = Bubble::BUBBLE_RADIUS;
    auto& flying = gc->_flyingBubble;
    // Index walk: landings and pops take bubbles off the flying list while it is walked.
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const engine::Ref<Bubble> ref = flying[i];
        Bubble* f = ref.get();
        if (!f) return;
        const engine::Vec3 pos = WorldPos(*f);
        if (pos.y < lowestBubblePos - r) continue;
        const float boardY = gameObject()->position().y;

        if (f->kind() == BubbleKind::ColumnShot) {
            if (f->tapBorder) {
                f->isNotScore = true;
                f->isMoving = false;
                gc->AddBubbleToKillList(ref);
                // Erasing from the flying list here would shift the next shot into this index and
                // skip it, so the shot is only noted.
                killFlyingBubble.push_back(ref);
                needUpdateBoard = true;
            } else if (MeetAnyBubble(pos, true, ref)) {
                // Captive parts and multipliers stop a column shot, which then lands like an
                // ordinary one.
                AddFlyingBubble(ref);
                return;
            }
            continue;
        }
        if (f->kind() == BubbleKind::PowerShot) {
            // A stopped power shot is not landed here, unlike the other kinds.
            if (MeetAnyBubble(pos, true, ref)) return;
            if (pos.y > boardY) {
                // Past the top row: the shot goes off where it is.
                BubbleList destroyed;
                // This blast reaches r, half the radius of the one set off by the count.
                PowerShotBlast(*f, r, destroyed);
                for (const auto& d : destroyed) RemoveBubble(d);
                PowerShootKill(*f);
                countPowerShoot = 0;
            }
            continue;
        }
        // Above the board the contact test is skipped; AddFlyingBubble runs its own once the shot
        // is in its cell.
        if (pos.y > boardY || MeetAnyBubble(pos, true, ref)) {
            AddFlyingBubble(ref);
            return;
        }
    }
    for (const auto& k : killFlyingBubble) std::erase(flying, k);
    killFlyingBubble.clear();
}

// The object must already be a child of the bubble container, since the cell is worked out from
// its local position.
void BubbleBoard::SnapToCell(Bubble& root) {
    engine::GameObject* obj = root.gameObject();
    const float r = Bubble::BUBBLE_RADIUS;
    const float pitch = RowPitch();
    engine::Vec3 step{root.velocity.x / 10, root.velocity.y / 10, 0};

    int row = 0;
    int column = 0;
    auto locate = [&] {
        const engine::Vec3 local = obj->localPosition;
        // The row comes first because it decides the sideways shift. Columns are r apart: on a
        // shifted row, a local x of 2.5r less r/2 gives column 2.
        row = RoundHalfEven(local.y / pitch);
        const float shift = CheckLeftDisplacement(row) ? 0.0f : r / 2;
        column = RoundHalfEven((local.x - shift) / r);
    };
    locate();
    // Walk back along the path, mirrored at the side walls, until the cell is free.
    for (int n = 0; n < kMaxBackOffSteps && GetBubbleAtGrid(column, row, true); ++n) {
        engine::Vec3 p = obj->position() - step;
        if (p.x <= BubbleGame::leftWall + r / 2) {
            p.x = BubbleGame::leftWall + r / 2;
            // Flipping step.x turns the backward walk away from the wall, while its vertical part
            // goes on unchanged.
            step.x = -step.x;
        } else if (p.x >= BubbleGame::rightWall - r / 2) {
            p.x = BubbleGame::rightWall - r / 2;
            step.x = -step.x;
        }
        obj->setPosition(p);
        locate();
    }
    obj->localPosition = LocalCell(column, row, kLandedZ);
    root._positionX = column;
    root._positionY = row;
}

void BubbleBoard::TopRowBookkeeping(const Bubble& root) {
    if (GlobalData::gameMode != GlobalData::GameMode::CLEARTOP_MODE) return;
    if (root._positionY != 0 || !clearsTopCell(root.ID)) return;
    GameManager* gm = GameManager::currentInstance.get();
    if (!gm) return;
    // A goal already met stays met, on the counter too.
    if (!gm->goalReached) {
        // topCount counts down, one for each bubble landed in row 0 that clears its cell.
        gm->topCount -= 1;
        if (BoardGame* gc = controller()) {
            if (engine::TextLabel* label = gc->txtCondition.get()) label->text = GoalProgress(gm->topCount, 6);
        }
    }
    if (BubblePrefabManager* prefabs = BubblePrefabManager::_instance.get()) {
        for (const auto& plume : prefabs->PlumeAniList) {
            // The plume is moved away rather than destroyed, so it stays in PlumeAniList. This
            // happens even when the goal was met before.
            if (Plume* p = plume.get(); p && p->posX == root._positionX) p->gameObject()->setPosition({10, 10, 10});
        }
    }
}

// Lands a shot, in a fixed order: off the flying list, into the container, snapped to a cell,
// linked, and only then checked for contact and reactions. Each step relies on the position or
// links set before it.
void BubbleBoard::AddFlyingBubble(engine::Ref<Bubble> rootRef) {
    Bubble* root = rootRef.get();
    if (!root) return;
    BoardGame* gc = controller();
    if (gc) std::erase(gc->_flyingBubble, rootRef);
    root->isMoving = false;
    engine::GameObject* obj = root->gameObject();
    obj->tag = "bubble";
    obj->setParent(BubbleContainer(), true);

    SnapToCell(*root);
    SetBubbleLink(*root);
    // The landed bubble is not in _bubbleList yet, so it cannot meet itself. The call pops
    // transparent bubbles at the final place, and its result is not needed.
    MeetAnyBubble(WorldPos(*root), true, nullptr);

    if (IsBlast(root->ID) && root->linkedBubble.empty()) {
        // Nothing to set off: it goes without effect.
        root->isNotScore = true;
        if (gc) gc->AddBubbleToKillList(rootRef);
    } else {
        _bubbleList.push_back(rootRef);
        _bubbleCache.push_back(rootRef);
        RunNeighbourReactions(*root);
        TopRowBookkeeping(*root);
    }
    needUpdateBoard = true;
}

}  // namespace game
