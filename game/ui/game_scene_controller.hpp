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
#include "game/play/scene_popups.hpp"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace game {

class GameplayController;

class GameSceneController : public engine::ComponentOf<GameSceneController, ScenePopups> {
public:
    static inline engine::Ref<GameSceneController> instance;

    engine::Ref<GameplayController> gamePlayController;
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
    void Pause() override;
    void Resume() override;
    void Home() override;
    void Home1();
    void HomeBonus();
    void NextLevel();
    void ClosePlayOn() override;
    void NotNow();
    void Rate();
    void ToggleMusic();
    void ToggleSound();
    void ShowRate() override;
    void ShowRatePopup();

    // A popup leaves with "PopupOut" on its first child.
    static void PlayPopupOut(const engine::ObjectRef& popup);

    void SetToggleMusicSound();
    void Lose() override;
    engine::Routine ShowIAPPlayOn() override;
    engine::Routine WaitClosePlayOn(bool check);
    engine::Routine WaitNotnow();
};

}  // namespace game
