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
class IBubbleBoard;
class MovingQueue;

class GameplayController : public engine::ComponentOf<GameplayController> {
public:
    using BubbleList = std::vector<engine::Ref<Bubble>>;

    // The play field's walls and limits, world units. Screen fitting replaces the side walls.
    static inline float leftWall = -2.0f;
    static inline float rightWall = 2.0f;
    static inline float topWall = 5.1f;
    static inline float botWall = -4.0f;
    static inline float botLimit = 1.0f;
    static inline float topLimit = 3.76f;
    static inline engine::Ref<GameplayController> Instance;
    static inline float scaleRate = 1.0f;
    static inline float timeCount = 0;  // longest pop delay of the current pop sequence

    static constexpr float SHOOT_DELAY_TIME = 0.5f;
    static constexpr float DROP_DELAY_TIME = 0.4f;

    engine::Ref<MovingQueue> movingQueue;
    engine::ObjectRef BubbleHolderPrefabs;
    engine::ObjectRef ModeClassicPrefabs;
    engine::ObjectRef ModeEndlessPrefabs;
    engine::ObjectRef BoardAttachPoint;
    bool GameStarted = false;
    bool GameEnded = false;
    bool GamePaused = false;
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
    BubbleList _flyingBubble;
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
    engine::Ref<IBubbleBoard> _board;
    engine::ObjectRef Fade;
    engine::ObjectRef StarPosition;
    engine::ObjectRef StarsShow;
    engine::ObjectRef pencil;
    engine::Ref<engine::TextMesh> txtBubble;
    engine::Ref<engine::TextLabel> txtCurScore;
    engine::Ref<engine::TextLabel> txt_levelPopWin;
    engine::Ref<engine::TextLabel> txt_levelPopLose;
    engine::Ref<engine::TextLabel> txtCondition;
    engine::Ref<engine::Image> imgCondition;
    engine::Ref<engine::Image> imgScore;
    engine::Ref<engine::SpriteRenderer> imgScoreCenter;
    std::vector<std::string> arrImgCondition;
    engine::Ref<engine::ParticleEmitter> PartHole;
    engine::Ref<engine::ParticleEmitter> PartStar;
    engine::Ref<engine::ParticleEmitter> PartCloud;
    engine::Ref<engine::ParticleEmitter> PartIce;
    engine::Ref<engine::Image> imaSkillOn;
    engine::ObjectRef WallClassic;
    engine::ObjectRef WallEndless;
    engine::Ref<engine::Image> StarFill;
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
    BubbleList listShootUp;
    BubbleList KillList;
    BubbleList DropList;
    // Pops, falls and goal effects that have not counted yet (EffectHold).
    int pendingEffects = 0;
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
    void AddBubbleToKillList(engine::Ref<Bubble> b);
    void AddBubbleToDropList(engine::Ref<Bubble> b);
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
    int onBubbleMove(engine::Vec3 position, Bubble& b);

    // Touch input (touch_input.cpp).
    void UpdateTouchInput();
    void TouchBegan(engine::Vec3 p);
    void TouchMoved(engine::Vec3 p);
    void TouchEnded(engine::Vec3 p);
    void UpdateArrow();

    // Boosters (boosters.cpp): the booster bar's choices (a Booster's number) and the bar's counts.
    void Power(int power);
    engine::Routine LightPower(int power);
    void NumberOfPower();
    // The power meter (power_meter.cpp).
    void runFillAmount();
    engine::Routine fillamout();
    // The hammer (hammer.cpp): pick-up, drag and release, reached from the touch routing.
    void PickUpHammer(engine::Vec3 p);
    void DragHammer(engine::Vec3 p);
    void ReleaseHammer(engine::Vec3 p);
    // Re-checks the shooter colours once the hammer's blow has settled.
    engine::Routine UpdateBulletBubblesAfter(float delay);

    // Winning, losing and playing on (endings.cpp). The board calls ChanceToWin, Win and
    // PlayOn; BuyPlayOn is Power(Booster::PlayOn) once the guard of Power has let it through.
    bool ChanceToWin() const;
    // True while a shot flies or its pops, falls and goal effects have not all counted.
    bool EffectsPending() const;
    // Against the clock, with the time run out: no more shots while the board decides.
    bool TimeIsUp() const;
    void Win();
    void PlayOn();
    engine::Routine ProcessWinClassic();
    engine::Routine ProcessPlayOn();
    engine::Routine ProcessEndlessLose();
    engine::Routine playOnStory();
    void BuyPlayOn();

private:
    void OpenShop();
    void BackKey();
    void BackKeyInShop();
    void MoveBoardTo(float y, float seconds);
    bool InRegion(const engine::Ref<engine::Collider2D>& region, engine::Vec3 p) const;
    void AimGuideAt(engine::Vec3 p);
    bool BoardHasBubbleWithID(int id) const;
};
