/*
 * Keeps a bubble's picture, its flight and its links to neighbours. Setting an identifier swaps
 * the child picture for one made from that identifier's template. In flight, UpdateMove takes one
 * step, asks motionDelegate which wall was met and reacts to the answer. A slide to a fixed point
 * goes instead to the MovingQueue that awake looked up, and both kinds of motion share isMoving,
 * so UpdateMove cannot tell a slide from free flight.
 */
#include "game/bubbles/bubble.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/bubbles/bubble_game.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/levels/moving_queue.hpp"

namespace game {

void Bubble::awake() {
    markedToKill = false;
    movingQueue = gameObject()->getComponent<MovingQueue>();
}

void Bubble::start() {
    isMoving = false;
    // The scene's controller names itself; searching every object for it, once per bubble made,
    // cost more than the rest of a bubble's start.
    BubbleGame* gc = BubbleGame::current.get();
    // The current controller is taken only if it belongs to this bubble's world, is active and is
    // not being destroyed; otherwise start falls back to the search.
    const engine::GameObject* o = gc && &gc->world() == &world() ? gc->gameObject() : nullptr;
    gameplayController = o && o->activeInHierarchy() && !o->destroyRequested() ? gc : world().findObjectOfType<BubbleGame>();
}

engine::Ref<BubbleGame> Bubble::game() const { return gameplayController ? gameplayController : BubbleGame::current; }

bool Bubble::hasPicture() const {
    engine::GameObject* p = ShowingPart.get();
    return p && !p->destroyRequested();
}

void Bubble::destroyPicture() { world().destroy(ShowingPart.get()); }

void Bubble::SetBubbleColor(int id, bool run) {
    if (ShowingPart) world().destroy(ShowingPart.get());
    ID = id;
    engine::GameObject* tpl = BubblePrefabManager::getPrefabs(id);
    if (!tpl) {
        // No catalogue or no template for this kind: the bubble is left without a picture.
        ShowingPart = nullptr;
        return;
    }
    engine::GameObject* picture = world().instantiate(*tpl);
    ShowingPart = picture;
    picture->setPosition(gameObject()->position());
    picture->setParent(gameObject(), true);
    // ShowingPart still points at the picture after this request, which is why hasPicture also
    // checks destroyRequested.
    if (kindOf(id) == BubbleKind::Fire && run) world().destroy(picture);
    SetPartVisible();
}

engine::Routine Bubble::SetColorAfterDelay(int color, float delay) {
    const engine::Ref<Bubble> self(this);
    co_await engine::WaitSeconds{delay};
    if (!self) co_return;
    SetBubbleColor(color, true);
}

void Bubble::SetPartVisible() {
    if (engine::GameObject* p = ShowingPart.get()) p->localScale = engine::Vec3::one();
}

void Bubble::UpdateMove() {
    if (!isMoving) return;
    engine::GameObject* o = gameObject();
    // The velocity is a distance per call, not per second: no frame time enters here.
    o->translate({velocity.x, velocity.y, 0});
    if (!motionDelegate) return;
    const engine::Vec3 pos = o->position();
    switch (motionDelegate(pos, *this)) {
        case WALL_LEFT:
            if (kind() == BubbleKind::ColumnShot) {
                // A column shot does not bounce. It only raises tapBorder and keeps its velocity.
                tapBorder = true;
                return;
            }
            velocity.x = -velocity.x;
            // The shot is put half a radius inside the wall, 0.245 for a radius of 0.49, so that
            // the next step does not start from beyond the wall and turn it round again.
            o->setPosition({BubbleGame::leftWall + BUBBLE_RADIUS * 0.5f, pos.y, pos.z});
            break;
        case WALL_RIGHT:
            if (kind() == BubbleKind::ColumnShot) {
                tapBorder = true;
                return;
            }
            velocity.x = -velocity.x;
            o->setPosition({BubbleGame::rightWall - BUBBLE_RADIUS * 0.5f, pos.y, pos.z});
            break;
        case WALL_TOP:
            // The board decides what reaching the ceiling means.
            if (kind() == BubbleKind::ColumnShot) tapBorder = true;
            break;
        default:
            break;
    }
}

void Bubble::DisconnectBubble() {
    for (const engine::Ref<Bubble>& n : linkedBubble) {
        Bubble* other = n.get();
        if (!other) continue;
        auto& theirs = other->linkedBubble;
        const auto it = std::find_if(theirs.begin(), theirs.end(), [this](const engine::Ref<Bubble>& r) { return r.get() == this; });
        if (it != theirs.end()) theirs.erase(it);
    }
}

void Bubble::moveTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate) {
    // Only the motion before it: the bubble's pop or fall routines run on it too.
    stopRoutine(motion_);
    motion_ = startRoutine(tweenTo(destination, duration, manipulate));
}

engine::Routine Bubble::tweenTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate) {
    const engine::Ref<Bubble> self(this);
    isMoving = true;
    // Without a MovingQueue there is no slide: isMoving drops back at once and the bubble stays
    // where it is.
    if (MovingQueue* q = movingQueue.get()) co_await q->tweenTo(destination, duration, manipulate);
    if (!self) co_return;
    isMoving = false;
}

}  // namespace game
