#pragma once
// The launcher's part of a game: where the loaded and the waiting bubble sit, the two bubbles,
// a swap under way, the pause after each shot and the flag that has their colours checked
// against the field again. The controller's launcher (launcher.cpp) runs it; the shots in
// flight are the game's (`BubbleGame::_flyingBubble`), as the board lands them.

#include "engine/core/handle.hpp"

namespace engine {
class Animator;
class ClipPlayer;
}  // namespace engine

namespace game {

class Bubble;

struct LauncherState {
    static constexpr float SHOOT_DELAY_TIME = 0.5f;

    // Set by the scene.
    engine::ObjectRef BubbleHolderPrefabs;  // the template a launcher bubble is made from
    engine::ObjectRef LoadedPosition;
    engine::ObjectRef WaitingPosition;
    engine::Ref<engine::ClipPlayer> HumanShoot;
    engine::Ref<engine::Animator> ArrowShoot;
    int _flyingSpeed = 0;  // frames a shot takes for one world unit

    engine::Ref<Bubble> _loadedBubble;
    engine::Ref<Bubble> _waitingBubble;
    bool swappingBubble = false;
    float shootDelay = 0;  // seconds until the next shot may leave
    bool needUpdateBullet = false;
};

}  // namespace game
