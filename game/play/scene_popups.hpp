#pragma once
// The game scene's popups as play sees them: the ones the endings open and fill, the warning
// of the last shots, and what the back key and the endings ask of the scene. The scene's
// controller (ui/game_scene_controller.hpp) implements it.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class ScenePopups : public engine::Component {
public:
    // The popups of the scene, set as its controller starts.
    static inline engine::Ref<ScenePopups> current;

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

    // A popup opens with "PopupIn" on its first child.
    static void OpenPopup(const engine::ObjectRef& popup);

    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Home() = 0;
    virtual void ClosePlayOn() = 0;
    virtual void Lose() = 0;
    // Nothing in the game opens the rate popup; the win sequence calls this where it would.
    virtual void ShowRate() = 0;
    virtual engine::Routine ShowIAPPlayOn() = 0;
};

}  // namespace game
