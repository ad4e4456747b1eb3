// The rules of play: neighbour reactions of a landed shot, one a kind, and the processing pass
// with its colour, fire and row paths and combos.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/renderables.hpp"
#include "engine/tween/tweener.hpp"
#include "game/board/board_game.hpp"
#include "game/board/bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"

namespace game {

// What a blast does to the bubbles it reaches: those spared stay, those dropped fall, those
// chained go off in turn, and every other one pops.
struct BlastSweep {
    // Leaves each bubble the delay it already has, such as the grid distance set by the
    // connected-bubble walk.
    static constexpr int kKeepDelay = -1;
    int delay;  // pop delay given to each bubble taken, or kKeepDelay
    std::span<const BubbleKind> spared, dropped, chained;
};

namespace {
constexpr std::size_t kDoubleScoreSprite = 10;
constexpr float kWobble = 0.12f;
constexpr float kWobbleTime = 0.1f;
constexpr float kSwallowTime = 0.5f;
constexpr float kMissPenalty = 0.04f;
constexpr int kBurst = 8;

constexpr BubbleKind kCaptiveHolders[] = {BubbleKind::Captive, BubbleKind::RightPart};
constexpr BubbleKind kDragonPiece[] = {BubbleKind::DragonPiece};
constexpr BubbleKind kCaptiveParts[] = {BubbleKind::DragonPiece, BubbleKind::Captive, BubbleKind::RightPart};
constexpr BubbleKind kCaptivePartsAndBase[] = {BubbleKind::DragonPiece, BubbleKind::Captive, BubbleKind::RightPart,
                                               BubbleKind::BottomPart};
constexpr BubbleKind kFire[] = {BubbleKind::Fire};
constexpr BubbleKind kBlasts[] = {BubbleKind::Fire, BubbleKind::RowLightning};

// A fire bubble or a row lightning that a shot has touched, and the shot of either booster.
constexpr BlastSweep kFireTouched{1, {}, kCaptivePartsAndBase, kBlasts};
// Row lightning is not in the chained list, so the touched one pops with its row instead of
// starting a second row blast.
constexpr BlastSweep kRowTouched{1, {}, kCaptiveParts, kFire};
// Keeping the walk's delays makes the blast spread outwards: for a fire at (4, -3), the bubble at
// (5, -4) has a delay of 1 + 1 = 2.
constexpr BlastSweep kFireShot{BlastSweep::kKeepDelay, kCaptiveHolders, kDragonPiece, {}};
constexpr BlastSweep kRowShot{0, {}, kCaptiveParts, {}};

bool In(std::span<const BubbleKind> kinds, BubbleKind kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

engine::Vec3 WorldPos(const Bubble& b) { return b.gameObject()->position(); }

// The bubble's visible part: its picture, which is its first child.
engine::GameObject* Look(const Bubble& b) {
    if (engine::GameObject* picture = b.ShowingPart.get()) return picture;
    return b.gameObject()->child(0);
}

void BurstAt(const engine::Ref<engine::ParticleEmitter>& effect, engine::Vec3 at) {
    if (engine::ParticleEmitter* e = effect.get()) {
        e->gameObject()->setPosition(at);
        e->emit(kBurst);
    }
}

}  // namespace

void BubbleBoard::ToKillList(Bubble& b) {
    if (BoardGame* gc = controller()) gc->AddBubbleToKillList(&b);
}

void BubbleBoard::ToDropList(Bubble& b) {
    if (BoardGame* gc = controller()) gc->AddBubbleToDropList(&b);
}

// Takes the bubble out of both lists and then breaks its links, so that neither grid lookups nor
// walks through its neighbours meet it again.
void BubbleBoard::TakeOffGrid(Bubble& b) {
    RemoveBubble(&b);
    b.DisconnectBubble();
}

// Members must not be one of the board's own lists: TakeOffGrid erases from _bubbleList and
// _bubbleCache, and a chained blast clears _connectedList, all while this loop runs. Callers pass
// a local list or a copy.
void BubbleBoard::SweepAway(const BubbleList& members, const BlastSweep& sweep) {
    for (const auto& m : members) {
        Bubble* mb = m.get();
        // Spared bubbles are skipped before anything is written, so they keep their delay, their
        // links and their place on the grid.
        if (!mb || In(sweep.spared, mb->kind()) || rules.spares(mb->kind())) continue;
        if (sweep.delay != BlastSweep::kKeepDelay) mb->dieDelayCount = sweep.delay;
        const BubbleKind kind = mb->kind();
        if (In(sweep.dropped, kind)) {
            ToDropList(*mb);
        } else if (In(sweep.chained, kind)) {
            // The chained bubble is passed off as the shot and a whole processing pass runs here,
            // nested in the sweep, with its own blast and its own drop of unhung bubbles, before
            // the next member is looked at.
            _lastFlyingBubble = m;
            UpdateProcessList();
        } else {
            ToKillList(*mb);
        }
        // Must follow the blast above: ProcessFire finds its targets through the bubble's links,
        // so a fire already taken off the grid would reach nothing.
        TakeOffGrid(*mb);
    }
}

// Pushes the bubble by 0.12 of the given vector, so a neighbour one unit away shifts by 0.12, and
// the ping-pong loop brings it back. The z part is dropped to keep the bubble in its plane.
void BubbleBoard::Wobble(Bubble& b, engine::Vec3 away) {
    engine::GameObject* obj = b.gameObject();
    const engine::Vec3 push{away.x * kWobble, away.y * kWobble, 0};
    b.world().service<engine::Tweener>().moveLocalTo(obj, obj->localPosition + push, kWobbleTime).setLoopPingPong(1);
}

// A neighbour that a landed shot touches, as each kind's reaction sees it.
struct NeighbourTouch {
    Bubble& root;
    const engine::Ref<Bubble>& rootRef;
    const engine::Ref<Bubble>& ref;
    Bubble& b;
    bool allFans;     // every neighbour so far is a fan
    bool repainted;   // a same-colour bubble took the shot's colour
};

namespace {

// Shots that leave rainbow and same-colour bubbles alone.
bool IsBoosterShot(BubbleKind kind) {
    return kind == BubbleKind::Fire || kind == BubbleKind::RowLightning || kind == BubbleKind::ColumnShot ||
           kind == BubbleKind::PowerShot;
}

}  // namespace

// Collects the shot's direct neighbours first and then lets each react by its kind. The separate
// list matters because reactions take bubbles off the grid and so change the links being walked.
// The reactions mostly raise flags; the drop itself waits for UpdateProcessList.
void BubbleBoard::RunNeighbourReactions(Bubble& root) {
    using Reaction = void (BubbleBoard::*)(NeighbourTouch&);
    // By kind from the first special one on; colours and hidden colours have theirs below.
    static constexpr int kFirstSpecial = idOf(BubbleKind::Transparent);
    // Indexed by the distance of a kind's id from Transparent. Kinds that are not set keep a null
    // entry, which means that they do not react to a touch.
    static constexpr auto kReactions = [] {
        std::array<Reaction, kLastKind - kFirstSpecial + 1> table{};
        const auto set = [&table](BubbleKind kind, Reaction r) { table[static_cast<std::size_t>(idOf(kind) - kFirstSpecial)] = r; };
        set(BubbleKind::Rainbow, &BubbleBoard::ReactRainbow);
        set(BubbleKind::HiddenFive, &BubbleBoard::ReactHidden);
        set(BubbleKind::Ice, &BubbleBoard::ReactIce);
        set(BubbleKind::Fan, &BubbleBoard::ReactFan);
        set(BubbleKind::Same, &BubbleBoard::ReactSame);
        set(BubbleKind::Fire, &BubbleBoard::ReactFire);
        set(BubbleKind::RowLightning, &BubbleBoard::ReactRow);
        return table;
    }();
    // Ids below the first special kind go to the hidden or the plain reaction without the table,
    // and ids above the last kind get no reaction, so the index stays within the array.
    const auto reactionTo = [](int id) -> Reaction {
        if (id < kFirstSpecial) return isHidden(id) ? &BubbleBoard::ReactHidden : &BubbleBoard::ReactPlain;
        if (id > kLastKind) return nullptr;
        return kReactions[static_cast<std::size_t>(id - kFirstSpecial)];
    };

    const engine::Ref<Bubble> rootRef(&root);
    BubbleList neighbours;
    // One step reaches only direct neighbours, so the shot is not in the list. The walk also
    // overwrites the neighbours' pop delays and delay roots.
    GetConnectedBubble(root, neighbours, 1, Link::AnyKind);

    bool allFans = true;
    bool repainted = false;
    for (const auto& ref : neighbours) {
        Bubble* b = ref.get();
        if (!b || b->kind() != BubbleKind::Fan) allFans = false;
        if (!b) continue;
        if (const Reaction react = reactionTo(b->ID)) {
            NeighbourTouch touch{root, rootRef, ref, *b, allFans, repainted};
            (this->*react)(touch);
            // The touch is rebuilt for each neighbour, so the flag is carried over by hand; once a
            // bubble has been repainted it stays set for the rest of the loop.
            repainted = touch.repainted;
        }
        for (const auto& nref : b->linkedBubble) {
            if (Bubble* n = nref.get()) Wobble(*n, WorldPos(*n) - WorldPos(*b));
        }
        // Set again after each neighbour because a chained blast runs a processing pass that
        // clears it. After a repaint it is left empty, so the next pass runs no colour, fire or
        // row path for this shot.
        _lastFlyingBubble = repainted ? engine::Ref<Bubble>() : rootRef;
    }
}

// Every bubble of the shot's colour in the lower part of the field pops, the rainbow last
// but first in the wave.
void BubbleBoard::ReactRainbow(NeighbourTouch& t) {
    const int rootId = t.root.ID;
    // A rainbow has no colour of its own to clear, and booster shots are handled by their own
    // paths.
    if (kindOf(rootId) == BubbleKind::Rainbow || IsBoosterShot(kindOf(rootId))) return;
    BubbleList cleared;
    for (const auto& c : _bubbleCache) {
        const Bubble* cb = c.get();
        // With the lowest row at -12 the limit is -4, and since it is exclusive the rows from -12
        // to -5 are cleared, eight in all.
        if (cb && cb->ID == rootId && static_cast<float>(cb->_positionY) < lowestBubbleY + 8) cleared.push_back(c);
    }
    cleared.push_back(t.ref);
    if (rules.rainbowWave) std::reverse(cleared.begin(), cleared.end());
    int delay = 1;
    for (const auto& c : cleared) {
        Bubble* cb = c.get();
        if (!cb) continue;
        // In a wave the reversed list gives the rainbow 1, and the matching bubbles 2, 3 and so
        // on; otherwise all pop together at 0.
        cb->dieDelayCount = rules.rainbowWave ? delay++ : 0;
        cb->neededFillPower = true;
        ToKillList(*cb);
        TakeOffGrid(*cb);
    }
    needUpdateDrop = true;
}

void BubbleBoard::ReactHidden(NeighbourTouch& t) { startRoutine(ActiveStaticBall(t.ref, t.rootRef)); }

// Ice cracks on the first touch and pops on the second; only a rainbow shot survives it.
void BubbleBoard::ReactIce(NeighbourTouch& t) {
    Bubble& b = t.b;
    AudioController::PlaySFX("IceBreak");
    if (BoardGame* gc = controller()) BurstAt(gc->PartIce, WorldPos(b));
    if (b.isIceBreak) {
        ToKillList(b);
        TakeOffGrid(b);
    } else {
        engine::GameObject* look = Look(b);
        engine::SpriteRenderer* sprite = look ? look->getComponentInChildren<engine::SpriteRenderer>() : nullptr;
        BubblePrefabManager* prefabs = BubblePrefabManager::_instance.get();
        if (sprite && prefabs) sprite->sprite = prefabs->iceBreak;
        b.isIceBreak = true;
    }
    // Any other shot is used up by the ice: it is marked as not scoring and leaves the grid at
    // once.
    if (t.root.kind() != BubbleKind::Rainbow) {
        t.root.isNotScore = true;
        ToKillList(t.root);
        TakeOffGrid(t.root);
    }
    needUpdateDrop = true;
}

// A shot that touches nothing but fans is swallowed.
void BubbleBoard::ReactFan(NeighbourTouch& t) {
    if (t.allFans) startRoutine(ActiveFanBubble(t.ref, t.rootRef));
}

// The same-colour bubble and the colours around it take the shot's colour.
void BubbleBoard::ReactSame(NeighbourTouch& t) {
    const int rootId = t.root.ID;
    if (kindOf(rootId) == BubbleKind::HiddenFive || IsBoosterShot(kindOf(rootId))) return;
    AudioController::PlaySFX("SameSound");
    BubbleList group;
    // Reaches neighbours and then their neighbours, depth first. A bubble first met on the second
    // step is not expanded later, even if it is also a direct neighbour, so the group can be
    // smaller than everything within two steps.
    GetConnectedBubble(t.b, group, 2, Link::AnyKind);
    for (const auto& g : group) {
        Bubble* gb = g.get();
        // Hidden and special bubbles have ids above kColours and are left as they are. That
        // includes the same-colour bubble, which is why it is repainted separately below.
        if (gb && gb->ID <= kColours) gb->SetBubbleColor(rootId, false);
    }
    t.b.SetBubbleColor(rootId, false);
    t.repainted = true;
}

void BubbleBoard::ReactFire(NeighbourTouch& t) {
    // Each neighbour followed by its own neighbours, then the fire bubble: everything within two
    // steps, the shot included.
    BubbleList group;
    // Each neighbour is expanded in its own one-step search. A single two-step walk would leave
    // out the far side of a neighbour that it first met through another neighbour.
    for (std::size_t i = 0; i < t.b.linkedBubble.size(); ++i) {
        const engine::Ref<Bubble> nref = t.b.linkedBubble[i];
        Bubble* n = nref.get();
        if (!n) break;
        if (!Contains(group, nref)) group.push_back(nref);
        GetConnectedBubble(*n, group, 1, Link::AnyKind);
    }
    // The fire bubble is its neighbours' neighbour too; it goes last and only once, so that it
    // goes off once.
    std::erase(group, t.ref);
    group.push_back(t.ref);
    SweepAway(group, kFireTouched);
    needUpdateDrop = true;
}

void BubbleBoard::ReactRow(NeighbourTouch& t) {
    BubbleList line;
    // The row is copied out before the sweep because the sweep erases from the cache. Only bubbles
    // inside the current window can be hit, and the lightning is swept along with its row.
    for (const auto& c : _bubbleCache) {
        const Bubble* cb = c.get();
        if (cb && cb->_positionY == t.b._positionY) line.push_back(c);
    }
    SweepAway(line, kRowTouched);
    needUpdateDrop = true;
}

// A plain bubble only wobbles away from the shot.
void BubbleBoard::ReactPlain(NeighbourTouch& t) {
    Wobble(t.b, WorldPos(t.b) - WorldPos(t.root));
    // With this rule off, Miss plays the sound instead, so it is heard once for a failed shot
    // rather than for each bubble touched.
    if (rules.touchSounds) AudioController::PlaySFX("TouchBall");
}

// Both references are taken by value because the routine outlives the call that started it. The id
// changes to the plain colour before the wait, while the picture is changed only after it.
engine::Routine BubbleBoard::ActiveStaticBall(engine::Ref<Bubble> bubble, engine::Ref<Bubble> root) {
    Bubble* b = bubble.get();
    if (!b) co_return;
    b->ID = colourOf(b->ID);
    co_await engine::EndOfFrame{};
    // The bubble may have been destroyed during the wait, so the pointer from before it cannot be
    // used again.
    b = bubble.get();
    if (!b) co_return;
    const Bubble* r = root.get();
    // A bubble that turns out to have the shot's colour gets no new picture, burst or sound.
    if (r && r->ID == b->ID) co_return;
    b->SetBubbleColor(b->ID, false);
    if (BoardGame* gc = controller()) BurstAt(gc->PartCloud, WorldPos(*b));
    if (rules.cloudSounds) AudioController::PlaySFX("CloudBreak");
}

engine::Routine BubbleBoard::ActiveFanBubble(engine::Ref<Bubble> bubble, engine::Ref<Bubble> root) {
    Bubble* fan = bubble.get();
    Bubble* shot = root.get();
    if (!fan || !shot) co_return;
    shot->isNotScore = true;
    engine::GameObject* mouth = Look(*fan);
    engine::GameObject* obj = shot->gameObject();
    // The shot becomes a child of the fan's picture but keeps its place on screen, so that moving
    // it to local zero draws it into the fan, wherever that moves meanwhile.
    obj->setParent(mouth ? mouth : fan->gameObject(), true);
    auto& tweens = world().service<engine::Tweener>();
    tweens.moveLocalTo(obj, engine::Vec3::zero(), kSwallowTime);
    tweens.scaleTo(obj, engine::Vec3::zero(), kSwallowTime);
    // Waits exactly as long as the two tweens run; removing the shot sooner would cut the
    // swallowing short. The shot stays on the grid until then.
    co_await engine::WaitSeconds{kSwallowTime};
    shot = root.get();
    if (!shot) co_return;
    ToKillList(*shot);
    TakeOffGrid(*shot);
}

void BubbleBoard::ShowImgDoubleScore(int score) {
    if (score < rules.doubleScoreCombo) return;
    BoardGame* gc = controller();
    if (gc) {
        if (engine::SpriteRenderer* centre = gc->imgScoreCenter.get()) {
            centre->gameObject()->setActive(true);
            if (gc->arrImgCondition.size() > kDoubleScoreSprite) centre->sprite = gc->arrImgCondition[kDoubleScoreSprite];
        }
        if (engine::ParticleEmitter* hole = gc->PartHole.get()) {
            hole->looping = true;
            hole->play();
        }
    }
    // Set even when there is no controller to show the effect. ComboStep tests this flag, so the
    // display is started once per combo until Miss clears it.
    if (GameManager* gm = GameManager::currentInstance.get()) gm->doubleScore = true;
}

// Every successful shot or blast counts one step. The count keeps rising after the score has
// doubled; with a threshold of 3, the third step starts the doubling and later ones only count.
void BubbleBoard::ComboStep(bool mayDouble) {
    GameManager* gm = GameManager::currentInstance.get();
    if (!gm) return;
    ++gm->ComboCount;
    if (mayDouble && !gm->doubleScore) ShowImgDoubleScore(gm->ComboCount);
}

void BubbleBoard::Miss() {
    if (!rules.touchSounds) AudioController::PlaySFX("TouchBall");
    if (GameManager* gm = GameManager::currentInstance.get()) {
        gm->ComboCount = 0;
        gm->doubleScore = false;
    }
    BoardGame* gc = controller();
    if (!gc) return;
    // Turning off looping lets the effect run out by itself instead of cutting it off.
    if (engine::ParticleEmitter* hole = gc->PartHole.get()) hole->looping = false;
    // Each miss takes 0.04 from the meter and stops at empty: 0.10 becomes 0.06, and 0.03 becomes
    // 0.
    if (engine::Image* meter = gc->imaSkillOn.get()) meter->fillAmount = std::max(0.0f, meter->fillAmount - kMissPenalty);
}

void BubbleBoard::ProcessColour(Bubble& shot) {
    const engine::Ref<Bubble> ref(&shot);
    _connectedList.clear();
    shot.dieDelayCount = 0;
    // Making the shot its own delay root gives the walk its origin: for a shot at (3, -5), a
    // matching bubble at (5, -6) waits 2 + 1 = 3 counts.
    shot.rootDelay = ref;
    _connectedList.push_back(ref);
    GetConnectedBubble(shot, _connectedList, kWholeGroup, Link::SameColour);
    // The shot is in the list itself, so a match needs it and at least two connected bubbles of
    // its colour.
    if (_connectedList.size() > 2) {
        ComboStep(true);
        for (const auto& m : _connectedList) {
            // Matches are only queued here; UpdateProcessList takes them off the grid right after
            // this returns. The check keeps a bubble from being queued twice.
            if (!Contains(_nextProcessList, m)) _nextProcessList.push_back(m);
        }
        // Holds the field still for this long, counted down in UpdateMoving, before it moves to
        // its new place.
        delayMoving = BubbleGame::timeCount;
    } else {
        Miss();
    }
    _connectedList.clear();
    // Without this the next processing pass would treat the same shot as newly landed and count
    // another combo step or miss.
    _lastFlyingBubble = nullptr;
}

void BubbleBoard::ProcessFire(Bubble& fire) {
    const engine::Ref<Bubble> ref(&fire);
    if (rules.blastSounds) AudioController::PlaySFX("Bomb");
    _connectedList.clear();
    fire.isNotScore = true;
    fire.dieDelayCount = 0;
    fire.rootDelay = ref;
    _connectedList.push_back(ref);
    GetConnectedBubble(fire, _connectedList, 2, Link::AnyKind);
    // The sweep gets a copy, so that its loop does not depend on _connectedList, which the
    // processing paths clear.
    SweepAway(BubbleList(_connectedList), kFireShot);
    delayMoving = BubbleGame::timeCount;
    ComboStep(rules.blastCombosDouble);
    // The sweep passes over kinds that the rules spare; queueing the fire makes sure that it
    // leaves the grid in this pass even then.
    _nextProcessList.push_back(ref);
    _connectedList.clear();
    _lastFlyingBubble = nullptr;
    needUpdateBoard = true;
    needUpdateDrop = true;
}

void BubbleBoard::ProcessRow(Bubble& row) {
    const engine::Ref<Bubble> ref(&row);
    if (rules.blastSounds) AudioController::PlaySFX("Bomb");
    _connectedList.clear();
    row.isNotScore = true;
    row.dieDelayCount = 0;
    row.rootDelay = ref;
    for (const auto& c : _bubbleCache) {
        const Bubble* cb = c.get();
        if (cb && cb->_positionY == row._positionY && cb->kind() != BubbleKind::BottomPart) _connectedList.push_back(c);
    }
    SweepAway(BubbleList(_connectedList), kRowShot);
    // The lightning is removed explicitly because a shot that has just landed need not be in the
    // cache from which the row was collected.
    TakeOffGrid(row);
    ToKillList(row);
    ComboStep(rules.blastCombosDouble);
    needUpdateDrop = true;
    needUpdateBoard = true;
    _lastFlyingBubble = nullptr;
}

// One pass in three steps that must keep this order: resolve the last shot, remove what it
// condemned, then drop what no longer hangs. Dropping earlier would still count the condemned
// bubbles as support. SweepAway calls this from inside reactions, so it has to stand being nested.
void BubbleBoard::UpdateProcessList() {
    if (Bubble* last = _lastFlyingBubble.get()) {
        if (isColour(last->ID)) {
            ProcessColour(*last);
        } else if (last->kind() == BubbleKind::Fire) {
            ProcessFire(*last);
        } else if (last->kind() == BubbleKind::RowLightning) {
            ProcessRow(*last);
        }
    }

    BubbleList condemned;
    // Swapping empties the queue before the loop, so anything queued from here on waits for the
    // next pass instead of changing the list in use.
    condemned.swap(_nextProcessList);
    for (const auto& ref : condemned) {
        Bubble* b = ref.get();
        if (!b) continue;
        b->DisconnectBubble();
        RemoveBubble(ref);
        ToKillList(*b);
    }
    if (!condemned.empty()) {
        needUpdateDrop = true;
        // Asks for one more pass in the next frame. The passes end when one condemns nothing, and
        // until then the win or loss check is held back.
        needUpdateBoard = true;
    }

    if (needUpdateDrop) {
        // Reactions only raise this flag, so several of them in one pass cost a single search for
        // unhung bubbles.
        needUpdateDrop = false;
        DropUnhungBubbles();
        needUpdateMoving = true;
        if (BoardGame* gc = controller()) gc->BoardChanged();
    }
}

}  // namespace game
