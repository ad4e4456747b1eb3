#pragma once
// The game scene's popups and navigation: pause with the music and sound switches, the
// play-on offer, the lose popup with the best score of the mode, the rate popup, the win
// popup that the win sequence fills, and the buttons that replay a level or leave the scene.
// It starts the game one frame after the scene opens.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Image;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

class GameplayController;

class GameSceneController : public engine::ComponentOf<GameSceneController> {
public:
    static inline engine::Ref<GameSceneController> instance;

    engine::Ref<GameplayController> gamePlayController;
    engine::ObjectRef WinPopup;
    engine::ObjectRef LosePopup;
    engine::ObjectRef PausePopup;
    engine::ObjectRef PlayOnPopup;
    engine::ObjectRef RatePopup;
    engine::Ref<engine::TextLabel> txt_WScore;
    engine::Ref<engine::TextLabel> txt_WHiScore;
    engine::Ref<engine::TextLabel> txt_Money;
    engine::ObjectRef ima_Star1;
    engine::ObjectRef ima_Star2;
    engine::ObjectRef ima_Star3;
    engine::Ref<engine::TextLabel> txt_MoneyPlayOn;
    engine::Ref<engine::TextLabel> txt_LoseScore;
    engine::Ref<engine::TextLabel> txt_LoseBScore;
    engine::Ref<engine::Image> Outof;
    std::string img_OutOfTime;
    engine::ObjectRef WarningAlert;
    engine::ObjectRef Spr_Bubble;
    engine::Ref<engine::SpriteRenderer> bg;
    std::vector<std::string> bgArr;
    // The pause popup's switches: objects carrying an engine::Toggle.
    engine::ObjectRef MusicToggle;
    engine::ObjectRef SoundToggle;
    engine::ObjectRef plusbutton;
    engine::Ref<engine::TextLabel> textcoin;
    engine::ObjectRef btn_Replay1;
    engine::ObjectRef btn_Replay2;
    engine::ObjectRef btn_PlayOnEndless;

    void start() override;
    void onDestroy() override;

    engine::Routine StartGame();

    // Buttons (and, for some, the back key). Each plays "Click" first.
    void Restart();
    void RestartWin();
    void Pause();
    void Resume();
    void Home();
    void Home1();
    void HomeBonus();
    void NextLevel();
    void ClosePlayOn();
    void NotNow();
    void Rate();
    void ToggleMusic();
    void ToggleSound();
    // Nothing in the game opens the rate popup; the win sequence calls this where it would.
    void ShowRate();
    void ShowRatePopup();

    // A popup opens with "PopupIn" on its first child and leaves with "PopupOut" there.
    static void OpenPopup(const engine::ObjectRef& popup);
    static void PlayPopupOut(const engine::ObjectRef& popup);

    void SetToggleMusicSound();
    void Lose();
    engine::Routine ShowIAPPlayOn();
    engine::Routine WaitClosePlayOn(bool check);
    engine::Routine WaitNotnow();
};
