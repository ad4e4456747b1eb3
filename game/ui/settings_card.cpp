/*
 * Runs two cards that open over the pause popup: one edits the saved settings, the other only
 * shows text. Button handlers write straight to GameSettings and keep no copy; the volume labels
 * and bars are then read back from there on each update, while the switches are set once in Show.
 * Both cards check their owner in update and close when it goes inactive.
 */
#include "game/ui/settings_card.hpp"

#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/state/audio_controller.hpp"
#include "game/ui/game_scene_controller.hpp"
#include "game/state/settings.hpp"
#include "game/state/texts.hpp"

namespace game {

namespace {

engine::Toggle* toggleOf(const engine::ObjectRef& o) { return o ? o->getComponent<engine::Toggle>() : nullptr; }

// A missing switch reads as off.
bool toggleState(const engine::ObjectRef& o) {
    const engine::Toggle* t = toggleOf(o);
    return t && t->isOn();
}

void setToggle(const engine::ObjectRef& o, bool on) {
    if (engine::Toggle* t = toggleOf(o)) t->setIsOn(on, false);
}

// The bar's fill runs from 0 to 1, so 35 percent becomes 0.35. Either part may be unset.
void showVolume(const engine::Ref<engine::TextLabel>& label, const engine::Ref<engine::Image>& bar, int percent) {
    if (engine::TextLabel* l = label.get()) l->text = texts::Get(Text::Percent, percent);
    if (engine::Image* b = bar.get()) b->fillAmount = static_cast<float>(percent) / 100.0f;
}

// Stays up only while the popup it came from does.
void closeWithOwner(engine::GameObject& card, const engine::ObjectRef& owner) {
    // An unset owner counts as closed, so a card without one shuts on its first update.
    if (!owner || !owner->activeSelf()) card.setActive(false);
}

}  // namespace

void SettingsCard::update() {
    closeWithOwner(*gameObject(), owner);
    Refresh();
}

void SettingsCard::Refresh() {
    showVolume(txt_MusicVolume, img_MusicVolume, GameSettings::MusicVolume());
    showVolume(txt_SoundVolume, img_SoundVolume, GameSettings::SoundVolume());
}

void SettingsCard::Show() {
    AudioController::PlaySFX("Click");
    // The switches are brought in line with the saved values before the card is opened; later
    // frames refresh the volumes alone.
    setToggle(FullscreenToggle, GameSettings::Fullscreen());
    setToggle(ColorSymbolsToggle, GameSettings::ColorSymbols());
    setToggle(AimHoverToggle, GameSettings::AimHover());
    Refresh();
    GameSceneController::OpenPopup(gameObject());
}

void SettingsCard::Hide() {
    AudioController::PlaySFX("Click");
    gameObject()->setActive(false);
}

// The click after the change, so that it is heard at the new volume.
void SettingsCard::MusicVolumeDown() {
    // Steps from the saved value, not from what the label shows.
    GameSettings::SetMusicVolume(GameSettings::MusicVolume() - GameSettings::kVolumeStep);
    AudioController::PlaySFX("Click");
}

void SettingsCard::MusicVolumeUp() {
    GameSettings::SetMusicVolume(GameSettings::MusicVolume() + GameSettings::kVolumeStep);
    AudioController::PlaySFX("Click");
}

void SettingsCard::SoundVolumeDown() {
    GameSettings::SetSoundVolume(GameSettings::SoundVolume() - GameSettings::kVolumeStep);
    AudioController::PlaySFX("Click");
}

void SettingsCard::SoundVolumeUp() {
    GameSettings::SetSoundVolume(GameSettings::SoundVolume() + GameSettings::kVolumeStep);
    AudioController::PlaySFX("Click");
}

void SettingsCard::ToggleFullscreen() {
    // Stores the switch's state as it is now, so this must run after the switch has flipped.
    GameSettings::SetFullscreen(toggleState(FullscreenToggle));
    AudioController::PlaySFX("Click");
}

void SettingsCard::ToggleColorSymbols() {
    GameSettings::SetColorSymbols(toggleState(ColorSymbolsToggle));
    AudioController::PlaySFX("Click");
}

void SettingsCard::ToggleAimHover() {
    GameSettings::SetAimHover(toggleState(AimHoverToggle));
    AudioController::PlaySFX("Click");
}

// Nothing to refresh here, as the card shows no saved values.
void ControlsCard::update() { closeWithOwner(*gameObject(), owner); }

void ControlsCard::Show() {
    AudioController::PlaySFX("Click");
    GameSceneController::OpenPopup(gameObject());
}

void ControlsCard::Hide() {
    AudioController::PlaySFX("Click");
    gameObject()->setActive(false);
}

}  // namespace game
