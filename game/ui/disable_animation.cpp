/*
 * Turns the name carried by a clip event into one operation on the object that owns the component.
 * The score and break-effect operations put the object in a list of BubblePrefabManager and
 * deactivate it, so that it can be used again; the others stop its animation, hide it, move it or
 * destroy it. The component references are looked up in start, or earlier if an event needs them
 * first.
 */
#include "game/ui/disable_animation.hpp"

#include <array>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/levels/moving_queue.hpp"

namespace game {

namespace {

using Operation = void (DisableAnimation::*)();

// Names are compared exactly, case included; an event without an entry here is ignored without a
// message.
constexpr std::array<std::pair<std::string_view, Operation>, 9> kOperations{{
    {"DisableAnimator", &DisableAnimation::DisableAnimator},
    {"DestroyBubble", &DisableAnimation::DestroyBubble},
    {"ActiveObject", &DisableAnimation::ActiveObject},
    {"ActiveObject1", &DisableAnimation::ActiveObject1},
    {"ActiveObject2", &DisableAnimation::ActiveObject2},
    {"DisableScoreText", &DisableAnimation::DisableScoreText},
    {"DisableScoreTextDrop", &DisableAnimation::DisableScoreTextDrop},
    {"DisableEffBreakBubble", &DisableAnimation::DisableEffBreakBubble},
    {"HiddenBonusImage", &DisableAnimation::HiddenBonusImage},
}};

// Hands the object back to a pool of the catalogue and hides it.
void handBack(engine::GameObject* o, std::vector<engine::ObjectRef> BubblePrefabManager::*pool) {
    // With no live catalogue the object is still hidden but joins no pool.
    if (BubblePrefabManager* m = BubblePrefabManager::_instance.get()) (m->*pool).emplace_back(o);
    o->setActive(false);
}

}  // namespace

void DisableAnimation::lookUp() {
    engine::GameObject* o = gameObject();
    animator = o->getComponent<engine::Animator>();
    animation = o->getComponent<engine::ClipPlayer>();
    movingQueue = o->getComponent<MovingQueue>();
}

void DisableAnimation::start() { lookUp(); }

void DisableAnimation::onAnimationEvent(std::string_view name) {
    for (const auto& [event, op] : kOperations) {
        if (event == name) {
            (this->*op)();
            return;
        }
    }
}

void DisableAnimation::DisableAnimator() {
    // A clip can end before the object's first frame has run.
    if (!animator && !animation) lookUp();
    if (engine::Animator* a = animator.get()) a->enabled = false;
    if (engine::ClipPlayer* p = animation.get()) p->enabled = false;
}

void DisableAnimation::DestroyBubble() { world().destroy(gameObject(), 0.1f); }

void DisableAnimation::ActiveObject() { gameObject()->setActive(false); }

// Hides the parent and so this object with it; an object without a parent stays visible.
void DisableAnimation::ActiveObject1() {
    if (engine::GameObject* p = gameObject()->parent()) p->setActive(false);
}

void DisableAnimation::ActiveObject2() { gameObject()->setActive(false); }

void DisableAnimation::DisableScoreText() { handBack(gameObject(), &BubblePrefabManager::ScoreList); }

void DisableAnimation::DisableScoreTextDrop() { handBack(gameObject(), &BubblePrefabManager::ScoreListDrop); }

void DisableAnimation::DisableEffBreakBubble() { handBack(gameObject(), &BubblePrefabManager::EffBreakBubbleList); }

// The object stays active and joins no pool; only its position changes.
void DisableAnimation::HiddenBonusImage() { gameObject()->setPosition({10, 10, 0}); }

}  // namespace game
