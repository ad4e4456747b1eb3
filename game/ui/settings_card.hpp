#pragma once
// The settings card of the pause popup: music and sound volume in steps, full screen, the
// colour symbols and hover aiming. It shows what is saved each frame it is up, and closes by
// itself when the pause popup does (the back key resumes play from under it).

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class SettingsCard : public engine::ComponentOf<SettingsCard> {
public:
    engine::ObjectRef owner;  // the popup the card opens from
    engine::Ref<engine::TextLabel> txt_MusicVolume, txt_SoundVolume;
    engine::Ref<engine::Image> img_MusicVolume, img_SoundVolume;
    engine::ObjectRef FullscreenToggle, ColorSymbolsToggle, AimHoverToggle;

    void update() override;

    void Show();
    void Hide();
    void MusicVolumeDown();
    void MusicVolumeUp();
    void SoundVolumeDown();
    void SoundVolumeUp();
    // The switches' handlers: each stores its switch's state.
    void ToggleFullscreen();
    void ToggleColorSymbols();
    void ToggleAimHover();

private:
    void Refresh();
};

// The controls card: only opens and closes; its text is the list of keys.
class ControlsCard : public engine::ComponentOf<ControlsCard> {
public:
    engine::ObjectRef owner;

    void update() override;
    void Show();
    void Hide();
};

}  // namespace game
