#pragma once
// Runs one game of the game scene: makes the board for the mode, brings it into view, and then
// drives each frame (timer, shooter, flying bubbles, touches, aiming guide, score display, and
// the pops and falls the board has listed). Everything else in the scene reaches it through
// `Instance` or the references set on it.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/board/board_game.hpp"

namespace engine {
class Animator;
class ClipPlayer;
class Collider2D;
class Image;
class ParticleEmitter;
class SpriteRenderer;
class TextLabel;
class TextMesh;
}  // namespace engine

class ArrowController;
class Bubble;
class MovingQueue;

class GameplayController : public engine::ComponentOf<GameplayController, BoardGame> {
public:
    static inline engine::Ref<GameplayController> Instance;

    static constexpr float SHOOT_DELAY_TIME = 0.5f;

    engine::Ref<MovingQueue> movingQueue;
    engine::ObjectRef BubbleHolderPrefabs;
    engine::ObjectRef ModeClassicPrefabs;
    engine::ObjectRef ModeEndlessPrefabs;
    engine::ObjectRef BoardAttachPoint;
    bool swappingBubble = false;
    bool needUpdateHUD = false;
    bool isWarning = false;
    bool isShoping = false;
    engine::Vec3 LastMousePosition;
    engine::Ref<engine::Collider2D> swapBubbleCol;
    engine::Ref<engine::Collider2D> touchableCol;
    engine::Ref<ArrowController> _shootArrow;
    bool _displayingArrow = false;
    bool _usingArrow = false;
    bool _arrowUpgrade = false;
    bool needUpdateArrowPosition = false;
    engine::Ref<Bubble> _loadedBubble;
    engine::Ref<Bubble> _waitingBubble;
    engine::Ref<engine::ClipPlayer> HumanShoot;
    int _flyingSpeed = 0;
    float shootDelay = 0;
    bool _canPower = false;
    bool _usingBoom = false;
    bool _usingPencil = false;
    bool _usingFinger = false;
    engine::Ref<engine::Collider2D> pencilCol;
    bool needUpdateBullet = false;
    engine::ObjectRef LoadedPosition;
    engine::ObjectRef WaitingPosition;
    engine::ObjectRef Fade;
    engine::ObjectRef StarPosition;
    engine::ObjectRef pencil;
    engine::Ref<engine::TextMesh> txtBubble;
    engine::Ref<engine::TextLabel> txtCurScore;
    engine::Ref<engine::TextLabel> txt_levelPopWin;
    engine::Ref<engine::TextLabel> txt_levelPopLose;
    engine::ObjectRef WallClassic;
    engine::ObjectRef WallEndless;
    engine::ObjectRef AlertLine;
    engine::ObjectRef House;
    bool allLoadingDone = false;
    float LowBubblePos = 0;
    float camMoveTime = 0;
    bool startGamePhase1Ended = false;
    float botDest = 0;
    int color = 0;
    float fillScore = 0;
    bool runNextPhase = false;
    int dem = 0;
    engine::Ref<Bubble> pencilBubble;
    bool isMeet = false;
    float delayPencil = 0;
    bool showed = false;
    int Score = 0;
    int realMain = 0;
    engine::Ref<engine::Animator> ArrowShoot;
    int money = 0;
    float bubbleDrop = 0;
    bool checkRunDrop = false;

    void awake() override;
    void onDestroy() override;
    void update() override;

    // Start-up and the frame (gameplay_controller.cpp).
    void StartGame();
    engine::Routine StartTheGamePhase1();
    engine::Routine StartTheGamePhase2(bool runFast);
    // The timer mode's countdown for a frame of dt seconds.
    void UpdateTimer(float dt);
    void UpdateHUD();
    void ExecuteBubbleList();

    // The shooter (shooter.cpp).
    void InitBubbleShoot();
    void CreateBubbleShoot(int id);
    void LoadBubbleShoot();
    engine::Routine SwappingBubble();
    // Swaps the loaded and the waiting bubble when both are plain colours and no swap runs;
    // true when the swap started. Touch and keys both swap through here.
    bool TrySwap();
    void ShootBubble(engine::Vec3 pos);
    void UpdateFlyingBubble();
    void UpdateBulletBubbles();
    void BoardChanged() override;
    int onBubbleMove(engine::Vec3 position, Bubble& b);

    // Touch input (touch_input.cpp).
    void UpdateTouchInput();
    void TouchBegan(engine::Vec3 p);
    void TouchMoved(engine::Vec3 p);
    void TouchEnded(engine::Vec3 p);
    void UpdateArrow();
    void BoardMoved() override;

    // Boosters (boosters.cpp): the booster bar's choices (a Booster's number) and the bar's counts.
    void Power(int power);
    engine::Routine LightPower(int power);
    void NumberOfPower();
    // The power meter (power_meter.cpp).
    void runFillAmount() override;
    engine::Routine fillamout();
    // The hammer (hammer.cpp): pick-up, drag and release, reached from the touch routing.
    void PickUpHammer(engine::Vec3 p);
    void DragHammer(engine::Vec3 p);
    void ReleaseHammer(engine::Vec3 p);
    void BubbleMet(Bubble& touched) override;
    // Re-checks the shooter colours once the hammer's blow has settled.
    engine::Routine UpdateBulletBubblesAfter(float delay);

    // Winning, losing and playing on (endings.cpp). The board calls ChanceToWin, Win and
    // PlayOn; BuyPlayOn is Power(Booster::PlayOn) once the guard of Power has let it through.
    bool ChanceToWin() const override;
    // Against the clock, with the time run out: no more shots while the board decides.
    bool TimeIsUp() const;
    void Win() override;
    void PlayOn() override;
    void Lose() override;
    engine::Routine ProcessWinClassic();
    engine::Routine ProcessPlayOn();
    engine::Routine ProcessEndlessLose();
    engine::Routine playOnStory();
    void BuyPlayOn();

private:
    void OpenShop();
    void BackKey();
    void MoveBoardTo(float y, float seconds);
    bool InRegion(const engine::Ref<engine::Collider2D>& region, engine::Vec3 p) const;
    void AimGuideAt(engine::Vec3 p);
    bool BoardHasBubbleWithID(int id) const;
};
