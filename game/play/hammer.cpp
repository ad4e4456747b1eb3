// The hammer booster: picked up from its button, dragged over the field, and on release it
// breaks the bubble under it, unless that bubble holds the captives.

#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/play/booster_panel.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"

namespace game {

using engine::Routine;
using engine::Vec3;

namespace {

// Depth given to the hammer on each drag step; the pointer supplies only x and y.
constexpr float kHammerZ = -8;
constexpr float kHammerReturnTime = 1.65f;

// The hammer cannot break what holds the captives.
bool unbreakable(BubbleKind kind) {
    return kind == BubbleKind::Captive || kind == BubbleKind::RightPart || kind == BubbleKind::BottomPart;
}

void showHammerHint(bool show) {
    if (Help::HelpGame && Help::HelpGame->HelpPencil) Help::HelpGame->HelpPencil->setActive(show);
}

}  // namespace

// Picking up costs nothing: the count is only tested here, and ReleaseHammer takes one off after a
// blow that lands. With no bar or no hammers left the shop opens and the hammer state is left
// alone.
void GameplayController::PickUpHammer(Vec3 p) {
    BoosterPanel* bar = BoosterPanel::current.get();
    if (!bar || bar->NumberHammer <= 0) {
        OpenShop();
        return;
    }
    showHammerHint(true);
    // Forget the bubble of an earlier drag, so that a release before the first contact finds
    // nothing to break.
    pencilBubble = nullptr;
    _usingPencil = true;
    engine::GameObject* tpl = BubblePrefabManager::getPrefabs(idOf(BubbleKind::Hammer));
    if (!tpl) return;
    engine::GameObject* hammer = world().instantiate(*tpl, p);
    pencil = hammer;
    engine::GameObject* container = _board ? _board->gameObject()->child(0) : nullptr;
    if (container) hammer->setParent(container, true);
}

// One drag step. It moves the hammer, asks the board for a contact at that point, and leaves the
// answer in pencilBubble and isMeet for ReleaseHammer.
void GameplayController::DragHammer(Vec3 p) {
    const Vec3 at{p.x, p.y, kHammerZ};
    if (pencil) pencil->setPosition(at);
    if (!_board) return;
    if (_board->MeetAnyBubble(at, false, nullptr)) {
        // pencilBubble is filled by BubbleMet and may be empty even on a contact, so isMeet needs
        // a bubble that is present, breakable and not yet killed.
        const Bubble* under = pencilBubble.get();
        isMeet = under && !unbreakable(under->kind()) && !under->isKilled;
    } else {
        // isMeet keeps its last value here. That is enough, because ReleaseHammer wants both
        // isMeet and a bubble, and the bubble is now gone.
        pencilBubble = nullptr;
    }
}

void GameplayController::BubbleMet(Bubble& touched) { pencilBubble = &touched; }

// Ends the drag in one of two ways: a blow, which breaks the bubble and uses up a hammer, or a
// miss, which sends the hammer home at no cost.
void GameplayController::ReleaseHammer() {
    Bubble* under = pencilBubble.get();
    // The bubble is tested again, not just isMeet, since it may have been killed after the last
    // drag step.
    if (isMeet && under && !under->isKilled && !unbreakable(under->kind()) && _board) {
        AudioController::PlaySFX("Break");

        // The board may hold more than one bubble in a cell; the last one is the one on top.
        engine::Ref<Bubble> target;
        if (const IBubbleBoard::BubbleList* list = _board->getBubbleList()) {
            for (const engine::Ref<Bubble>& b : *list) {
                // There is no break on a match: a later entry in the same cell replaces an earlier
                // one.
                if (b && b->_positionX == under->_positionX && b->_positionY == under->_positionY) target = b;
            }
        }
        if (Bubble* t = target.get()) {
            t->isNotScore = true;
            t->dieDelayCount = 1;
            // Whether the target is taken off the board below. It turns false for kinds handed to
            // GetLastFlyingBubble and for ice that has only cracked.
            bool listed = true;
            switch (t->kind()) {
                case BubbleKind::Fire:
                case BubbleKind::RowLightning:
                case BubbleKind::PowerShot:
                    _board->GetLastFlyingBubble(target);
                    listed = false;
                    break;
                case BubbleKind::Ice:
                    // Ice takes two blows. The first swaps in the cracked sprite, sets isIceBreak
                    // and leaves the bubble in its cell; the second finds isIceBreak set and puts
                    // it on the kill list.
                    if (t->isIceBreak) {
                        AddBubbleToKillList(target);
                    } else {
                        engine::GameObject* look = t->gameObject()->child(0);
                        auto* sprite = look ? look->getComponentInChildren<engine::SpriteRenderer>() : nullptr;
                        if (sprite && BubblePrefabManager::_instance) sprite->sprite = BubblePrefabManager::_instance->iceBreak;
                        t->isIceBreak = true;
                        listed = false;
                    }
                    break;
                case BubbleKind::DragonPiece: AddBubbleToDropList(target); break;
                default: AddBubbleToKillList(target); break;
            }
            if (listed) {
                // Runs after the switch, once the bubble is on the kill or drop list, so those
                // lists already hold it when the board lets go.
                _board->RemoveBubble(target);
                t->DisconnectBubble();
            }
        }
        _board->isNeedUpdateBoard(true);
        _board->isNeedUpdateDrop(true);
        startRoutine(UpdateBulletBubblesAfter(delayPencil + 0.1f));

        pencilBubble = nullptr;
        isMeet = false;
        if (pencil) world().destroy(pencil.get());
        if (GlobalData::gameMode != GlobalData::GameMode::ENDLESS_MODE) {
            if (GameManager* gm = GameManager::currentInstance.get()) gm->ComboCount += 1;
        }
        if (BoosterPanel* bar = BoosterPanel::current.get()) {
            // The hammer is paid for here, and the new count goes into the preferences at once
            // rather than at the end of the game.
            bar->NumberHammer -= 1;
            NumberOfPower();
            engine::Prefs::setInt(SavedKeys::NumberHammer, bar->NumberHammer);
        }
        showHammerHint(false);
    } else {
        showHammerHint(false);
        pencilBubble = nullptr;
        isMeet = false;
        if (engine::GameObject* hammer = pencil.get()) {
            auto* queue = hammer->getComponent<MovingQueue>();
            if (!queue) queue = hammer->addComponent<MovingQueue>();
            // Without a button region the hammer's own position is the goal, so it stays where it
            // was dropped.
            const Vec3 home = pencilCol ? pencilCol->gameObject()->position() : hammer->position();
            queue->moveTo(home, kHammerReturnTime, Vec3::zero());
            if (auto* clips = hammer->getComponent<engine::ClipPlayer>()) clips->play("PencilOpacity");
        }
    }
    // Reached from both branches, so the drag is over whether or not the blow landed.
    _usingPencil = false;
}

// Delays the recolouring of the shooter bubbles after a blow. With delayPencil at its default of 0
// the wait is 0.1 s.
Routine GameplayController::UpdateBulletBubblesAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    UpdateBulletBubbles();
}

}  // namespace game
