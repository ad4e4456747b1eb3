/*
 * Shows and hides the tutorial hints by switching scene objects, touch colliders and buttons,
 * mostly in two steps. A show or hide method changes what must change at once, then starts a
 * routine that waits W() and finishes the job. Opening a rule panel or a booster arrow is a
 * routine from the start, since it may have to wait for a flying shot. The switches live in the
 * controller and the buttons and are not saved here, so a closing step must name each control it
 * gives back. Outside endless mode the swap hint runs on into the shots-left warning, whose
 * closing routine returns the controls for both.
 */
#include "game/play/help_game.hpp"

#include "engine/anim/clip_player.hpp"
#include "engine/core/object_switches.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"

namespace game {

using engine::Routine;
using engine::WaitSeconds;

namespace {

// W: a hint's parts come and go as fast as a popup does.
float W() { return GameManager::timeShowOffPopup; }

GameplayController* controller() { return GameplayController::Instance.get(); }

engine::GameObject* childOf(const engine::ObjectRef& o, std::size_t i) { return o ? o->child(i) : nullptr; }

// Nothing waits for the clip itself: the closing routine hides the panel after W(), whether or not
// a part was there to play it.
void playHelpOut(engine::GameObject* part) {
    if (!part) return;
    if (auto* clips = part->getComponent<engine::ClipPlayer>()) clips->play("HelpOut");
}

void block(const engine::Ref<engine::Button>& button, bool blocked) {
    if (engine::Button* b = button.get()) b->interactable = !blocked;
}

void setZ(engine::GameObject* o, float z) {
    const engine::Vec3 p = o->position();
    o->setPosition({p.x, p.y, z});
}

}  // namespace

// The switches are set outright, not counted, so when two routines overlap the later call decides.
// Either collider may be unset and is then skipped.
void Help::SetAreas(bool aim, bool swap) {
    GameplayController* gc = controller();
    if (!gc) return;
    if (gc->touchableCol) gc->touchableCol->enabled = aim;
    if (gc->swapBubbleCol) gc->swapBubbleCol->enabled = swap;
}

void Help::SetPencil(bool enabled) {
    GameplayController* gc = controller();
    if (gc && gc->pencilCol) gc->pencilCol->enabled = enabled;
}

void Help::SetCanPower(bool can) {
    if (GameplayController* gc = controller()) gc->_canPower = can;
}

// --- The swap hint ---------------------------------------------------------------------------

void Help::ShowHelpSwap() {
    isHelping = true;
    engine::setActive(HelpSwap, true);
    engine::setActive(Trans, true);
    // Pause, boosters and hammer close at once, while the swap area opens only with the hint's
    // content, in AfterShowSwap.
    block(btn_Pause, true);
    SetCanPower(false);
    SetPencil(false);
    startRoutine(AfterShowSwap());
}

Routine Help::AfterShowSwap() {
    co_await WaitSeconds{W()};
    engine::setActive(childOf(HelpSwap, 0), true);
    GameplayController* gc = controller();
    if (gc && gc->swapBubbleCol) gc->swapBubbleCol->enabled = true;
}

void Help::HideHelpSwap() {
    // The content goes at once, but the panel stays active until AfterHideSwap; switching it off
    // here would cut short the closing clip of its child 1.
    engine::setActive(childOf(HelpSwap, 0), false);
    SetAreas(false, false);
    playHelpOut(childOf(HelpSwap, 1));
    startRoutine(AfterHideSwap());
}

Routine Help::AfterHideSwap() {
    co_await WaitSeconds{W()};
    engine::setActive(HelpSwap, false);
    co_await WaitSeconds{0.1f};
    // In endless mode the lesson ends here, so the controls come back. In the other modes
    // isHelping, the overlay and the blocks stay on until AfterHideWarning.
    if (GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE) {
        isHelping = false;
        engine::setActive(Trans, false);
        block(btn_Pause, false);
        SetCanPower(true);
        SetPencil(true);
        SetAreas(true, true);
    } else {
        // In a level the shots-left warning follows, under the same overlay.
        ShowWarning();
    }
}

// --- The shots-left warning ------------------------------------------------------------------

void Help::ShowTxtBubbleInFront(bool front) {
    GameplayController* gc = controller();
    engine::GameObject* text = gc && gc->txtBubble ? gc->txtBubble->gameObject() : nullptr;
    // The front test protects the saved depth. If the counter stands at z 2, raising it saves 2
    // and moves it to -6.5; a second raise without the test would save -6.5 and lose the 2. It
    // also makes lowering a counter that was not raised do nothing, which HideAll needs.
    if (!text || front == txtBubbleFront_) return;
    // Back to the depth it had, not a fixed one: the counter's place is the scene's to choose.
    if (front) txtBubbleZ_ = text->position().z;
    setZ(text, front ? txtBubbleFrontZ : txtBubbleZ_);
    txtBubbleFront_ = front;
}

void Help::ShowWarning() {
    // Sets neither isHelping nor the overlay: coming from AfterHideSwap, both are still on.
    engine::setActive(HelpWarning, true);
    startRoutine(AfterShowWarning());
}

Routine Help::AfterShowWarning() {
    co_await WaitSeconds{W()};
    engine::setActive(childOf(HelpWarning, 0), true);
    ShowTxtBubbleInFront(true);
    // Both areas open while the warning is still up; HideWarning closes them again for the length
    // of the closing clip.
    SetAreas(true, true);
}

void Help::HideWarning() {
    playHelpOut(childOf(HelpWarning, 1));
    engine::setActive(childOf(HelpWarning, 0), false);
    SetAreas(false, false);
    ShowTxtBubbleInFront(false);
    startRoutine(AfterHideWarning());
}

Routine Help::AfterHideWarning() {
    co_await WaitSeconds{W()};
    isHelping = false;
    engine::setActive(HelpWarning, false);
    engine::setActive(Trans, false);
    block(btn_Pause, false);
    SetCanPower(true);
    SetPencil(true);
    SetAreas(true, true);
}

// --- The shoot hint --------------------------------------------------------------------------

void Help::ShowHelpShoot() {
    isHelping = true;
    engine::setActive(HelpShoot, true);
    engine::setActive(Trans, true);
    // Only the touch areas are closed for this hint. Pause, boosters and hammer are left alone, so
    // AfterHideShoot has none of them to restore.
    SetAreas(false, false);
    startRoutine(AfterShowShoot());
}

Routine Help::AfterShowShoot() {
    co_await WaitSeconds{W()};
    engine::setActive(childOf(HelpShoot, 0), true);
    SetAreas(true, true);
}

void Help::HideHelpShoot() {
    engine::setActive(childOf(HelpShoot, 0), false);
    playHelpOut(childOf(HelpShoot, 1));
    // The overlay goes at once and the touch areas stay open, so play can go on during the closing
    // clip; isHelping drops W() later.
    engine::setActive(Trans, false);
    startRoutine(AfterHideShoot());
}

Routine Help::AfterHideShoot() {
    co_await WaitSeconds{W()};
    engine::setActive(HelpShoot, false);
    isHelping = false;
}

// --- The rule panels -------------------------------------------------------------------------

Routine Help::WaitShotSettled() {
    // A shot still in the air lands first, and its pops and falls get time to finish.
    for (;;) {
        // The controller is looked up again on each turn because it may go away during the wait,
        // which ends the loop. The areas are closed again each turn too, in case something opened
        // them in between. With nothing in the air the loop leaves them untouched.
        GameplayController* gc = controller();
        if (!gc || gc->_flyingBubble.empty()) break;
        SetAreas(false, false);
        co_await WaitSeconds{0.1f};
    }
    // timeCount is read after the loop, so the pause follows its value once the last shot has
    // landed: 0.3 gives 0.8 s.
    co_await WaitSeconds{GameplayController::timeCount + 0.5f};
}

Routine Help::GuardInput() {
    // The touch that opened the panel must not also aim or swap.
    co_await WaitSeconds{0.001f};
    SetAreas(false, false);
    co_await WaitSeconds{W()};
    // The areas come back while the panel is still up. HideRule closes them again, HideRule2 does
    // not.
    SetAreas(true, true);
}

Routine Help::ShowRule() {
    co_await WaitSeconds{0.2f};
    co_await WaitShotSettled();
    engine::setActive(Trans, true);
    engine::setActive(HelpRule, true);
    // Set only after the waits, so the shot still in the air settles as normal play; ShowRule2
    // sets it before them.
    isHelping = true;
    startRoutine(GuardInput());
}

void Help::HideRule() {
    SetAreas(false, false);
    playHelpOut(childOf(HelpRule, 0));
    startRoutine(AfterHideRule());
}

Routine Help::AfterHideRule() {
    co_await WaitSeconds{W()};
    engine::setActive(HelpRule, false);
    engine::setActive(Trans, false);
    block(btn_Pause, false);
    SetAreas(true, true);
    isHelping = false;
}

void Help::FrontDragonPieces(bool front) {
    if (front) {
        GameplayController* gc = controller();
        IBubbleBoard* board = gc ? gc->_board.get() : nullptr;
        const IBubbleBoard::BubbleList* list = board ? board->getBubbleList() : nullptr;
        if (!list) return;
        for (const engine::Ref<Bubble>& b : *list) {
            if (!b || b->kind() != BubbleKind::DragonPiece) continue;
            engine::GameObject* o = b->gameObject();
            // The depth must be stored before setZ, or the front depth would be remembered as the
            // piece's own. A piece at z -1 is stored with -1 and then moved to -8.
            raised_.push_back({o, o->position().z});
            setZ(o, dragonFrontZ);
        }
        return;
    }
    // Each piece goes back to its own depth; one that has gone meanwhile is skipped.
    for (const Raised& r : raised_) {
        if (r.object) setZ(r.object.get(), r.z);
    }
    // An empty list turns a repeated lowering into a no-op, so HideAll can call this whether or
    // not pieces were raised.
    raised_.clear();
}

Routine Help::ShowRule2() {
    isHelping = true;
    co_await WaitSeconds{0.2f};
    co_await WaitShotSettled();
    engine::setActive(HelpRule2, true);
    engine::setActive(Trans, true);
    FrontDragonPieces(true);
    block(btn_Pause, true);
    SetCanPower(false);
    SetPencil(false);
    startRoutine(GuardInput());
}

void Help::HideRule2() {
    engine::setActive(Trans, false);
    // The pieces drop back together with the overlay they were raised above, without waiting for
    // the closing clip.
    FrontDragonPieces(false);
    playHelpOut(childOf(HelpRule2, 0));
    startRoutine(AfterHideRule2());
}

Routine Help::AfterHideRule2() {
    // No touch areas are switched here, because GuardInput has already opened them and HideRule2
    // left them so.
    co_await WaitSeconds{W()};
    engine::setActive(HelpRule2, false);
    block(btn_Pause, false);
    SetCanPower(true);
    SetPencil(true);
    isHelping = false;
}

// --- The booster hint ------------------------------------------------------------------------

void Help::ShowHelpSkill() {
    isHelping = true;
    // Stays true after the hint closes; neither AfterHideSkill nor HideAll resets it.
    isHelpedSkill = true;
    engine::setActive(HelpSkill, true);
    engine::setActive(Trans, true);
    block(btn_Pause, true);
    SetPencil(false);
    SetAreas(false, false);
    block(btn_Fire, true);
    block(btn_Rainbow, true);
    block(btn_Column, true);
    block(btn_Row, true);
    startRoutine(AfterShowSkill());
}

Routine Help::AfterShowSkill() {
    co_await WaitSeconds{W()};
    engine::setActive(childOf(HelpSkill, 0), true);
    // The row booster is the one bar button given back while the hint is up. AfterHideSkill
    // therefore frees the other three boosters and leaves this one out.
    block(btn_Row, false);
}

void Help::HideHelpSkill() {
    engine::setActive(childOf(HelpSkill, 0), false);
    playHelpOut(childOf(HelpSkill, 1));
    engine::setActive(Trans, false);
    startRoutine(AfterHideSkill());
}

Routine Help::AfterHideSkill() {
    co_await WaitSeconds{W()};
    isHelping = false;
    engine::setActive(HelpSkill, false);
    block(btn_Pause, false);
    SetPencil(true);
    SetAreas(true, true);
    block(btn_Fire, false);
    block(btn_Rainbow, false);
    block(btn_Column, false);
}

// --- The booster-button arrows ---------------------------------------------------------------

void Help::ShowArrowAt(int power) {
    engine::setActive(ArrowItem, true);
    engine::setActive(Trans, true);
    // power indexes the array with no range check, so it must be 0 to 3; the callers here pass
    // PowerHint constants.
    if (ArrowItem) ArrowItem->localPosition = ArrowPositions[power];
}

// Starts a booster lesson: boosters are allowed, pause is blocked, and each case closes the
// controls that would lead away from the button the arrow points at.
Routine Help::ShowHelpPower(int power) {
    SetCanPower(true);
    isHelping = true;
    block(btn_Pause, true);
    switch (power) {
    case kRainbow:
        // Waiting for the end of the frame lets these switches land after those made earlier in
        // the same frame.
        co_await engine::EndOfFrame{};
        ShowArrowAt(kRainbow);
        block(btn_Fire, true);
        block(btn_Column, true);
        SetAreas(false, false);
        SetPencil(false);
        break;
    case kColumn:
        // Blocked during the wait for the flying shot, so the booster cannot be used before its
        // arrow is up, and freed again below.
        block(btn_Column, true);
        co_await WaitSeconds{0.2f};
        co_await WaitShotSettled();
        ShowArrowAt(kColumn);
        SetAreas(false, false);
        SetPencil(false);
        block(btn_Fire, true);
        block(btn_Rainbow, true);
        block(btn_Column, false);
        break;
    case kHammer:
        co_await engine::EndOfFrame{};
        ShowArrowAt(kHammer);
        SetAreas(false, false);
        SetPencil(true);
        block(btn_Rainbow, true);
        block(btn_Column, true);
        block(btn_Fire, true);
        break;
    case kFire:
        co_await engine::EndOfFrame{};
        startRoutine(ShowFireArrow());
        break;
    default: break;
    }
}

Routine Help::ShowFireArrow() {
    co_await WaitSeconds{W()};
    SetAreas(false, false);
    SetPencil(false);
    // An earlier step, such as HideHelpPower(kColumn), may have left this button blocked, so it is
    // freed outright.
    block(btn_Fire, false);
    block(btn_Rainbow, true);
    block(btn_Column, true);
    ShowArrowAt(kFire);
}

// The middle of a lesson: the arrow gives way to the hand, and EndHelpPower finishes. After
// kRainbow isHelping stays on and boosters are shut. After kColumn or kFire isHelping drops, but
// the buttons and the hammer stay blocked until the end. For kHammer only the overlay goes, and
// the arrow stays.
void Help::HideHelpPower(int power) {
    SetAreas(true, true);
    engine::setActive(Trans, false);
    if (power == kRainbow) {
        engine::setActive(ArrowItem, false);
        engine::setActive(HelpHand, true);
        SetCanPower(false);
    } else if (power == kColumn || power == kFire) {
        isHelping = false;
        engine::setActive(ArrowItem, false);
        engine::setActive(HelpHand, true);
        SetCanPower(true);
        SetPencil(false);
        block(btn_Rainbow, true);
        block(btn_Fire, true);
        block(btn_Column, true);
        block(btn_Pause, true);
    }
}

void Help::EndHelpPower() {
    engine::setActive(ArrowItem, false);
    engine::setActive(HelpHand, false);
    engine::setActive(Trans, false);
    isHelping = false;
    // Frees all five buttons without asking which were blocked, so one ending serves every lesson.
    for (const auto* b : {&btn_Pause, &btn_Fire, &btn_Rainbow, &btn_Column, &btn_Row}) block(*b, false);
    SetCanPower(true);
    SetPencil(true);
    SetAreas(true, true);
}

void Help::HideAll() {
    // Must come first: a routine still waiting would otherwise wake later, show its part or open
    // controls again after the game has ended.
    stopAllRoutines();
    for (const auto* o : {&Trans, &HelpSwap, &HelpWarning, &HelpShoot, &HelpRule, &HelpRule2, &HelpSkill, &HelpHand,
                          &ArrowItem}) {
        engine::setActive(*o, false);
    }
    FrontDragonPieces(false);
    ShowTxtBubbleInFront(false);
    // The stopped routines would have cleared this flag, so it is cleared here in their place.
    isHelping = false;
    isHelpSwapping = false;
}

}  // namespace game
