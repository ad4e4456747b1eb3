/*
 * Plays the field from keys, a gamepad and a hovering pointer by calling the same
 * GameplayController actions for shots, swaps and the hammer. Each frame, update turns a stored
 * aim angle, runs the pressed actions, then moves the hammer or lays the guide. The angle is in
 * degrees, counter-clockwise from the positive x axis. The guide belongs to the keys while aiming
 * is set and to the pointer while hovering is set; Hover runs last and can take it over. Clearing
 * guidedFor_ makes the key guide be laid again.
 */
#include "game/ui/key_aim.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/ui/widgets.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/settings.hpp"
#include "game/ui/game_scene_controller.hpp"

namespace game {

using engine::Input;
using engine::Key;
using engine::PadButton;
using engine::Vec3;

namespace {

constexpr float kStep = 0.02f;   // along an aim ray, world units
constexpr float kReach = 20.0f;  // further than any field reaches
constexpr float kInset = 0.1f;   // into the area past its edge, where there is room

bool anyDown(const Input& in, Key a, Key b) { return in.getKeyDown(a) || in.getKeyDown(b); }

bool playing(const GameplayController& gc) { return gc.GameStarted && !gc.GameEnded && !gc.GamePaused; }

Vec3 along(Vec3 from, float degrees, float distance) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    return {from.x + std::cos(rad) * distance, from.y + std::sin(rad) * distance, from.z};
}

// As a touch is tested: the collider the physics point query finds there.
bool inArea(const GameplayController& gc, Vec3 p) {
    // The query must return this very collider; a point where it finds another one counts as
    // outside.
    const engine::Collider2D* area = gc.touchableCol.get();
    return area && gc.world().service<engine::Physics2D>().overlapPoint(p.xy()) == area;
}

}  // namespace

// Walks along the ray until it first enters the touch area, so the launcher itself may stand
// outside it. If no step finds the area, the result is false and point is left untouched, so
// callers must test the result first.
bool KeyAim::AimPoint(float degrees, Vec3& point) const {
    const GameplayController* gc = controller.get();
    if (!gc || !gc->LoadedPosition) return false;
    const Vec3 from = gc->LoadedPosition->position();
    for (float d = kStep; d < kReach; d += kStep) {
        if (!inArea(*gc, along(from, degrees, d))) continue;
        // An entry at 1.50 units tries 1.60 first. If that is outside again, as where the ray only
        // cuts a corner, the entry point itself is used.
        const Vec3 deeper = along(from, degrees, d + kInset);
        point = inArea(*gc, deeper) ? deeper : along(from, degrees, d);
        return true;
    }
    return false;
}

void KeyAim::update() {
    GameplayController* gc = controller.get();
    if (!gc) return;
    const Input& in = world().service<Input>();

    // Comes before the check for a running game, because a paused game must still take the press
    // that resumes it.
    if (in.getKeyDown(Key::P) || in.getPadButtonDown(PadButton::Start)) {
        TogglePause(*gc);
        return;
    }
    if (!playing(*gc)) {
        // A key held through a pause starts again at the slow rate; the angle itself is kept.
        heldFor = 0;
        return;
    }
    // A finger or the mouse button takes the aim over.
    if (in.getMouseButtonDown(0) || in.touchCount() > 0) aiming = false;

    const bool left = in.getKey(Key::Left) || in.getPadButton(PadButton::DpadLeft);
    const bool right = in.getKey(Key::Right) || in.getPadButton(PadButton::DpadRight);
    const float dt = world().deltaTime();
    // Left and right together cancel out and leave the turn to the stick.
    if (left != right) {
        heldFor += dt;
        // The speed climbs in a straight line: halfway through kRampSeconds it is the mean of the
        // two rates, and from the end of the ramp min holds it at kFastTurn.
        const float speed = kSlowTurn + (kFastTurn - kSlowTurn) * std::min(heldFor / kRampSeconds, 1.0f);
        Turn((left ? speed : -speed) * dt);
    } else {
        heldFor = 0;
        // A positive stick value turns clockwise, hence the minus; the speed follows the tilt with
        // no ramp.
        if (in.padStick() != 0) Turn(-in.padStick() * kFastTurn * dt);
    }

    if (anyDown(in, Key::Space, Key::Enter) || in.getPadButtonDown(PadButton::A)) Fire(*gc);
    if (anyDown(in, Key::Tab, Key::S) || in.getPadButtonDown(PadButton::X)) Swap(*gc);
    constexpr Key kSlots[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
    for (int slot = 0; slot < 5; ++slot) {
        if (in.getKeyDown(kSlots[slot])) Booster(*gc, slot);
    }

    if (holdingHammer) {
        // Dropped by a touch, or a game that moved on.
        if (!gc->_usingPencil) {
            holdingHammer = false;
        } else {
            gc->DragHammer(HammerTarget(*gc));
        }
    }
    if (aiming && !holdingHammer) ShowGuide(*gc);
    Hover(*gc);
}

void KeyAim::TogglePause(GameplayController& gc) {
    GameSceneController* scene = GameSceneController::instance.get();
    if (!scene || gc.isShoping || Help::Helping()) return;
    // GamePaused alone does not allow a resume: the pause popup has to be the one that is open.
    if (playing(gc)) {
        scene->Pause();
    } else if (gc.GamePaused && scene->PausePopup && scene->PausePopup->activeSelf()) {
        scene->Resume();
    }
}

void KeyAim::Turn(float degrees) {
    aiming = true;
    Vec3 unused;
    const float wanted = angle + degrees;
    if (AimPoint(wanted, unused)) {
        angle = wanted;
    } else {
        // Up to the edge of the area: halve the step until it fits.
        float lo = 0, hi = degrees;
        // Ten halvings bring the error down to 1/1024 of the step, so a turn of 4 degrees stops
        // within about 0.004 degrees of the edge. lo takes only angles that passed the test; if
        // none passes it stays 0 and the aim does not move.
        for (int i = 0; i < 10; ++i) {
            const float mid = (lo + hi) / 2;
            (AimPoint(angle + mid, unused) ? lo : hi) = mid;
        }
        angle += lo;
    }
    guidedFor_ = nullptr;  // lay the guide out again
}

void KeyAim::ShowGuide(GameplayController& gc) {
    ArrowController* guide = gc._shootArrow.get();
    if (!guide) return;
    guide->gameObject()->setActive(true);
    guide->gameObject()->setRotationZ(angle);
    gc._displayingArrow = true;
    Bubble* loaded = gc._loadedBubble.get();
    // The guide is requested once for each loaded bubble, not every frame. While the bubble is
    // still moving guidedFor_ is left alone, so the request is made once it rests.
    if (loaded && !loaded->isMoving && guidedFor_.get() != loaded) {
        gc.needUpdateArrowPosition = true;
        guidedFor_ = loaded;
    }
}

void KeyAim::Fire(GameplayController& gc) {
    aiming = true;
    if (holdingHammer) {
        const Vec3 at = HammerTarget(gc);
        // The hammer is moved to the target first, so that the release happens there and not at
        // its last dragged place.
        gc.DragHammer(at);
        gc.ReleaseHammer();
        gc._usingPencil = false;
        holdingHammer = false;
        return;
    }
    const Bubble* loaded = gc._loadedBubble.get();
    const engine::Collider2D* area = gc.touchableCol.get();
    // The swap hint lets the launcher be tapped but not fired, from the keys as from a finger.
    if (!loaded || loaded->isMoving || gc.swappingBubble || gc._usingPencil || !area || !area->isActiveAndEnabled() ||
        Help::HelpSwapping()) {
        return;
    }
    Vec3 at;
    // An aim that misses the area shoots nothing, but the guide is laid out again either way.
    if (AimPoint(angle, at)) gc.ShootBubble(at);
    guidedFor_ = nullptr;
}

void KeyAim::Swap(GameplayController& gc) {
    const engine::Collider2D* area = gc.swapBubbleCol.get();
    if (!area || !area->isActiveAndEnabled()) return;
    if (gc.TrySwap()) guidedFor_ = nullptr;
}

void KeyAim::Booster(GameplayController& gc, int slot) {
    SupportBubbleController* bar = SupportBubbleController::supportButton.get();
    if (!bar || gc._usingArrow) return;
    // Slots count from 0, so this is key 4. The hammer is picked up and carried, unlike the other
    // boosters, which are a single button press; the same key puts it back.
    if (slot == 3) {
        const engine::Collider2D* area = gc.pencilCol.get();
        if (holdingHammer) {
            PutHammerBack(gc);
        } else if (area && area->isActiveAndEnabled() && !gc._usingPencil &&
                   (!bar->btn_Hammer || bar->btn_Hammer->interactable)) {
            const Vec3 at = HammerTarget(gc);
            gc.PickUpHammer(at);
            // The pick-up may not happen, so the flag is read back and not assumed.
            holdingHammer = gc._usingPencil;
            if (holdingHammer) {
                aiming = true;
                gc._displayingArrow = false;
                gc.DragHammer(at);
            }
        }
        return;
    }
    // The empty fourth entry keeps the indexes in line with the keys. It is dereferenced below, so
    // slot 3 must have returned before this point.
    const engine::Ref<engine::Button>* buttons[] = {&bar->btn_Rainbow, &bar->btn_Column, &bar->btn_Row, nullptr,
                                                    &bar->btn_Fire};
    engine::Button* b = buttons[slot]->get();
    // Goes through the button's own click, and only when the button would take a press.
    if (b && b->receivesInput()) b->click();
    guidedFor_ = nullptr;
}

Vec3 KeyAim::HammerTarget(GameplayController& gc) const {
    // The first field bubble along the aim, or as far as the aim reaches inside the walls.
    const Vec3 from = gc.LoadedPosition ? gc.LoadedPosition->position() : Vec3{};
    Vec3 last = from;
    for (float d = kStep; d < kReach; d += kStep) {
        const Vec3 p = along(from, angle, d);
        // Only the side walls and the top are tested; a downward aim ends after kReach.
        if (p.x < GameplayController::leftWall || p.x > GameplayController::rightWall || p.y > GameplayController::topWall) break;
        if (gc._board && gc._board->MeetAnyBubble(p, false, nullptr)) return p;
        last = p;
    }
    return last;
}

void KeyAim::PutHammerBack(GameplayController& gc) {
    // Released over nothing: the hammer goes back to its button and costs nothing.
    const Vec3 nowhere = gc.LoadedPosition ? gc.LoadedPosition->position() : Vec3{};
    // The hammer is moved back to the launcher before the release, so it does not strike the
    // bubble it was last held over.
    gc.DragHammer(nowhere);
    gc.ReleaseHammer();
    gc._usingPencil = false;
    holdingHammer = false;
}

void KeyAim::Hover(GameplayController& gc) {
    const Input& in = world().service<Input>();
    if (!GameSettings::AimHover() || gc._usingArrow || gc._usingPencil || in.getMouseButton(0)) {
        // Switched off while the guide was following the pointer: it goes back to the keys'.
        if (hovering && !gc._usingArrow && !gc._usingPencil) gc._displayingArrow = aiming;
        hovering = false;
        return;
    }
    const Vec3 p = world().service<engine::Camera>().screenToWorld(in.mousePosition());
    const bool over = inArea(gc, p) && !Help::HelpSwapping();
    if (!over) {
        // Hovering cleared aiming, so the guide goes out here unless a key turned the aim in this
        // same frame.
        if (hovering) gc._displayingArrow = aiming;
        hovering = false;
        return;
    }
    // The pointer aims as a held finger would; a click (press and release) fires it.
    aiming = false;
    hovering = true;
    if (gc._shootArrow && gc.LoadedPosition) {
        gc._shootArrow->gameObject()->setActive(true);
        const Vec3 d = p - gc.LoadedPosition->position();
        // The factor is 180 / pi: a pointer straight above the launcher gives about 1.5708
        // radians, which is 90 degrees. The stored angle is not changed, so the keys later go on
        // from their own aim.
        gc._shootArrow->gameObject()->setRotationZ(std::atan2(d.y, d.x) * 57.29578f);
    }
    gc._displayingArrow = true;
    const Bubble* loaded = gc._loadedBubble.get();
    // Requested every frame, unlike the key guide, because the pointer can move between frames.
    if (loaded && !loaded->isMoving) gc.needUpdateArrowPosition = true;
}

}  // namespace game
