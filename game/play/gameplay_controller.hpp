#pragma once
// Runs one game of the game scene: makes the board for the mode, brings it into view, and then
// drives each frame (timer, launcher, flying bubbles, touches, aiming guide, score display, and
// the pops and falls the board has listed). The board and the bubbles see it as `BoardGame`
// and `BubbleGame`; the launcher, the hammer, the power meter and the win sequence keep their
// fields in parts of their own. The scene's other components reach it through `Instance`.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/board/board_game.hpp"
#include "game/play/hammer.hpp"
#include "game/play/launcher.hpp"
#include "game/play/power_meter.hpp"
#include "game/play/win_sequence.hpp"

namespace engine {
class Collider2D;
class TextLabel;
class TextMesh;
}  // namespace engine

namespace game {

class ArrowController;
class Bubble;

class GameplayController : public engine::ComponentOf<GameplayController, BoardGame>,
                           public LauncherState,
                           public HammerState,
                           public PowerMeterState,
                           public WinSequenceState {
public:
    static inline engine::Ref<GameplayController> Instance;

    // The board's templates for the two kinds of game and where a board is put.
    engine::ObjectRef ModeClassicPrefabs;
    engine::ObjectRef ModeEndlessPrefabs;
    engine::ObjectRef BoardAttachPoint;
    // The field's frames: walls by mode, the endless mode's alert line, the top row's house.
    engine::ObjectRef WallClassic;
    engine::ObjectRef WallEndless;
    engine::ObjectRef AlertLine;
    engine::ObjectRef House;
    engine::ObjectRef Fade;  // plays "FadeIn" as the board comes into view

    // The opening: the board loads, slides into view, then play starts.
    bool allLoadingDone = false;
    bool startGamePhase1Ended = false;
    bool runNextPhase = false;  // the booster bar asked to cut the opening short
    float botDest = 0;          // where the board comes to rest

    // Touch regions and the aiming guide.
    engine::Ref<engine::Collider2D> swapBubbleCol;
    engine::Ref<engine::Collider2D> touchableCol;
    engine::Ref<ArrowController> _shootArrow;
    bool _displayingArrow = false;
    bool _usingArrow = false;
    bool _arrowUpgrade = false;  // the aim extension booster is on
    bool needUpdateArrowPosition = false;

    // Boosters and the shop.
    bool _canPower = false;
    bool _usingFinger = false;
    bool isShoping = false;

    // The HUD: shots left, score, the level caption of the lose popup, the shots warning.
    engine::ObjectRef StarPosition;
    engine::Ref<engine::TextMesh> txtBubble;
    engine::Ref<engine::TextLabel> txtCurScore;
    engine::Ref<engine::TextLabel> txt_levelPopLose;
    bool needUpdateHUD = false;
    int realMain = 0;     // shots left, the launcher's included
    bool showed = false;  // the last-shots warning has been shown this game
    // The HUD's texts as last formatted, made again only when their number changes.
    struct ShownNumber {
        int value = 0;
        bool made = false;
        std::string text;
    };
    ShownNumber shownScore, shownShots;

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

    // The launcher (launcher.cpp).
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
    void ReleaseHammer();
    void BubbleMet(Bubble& touched) override;
    // Re-checks the shooter colours once the hammer's blow has settled.
    engine::Routine UpdateBulletBubblesAfter(float delay);

    // Winning, losing and playing on (endings.cpp). The board calls ChanceToWin, Win and
    // PlayOn; BuyPlayOn is Power(Booster::PlayOn) once the guard of Power has let it through.
    bool ChanceToWin() const override;
    // Against the clock, with the time run out: no more shots while the board decides.
    bool TimeIsUp() const;
    // No more shots while the board declares a win or decides that time is up.
    bool FiringClosed() const;
    void Win() override;
    void PlayOn() override;
    void Lose() override;
    engine::Routine ProcessWinClassic();
    engine::Routine ProcessPlayOn();
    engine::Routine ProcessEndlessLose();
    engine::Routine playOnStory();
    void BuyPlayOn();

private:
    engine::Vec3 LastMousePosition;
    float camMoveTime = 0;

    void OpenShop();
    void BackKey();
    void MoveBoardTo(float y, float seconds);
    bool InRegion(const engine::Ref<engine::Collider2D>& region, engine::Vec3 p) const;
    void AimGuideAt(engine::Vec3 p);
    bool BoardHasBubbleWithID(int id) const;
};

}  // namespace game
