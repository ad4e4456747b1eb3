// The pause popup's two cards: settings (volumes, full screen, colour symbols, hover aiming)
// and the list of controls. Each is a popup of its own in front of the pause popup, opened
// from the buttons at the pause popup's foot.

#include <functional>

#include "content/scenes/game_scene_parts.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ui/settings_card.hpp"
#include "game/state/texts.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// In front of the pause popup and its shade.
constexpr Vec3 kCardAt{0, 0.3f, -4.5f};

// Turns a card and one of its methods into a click listener. The Ref is looked up again at every
// click, so a listener on a button that outlives the card does nothing instead of calling into a
// destroyed component.
template <class Card>
std::function<void()> call(Card& card, void (Card::*op)()) {
    return [c = engine::Ref<Card>(&card), op] {
        if (Card* k = c.get()) (k->*op)();
    };
}

// A caption, and under it - and + round buttons either side of a bar and its percentage.
void volumeRow(World& world, GameObject* panel, float y, Text title, const char* name, SettingsCard& card,
               engine::Ref<engine::TextLabel>& value, engine::Ref<engine::Image>& bar, void (SettingsCard::*down)(),
               void (SettingsCard::*up)()) {
    caption(world, texts::Get(title), panel, {0, y, -0.02f}, 0.24f);
    // The object names are joined from this. Each c_str() below points into a temporary that lives
    // only until its statement ends.
    const std::string base = name;
    roundButton(world, ("btn_" + base + "Down").c_str(), panel, {-1.65f, y - 0.6f, -0.02f}, "ui/button_round_orange",
                "icon/minus", 0.7f)
        ->addListener(call(card, down));
    roundButton(world, ("btn_" + base + "Up").c_str(), panel, {1.65f, y - 0.6f, -0.02f}, "ui/button_round_green",
                "icon/plus", 0.7f)
        ->addListener(call(card, up));
    constexpr Vec2 kTrack{2.2f, 0.26f};
    // The frame is 2.32 by 0.36, leaving a rim of 0.06 at the sides and 0.05 above and below the
    // track.
    sprite(world, base + "Frame", "hud/star_bar_frame", panel, {0, y - 0.6f, -0.02f}, {kTrack.x + 0.12f, kTrack.y + 0.1f},
           202);
    // Placed at the track's left end, x = -1.1, rather than its centre, so the bar fills from left
    // to right inside the centred frame.
    auto* fill = image(world, "img_" + base, "hud/star_bar_fill", panel, {-kTrack.x / 2, y - 0.6f, -0.03f}, kTrack);
    fill->sortingOrder = 203;
    // This parameter refers to a field of the card, as value does below, so the assignment is what
    // connects the card to its bar.
    bar = fill;
    // Starts empty; the percentage is written later through the card's field. Order 204 keeps it
    // over the fill at 203 and the frame at 202, matching the steps in depth.
    auto* percent = label(world, "txt_" + base, "", panel, {0, y - 0.6f, -0.04f}, 0.2f);
    percent->sortingOrder = 204;
    value = percent;
}

// A caption on the left and an on/off switch on the right.
GameObject* switchRow(World& world, GameObject* panel, float y, Text title, const char* name, SettingsCard& card,
                      void (SettingsCard::*handler)()) {
    // Left alignment makes x = -1.7 the start of the caption, so captions of different lengths
    // line up down the card.
    caption(world, texts::Get(title), panel, {-1.7f, y, -0.02f}, 0.24f)->align = engine::TextAlign::Left;
    return soundSwitch(world, name, panel, {1.4f, y, -0.02f}, "icon/check", "icon/close", call(card, handler), 0.7f);
}

// Builds the card and ties it to the pause popup in both directions: the given button opens it,
// and the card keeps the pause popup as its owner. The component goes on the popup's root, while
// everything visible hangs under the panel, the part the popup clips move.
void settingsCard(World& world, GameObject* pausePopup, engine::Button* open) {
    constexpr Vec2 kSize{4.6f, 6.0f};
    const Popup p = popup(world, "SettingsCard", "Popup", kCardAt, kSize, texts::Get(Text::Settings).c_str());
    auto* card = p.root->addComponent<SettingsCard>();
    card->owner = pausePopup;
    open->addListener(call(*card, &SettingsCard::Show));
    roundButton(world, "btn_HideSettings", p.panel, {2.05f, 2.75f, -0.07f}, "ui/button_round_red", "icon/close", 0.7f)
        ->addListener(call(*card, &SettingsCard::Hide));
    // Each volume row takes 1.25 units, with its controls 0.6 below the caption: captions at 2.0
    // and 0.75, controls at 1.4 and 0.15.
    volumeRow(world, p.panel, 2.0f, Text::MusicVolume, "MusicVolume", *card, card->txt_MusicVolume,
              card->img_MusicVolume, &SettingsCard::MusicVolumeDown, &SettingsCard::MusicVolumeUp);
    volumeRow(world, p.panel, 0.75f, Text::SoundVolume, "SoundVolume", *card, card->txt_SoundVolume,
              card->img_SoundVolume, &SettingsCard::SoundVolumeDown, &SettingsCard::SoundVolumeUp);
    // Switch rows are 0.8 apart. The last, at -2.1, is 0.9 above the panel's lower edge at -3, so
    // a fourth row needs a taller card.
    card->FullscreenToggle =
        switchRow(world, p.panel, -0.5f, Text::FullScreen, "FullscreenToggle", *card, &SettingsCard::ToggleFullscreen);
    card->ColorSymbolsToggle = switchRow(world, p.panel, -1.3f, Text::ColourSymbols, "ColorSymbolsToggle", *card,
                                         &SettingsCard::ToggleColorSymbols);
    card->AimHoverToggle =
        switchRow(world, p.panel, -2.1f, Text::AimByHovering, "AimHoverToggle", *card, &SettingsCard::ToggleAimHover);
}

void controlsCard(World& world, GameObject* pausePopup, engine::Button* open) {
    constexpr Vec2 kSize{4.6f, 5.6f};
    const Popup p = popup(world, "ControlsCard", "Popup", kCardAt, kSize, texts::Get(Text::Controls).c_str());
    auto* card = p.root->addComponent<ControlsCard>();
    card->owner = pausePopup;
    open->addListener(call(*card, &ControlsCard::Show));
    roundButton(world, "btn_HideControls", p.panel, {2.05f, 2.55f, -0.07f}, "ui/button_round_red", "icon/close", 0.7f)
        ->addListener(call(*card, &ControlsCard::Hide));
    // The order here is the order on the card. PadAim must stay the first of the pad's lines,
    // because the loop puts the gap before it.
    constexpr Text kLines[] = {Text::KeysAim,  Text::KeysFire, Text::KeysSwap, Text::KeysPause,
                               Text::KeysBoosters, Text::KeysBack, Text::PadAim, Text::PadButtons};
    // Six key lines run from 1.85 down to -0.65. The next would be at -1.15, but the gap moves
    // PadAim to -1.4 and PadButtons to -1.9, above the panel's lower edge at -2.8.
    float y = 1.85f;
    for (Text line : kLines) {
        // The pad's lines after a gap.
        if (line == Text::PadAim) y -= 0.25f;
        caption(world, texts::Get(line), p.panel, {-1.65f, y, -0.02f}, 0.2f)->align = engine::TextAlign::Left;
        y -= 0.5f;
    }
}

}  // namespace

// The two buttons go on the pause panel at the height y the caller picks, while the cards are
// separate popups. The buttons come first because each card builder attaches its Show to the one
// it is given.
void BuildPauseCards(World& world, GameObject* pausePopup, GameObject* pausePanel, float y) {
    // The offset 0.95 is half of the 1.9 passed as the last argument, so the pair sits evenly
    // about the centre; change the two together.
    auto* settings = wideButton(world, "btn_ShowSettings", pausePanel, {-0.95f, y, -0.02f}, "ui/button_blue",
                                texts::Get(Text::Settings), "icon/settings", 1.9f);
    auto* controls = wideButton(world, "btn_ShowControls", pausePanel, {0.95f, y, -0.02f}, "ui/button_blue",
                                texts::Get(Text::Controls), nullptr, 1.9f);
    settingsCard(world, pausePopup, settings);
    controlsCard(world, pausePopup, controls);
}

}  // namespace content::game_scene
