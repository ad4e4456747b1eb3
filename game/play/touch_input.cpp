// Pointer and touch input of active play, routed by the region under the finger: aiming,
// swapping the launcher bubbles, and the hammer.

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"

namespace game {

using engine::Vec3;

// Turns one frame of input into at most one began, moved or ended call. Touches are read only when
// mouse button 0 reports nothing, and the first touch that is not stationary ends the search, so a
// second finger moving in the same frame is ignored.
void GameplayController::UpdateTouchInput() {
    engine::Input& input = world().service<engine::Input>();
    const engine::Camera& camera = world().service<engine::Camera>();
    const Vec3 pointer = camera.screenToWorld(input.mousePosition());

    if (input.getMouseButtonDown(0)) {
        TouchBegan(pointer);
        LastMousePosition = pointer;
    } else if (input.getMouseButton(0)) {
        if (pointer != LastMousePosition) {
            TouchMoved(pointer);
            LastMousePosition = pointer;
        }
    } else if (input.getMouseButtonUp(0)) {
        TouchEnded(pointer);
    } else {
        for (int i = 0; i < input.touchCount(); ++i) {
            const engine::Touch& touch = input.getTouch(i);
            const Vec3 p = camera.screenToWorld(touch.position);
            switch (touch.phase) {
            case engine::TouchPhase::Began: TouchBegan(p); return;
            case engine::TouchPhase::Moved: TouchMoved(p); return;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled: TouchEnded(p); return;
            case engine::TouchPhase::Stationary: break;
            }
        }
    }
}

void GameplayController::AimGuideAt(Vec3 p) {
    if (!_shootArrow || !LoadedPosition) return;
    const Vec3 d = p - LoadedPosition->position();
    // atan2 gives radians and 57.29578 is 180 / pi: a point straight above the launcher gives
    // 1.5708, so 90 degrees.
    _shootArrow->gameObject()->setRotationZ(std::atan2(d.y, d.x) * 57.29578f);
}

void GameplayController::TouchBegan(Vec3 p) {
    // The order of the tests decides where regions overlap: aiming comes before swapping, and
    // swapping before the hammer. While `_usingFinger` is set, a touch on the field falls through
    // to the last branch, which clears the flag without aiming.
    if (InRegion(touchableCol, p) && !_usingFinger && !Help::HelpSwapping()) {
        if (_shootArrow) _shootArrow->gameObject()->setActive(true);
        _displayingArrow = true;
        AimGuideAt(p);
        _usingArrow = true;
        if (_shootArrow) _shootArrow->UpdateArrow(false);
        needUpdateArrowPosition = true;
        // Must follow `_usingArrow = true`, as TouchMoved ignores a touch that is not aiming.
        TouchMoved(p);
    } else if (InRegion(swapBubbleCol, p)) {
        TrySwap();
    } else if (InRegion(pencilCol, p)) {
        PickUpHammer(p);
    } else if (InRegion(touchableCol, p) && _usingFinger) {
        _usingFinger = false;
    }
}

bool GameplayController::TrySwap() {
    if (!_loadedBubble || !_waitingBubble || _loadedBubble->ID > kColours || _waitingBubble->ID > kColours ||
        swappingBubble) {
        return false;
    }
    // Set before the routine starts, so a second tap during the swap is refused above.
    swappingBubble = true;
    startRoutine(SwappingBubble());
    return true;
}

void GameplayController::TouchMoved(Vec3 p) {
    if (_usingPencil) {
        DragHammer(p);
    } else if (_usingArrow) {
        _displayingArrow = true;
        AimGuideAt(p);
        if (!InRegion(touchableCol, p)) {
            // Leaving the field hides the guide but keeps `_usingArrow`, so sliding back in shows
            // it again. Letting go outside cancels the shot.
            _displayingArrow = false;
        } else if (_loadedBubble && !_loadedBubble->isMoving) {
            needUpdateArrowPosition = true;
        }
    }
}

void GameplayController::TouchEnded(Vec3 p) {
    if (_usingPencil) {
        ReleaseHammer();
        _usingPencil = false;
        return;
    }
    _displayingArrow = false;
    if (!_loadedBubble || _loadedBubble->isMoving || !_usingArrow) return;
    if (InRegion(touchableCol, p) && !swappingBubble) ShootBubble(p);
    UpdateArrow();
    _usingArrow = false;
}

void GameplayController::BoardMoved() { needUpdateArrowPosition = true; }

void GameplayController::UpdateArrow() {
    if (_shootArrow) {
        if (_displayingArrow) {
            // The flag stays set while the guide is hidden, so a board that moved meanwhile is
            // accounted for once the guide shows again.
            if (needUpdateArrowPosition) {
                needUpdateArrowPosition = false;
                _shootArrow->UpdateArrow(_arrowUpgrade);
            }
            _shootArrow->SetHighlightVisible(true);
        } else {
            _shootArrow->SetHighlightVisible(false);
        }
    }
    // Holds the resting bubble on the launcher; during a swap or a flight its position is left
    // alone.
    if (_loadedBubble && !swappingBubble && !_loadedBubble->isMoving && LoadedPosition) {
        _loadedBubble->gameObject()->setPosition(LoadedPosition->position());
    }
}

}  // namespace game
