// The scene controller's popups (pause, win, lose, play-on, rate), the few-shots warning and
// the pictures it hands out. Each popup is a root tagged "Popup" whose first child, the panel,
// plays "PopupIn" and "PopupOut". A button carries the name of the field that names it, or
// btn_ and the operation it calls.

#include <string>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/widgets.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/store_manager.hpp"
#include "game/state/texts.hpp"
#include "game/ui/disable_animation.hpp"
#include "game/ui/game_scene_controller.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using Mode = GlobalData::GameMode;

// Depth -3 puts a popup in front of the HUD at -1 and the few-shots warning at -1.5, yet behind
// the shop panel at -4 and the fade at -9. A shop opened over a popup therefore covers it.
constexpr Vec3 kPopupAt{0, 0.3f, -3};
// Sorting order of the pictures laid on a panel. The win popup's filled stars use one more, to lie
// over their empty slots.
constexpr int kOrder = 203;

using SceneRef = engine::Ref<GameSceneController>;

// Scene operations already play "Click" themselves.
std::function<void()> call(GameSceneController& scene, void (GameSceneController::*op)()) {
    // The listener keeps a Ref and the member function, not the bare pointer, and looks the
    // controller up again on each press. If the reference has gone null, the press does nothing.
    return [s = SceneRef(&scene), op] {
        if (GameSceneController* c = s.get()) (c->*op)();
    };
}

// Everything is parented to the panel rather than the root, so it moves with the panel when that
// plays its clips. The root goes to the scene controller as the handle for the whole popup.
void pausePopup(World& world, GameSceneController& scene) {
    const Popup p = popup(world, "PausePopup", "Popup", kPopupAt, {4.4f, 6.0f}, texts::Get(Text::Paused).c_str());
    wideButton(world, "btn_Resume", p.panel, {0, 1.55f, -0.02f}, "ui/button_green", texts::Get(Text::Resume), "icon/play", 2.6f)
        ->addListener(call(scene, &GameSceneController::Resume));
    roundButton(world, "btn_Restart", p.panel, {-0.75f, 0.3f, -0.02f}, "ui/button_round_orange", "icon/replay", 1.0f)
        ->addListener(call(scene, &GameSceneController::Restart));
    roundButton(world, "btn_Home", p.panel, {0.75f, 0.3f, -0.02f}, "ui/button_round_blue", "icon/home", 1.0f)
        ->addListener(call(scene, &GameSceneController::Home));
    caption(world, texts::Get(Text::Music), p.panel, {-0.75f, -0.55f, -0.02f}, 0.24f);
    caption(world, texts::Get(Text::Sound), p.panel, {0.75f, -0.55f, -0.02f}, 0.24f);
    // The two switches share their x with the captions above them, -0.75 and 0.75; move a switch
    // and its caption together.
    scene.MusicToggle = soundSwitch(world, "MusicToggle", p.panel, {-0.75f, -1.25f, -0.02f}, "icon/music_on",
                                    "icon/music_off", call(scene, &GameSceneController::ToggleMusic));
    scene.SoundToggle = soundSwitch(world, "SoundToggle", p.panel, {0.75f, -1.25f, -0.02f}, "icon/sound_on",
                                    "icon/sound_off", call(scene, &GameSceneController::ToggleSound));
    // The panel is 6.0 high, so its lower edge is at -3.0 and buttons at -2.3 have 0.7 to spare
    // below their centre.
    BuildPauseCards(world, p.root, p.panel, -2.3f);
    scene.PausePopup = p.root;
}

// A caption over a value, both centred at x.
engine::TextLabel* scoreLine(World& world, const char* name, Text title, GameObject* parent, Vec3 at) {
    // The heading sits 0.3 above the value: a line placed at y 0.05 has its caption at 0.35. Only
    // the value label is returned, because the heading does not change after it is built.
    caption(world, texts::Get(title), parent, at + Vec3{0, 0.3f, 0}, 0.22f);
    return label(world, name, "0", parent, at, 0.36f);
}

void winPopup(World& world, GameplayController& gc, GameSceneController& scene) {
    // The panel's first child is what the win sequence shows once the coins are paid: the
    // buttons, so that no one leaves before the reward is seen.
    const Popup p = popup(world, "WinPopup", "Popup", kPopupAt, {4.8f, 6.0f}, texts::Get(Text::LevelComplete).c_str(), "Buttons");
    GameObject* buttons = p.first;
    // Sets only y and leaves the group's x and z as popup() made them. The buttons have local y 0,
    // so this one number moves the whole row.
    buttons->localPosition.setPart(&engine::Vec3::y, -2.1f);
    scene.btn_Replay1 = roundButton(world, "btn_Replay1", buttons, {-1.3f, 0, 0}, "ui/button_round_orange", "icon/replay", 1.0f)
                            ->gameObject();
    // Replay calls RestartWin here, while the pause and lose popups call Restart. The field holds
    // the object, so the button is fetched back from it to add the listener.
    scene.btn_Replay1->getComponent<engine::Button>()->addListener(call(scene, &GameSceneController::RestartWin));
    roundButton(world, "btn_Home", buttons, {0, 0, 0}, "ui/button_round_blue", "icon/home", 1.0f)
        ->addListener(call(scene, &GameSceneController::Home));
    roundButton(world, "btn_NextLevel", buttons, {1.3f, 0, 0}, "ui/button_round_green", "icon/next", 1.0f)
        ->addListener(call(scene, &GameSceneController::NextLevel));
    buttons->setActive(false);

    // This label is filled through the gameplay controller, unlike the scores and the coins below,
    // which the scene controller holds. It starts empty so that no stale level number can show.
    auto* level = label(world, "txt_levelPopWin", "", p.panel, {0, 2.2f, -0.02f}, 0.3f);
    level->color = {0.33f, 0.2f, 0.12f, 1};
    level->outline = false;
    gc.txt_levelPopWin = level;

    const char* names[3] = {"ima_Star1", "ima_Star2", "ima_Star3"};
    // Pointers to the fields let the loop fill them one by one. Both arrays must stay in the same
    // order, left to right, or a star's name and its field would disagree.
    engine::ObjectRef* fields[3] = {&scene.ima_Star1, &scene.ima_Star2, &scene.ima_Star3};
    for (int i = 0; i < 3; ++i) {
        // Gives x of -1.25, 0 and 1.25. The middle star is also raised to 1.45 and enlarged to
        // 1.2, so the three form an arch.
        const float x = -1.25f + 1.25f * static_cast<float>(i);
        const float y = i == 1 ? 1.45f : 1.2f;
        const float size = i == 1 ? 1.2f : 0.95f;
        // The empty slot stays visible for good. The filled star has the same place and size but a
        // nearer z and a higher order, so it covers the slot exactly once it is switched on.
        sprite(world, "StarSlot" + std::to_string(i + 1), "ui/star_empty", p.panel, {x, y, -0.01f}, {size, size}, kOrder);
        auto* star = sprite(world, names[i], "ui/star", p.panel, {x, y, -0.02f}, {size, size}, kOrder + 1);
        star->gameObject()->setActive(false);
        *fields[i] = star->gameObject();
    }
    scene.txt_WScore = scoreLine(world, "txt_WScore", Text::Score, p.panel, {0, 0.05f, -0.02f});
    scene.txt_WHiScore = scoreLine(world, "txt_WHiScore", Text::Best, p.panel, {0, -0.75f, -0.02f});
    sprite(world, "WinCoin", "ui/coin", p.panel, {-0.45f, -1.35f, -0.02f}, {0.42f, 0.42f}, kOrder);
    auto* money = label(world, "txt_Money", "0", p.panel, {0.1f, -1.35f, -0.02f}, 0.34f);
    // Left alignment makes the amount grow away from the coin, whose right edge is at -0.24. A
    // centred long number would run into it.
    money->align = engine::TextAlign::Left;
    scene.txt_Money = money;
    scene.WinPopup = p.root;
}

void losePopup(World& world, GameplayController& gc, GameSceneController& scene, SupportBubbleController& bar) {
    // An endless game has no level to fail: its popup says the game is over.
    const bool endless = GlobalData::gameMode == Mode::ENDLESS_MODE;
    const Popup p = popup(world, "LosePopup", "Popup", kPopupAt, {4.6f, 5.0f},
                          texts::Get(endless ? Text::GameOver : Text::LevelFailed).c_str());
    auto* level = label(world, "txt_levelPopLose", "", p.panel, {0, 1.85f, -0.02f}, 0.3f);
    level->color = {0.33f, 0.2f, 0.12f, 1};
    level->outline = false;
    gc.txt_levelPopLose = level;
    scene.txt_LoseScore = scoreLine(world, "txt_LoseScore", Text::Score, p.panel, {0, 0.85f, -0.02f});
    scene.txt_LoseBScore = scoreLine(world, "txt_LoseBScore", Text::Best, p.panel, {0, 0.0f, -0.02f});
    // The endless mode's pay button sits above the replay and home buttons.
    const float buttonsY = endless ? -1.75f : -1.2f;
    // The pay button is centred at -0.85. Round buttons 1.0 high at -1.2 would reach up to -0.7
    // and overlap it; at -1.75 they end at -1.25.
    scene.btn_Replay2 = roundButton(world, "btn_Replay2", p.panel, {-0.75f, buttonsY, -0.02f}, "ui/button_round_orange",
                                    "icon/replay", 1.0f)
                            ->gameObject();
    scene.btn_Replay2->getComponent<engine::Button>()->addListener(call(scene, &GameSceneController::Restart));
    roundButton(world, "btn_Home", p.panel, {0.75f, buttonsY, -0.02f}, "ui/button_round_blue", "icon/home", 1.0f)
        ->addListener(call(scene, &GameSceneController::Home));

    // Only the endless mode lets the player pay from here: the field is lifted and play goes on.
    auto* again = wideButton(world, "btn_PlayOnEndless", p.panel, {0, -0.85f, -0.02f}, "ui/button_green",
                             std::to_string(GameManager::MONEY_PLAYON), "ui/coin", 2.0f);
    // The result of the purchase is read from the saved gold: if it fell during ChoosePower, the
    // play-on was paid for and the popup closes. With 50 before and 30 after it closes; with 10
    // before and after it stays open. This needs ChoosePower to save the new balance before it
    // returns.
    again->addListener(withClick([b = engine::Ref<SupportBubbleController>(&bar), shown = engine::ObjectRef(p.root)] {
        const int before = engine::Prefs::getInt(StoreManager::KEY_GOLD, 0);
        if (SupportBubbleController* s = b.get()) s->ChoosePower(5);
        if (engine::Prefs::getInt(StoreManager::KEY_GOLD, 0) < before && shown) shown->setActive(false);
    }));
    // The button is built in every mode and merely switched off outside the endless one, so the
    // scene controller's field is set either way.
    again->gameObject()->setActive(endless);
    scene.btn_PlayOnEndless = again->gameObject();
    scene.LosePopup = p.root;
}

void playOnPopup(World& world, GameSceneController& scene, SupportBubbleController& bar) {
    const bool timer = GlobalData::gameMode == Mode::TIMER;
    const Popup p = popup(world, "PlayOnPopup", "Popup", kPopupAt, {4.6f, 5.2f}, (timer ? texts::Get(Text::OutOfTime) : texts::Get(Text::OutOfShots)).c_str());
    // Centred 0.35 in from the panel's right edge at 2.3, near the top corner. Its z of -0.07
    // keeps it in front of the other contents at -0.02.
    roundButton(world, "btn_ClosePlayOn", p.panel, {1.95f, 2.35f, -0.07f}, "ui/button_round_red", "icon/close", 0.7f)
        ->addListener(call(scene, &GameSceneController::ClosePlayOn));

    // The image starts with the shots picture in every mode. The timer picture is only handed over
    // by name; nothing here puts it on the image.
    auto* outOf = image(world, "Outof", "hud/shots_circle", p.panel, {-0.6f, 1.2f, -0.02f}, {1.2f, 1.2f});
    outOf->sortingOrder = kOrder;
    scene.Outof = outOf;
    scene.img_OutOfTime = "goal/timer";
    // The 20 and 10 only fill in the wording and are not passed to ChoosePower. If the granted
    // amount changes, both captions must change with it.
    caption(world, timer ? texts::Get(Text::MoreSeconds, 20) : texts::Get(Text::MoreShots, 10), p.panel, {0.65f, 1.2f, -0.02f}, 0.55f, false);
    caption(world, timer ? texts::Get(Text::KeepPlayingTime, 20) : texts::Get(Text::KeepPlayingShots, 10), p.panel,
            {0, 0.2f, -0.02f}, 0.22f);

    // The pay button carries the price; the player's balance is shown under it.
    wideButton(world, "btn_ChoosePower", p.panel, {0, -0.75f, -0.02f}, "ui/button_green",
               std::to_string(GameManager::MONEY_PLAYON), "ui/coin", 2.2f)
        ->addListener(withClick([b = engine::Ref<SupportBubbleController>(&bar)] {
            // The same operation as the endless pay button on the lose popup, but this listener
            // does not close its popup itself.
            if (SupportBubbleController* s = b.get()) s->ChoosePower(5);
        }));
    caption(world, texts::Get(Text::YouHave), p.panel, {-0.45f, -1.75f, -0.02f}, 0.22f);
    sprite(world, "PlayOnCoin", "ui/coin", p.panel, {0.25f, -1.75f, -0.02f}, {0.34f, 0.34f}, kOrder);
    auto* money = label(world, "txt_MoneyPlayOn", "0", p.panel, {0.5f, -1.75f, -0.02f}, 0.3f);
    money->align = engine::TextAlign::Left;
    scene.txt_MoneyPlayOn = money;
    scene.PlayOnPopup = p.root;
}

void ratePopup(World& world, GameSceneController& scene) {
    const Popup p = popup(world, "RatePopup", "Popup", kPopupAt, {4.4f, 4.2f}, texts::Get(Text::RateUs).c_str());
    // Five stars 0.7 apart, from -1.4 to 1.4. They are plain pictures without listeners; only the
    // two buttons below respond.
    for (int i = 0; i < 5; ++i) {
        sprite(world, "RateStar" + std::to_string(i + 1), "ui/star", p.panel, {-1.4f + 0.7f * static_cast<float>(i), 0.95f, -0.02f},
               {0.6f, 0.6f}, kOrder);
    }
    caption(world, texts::Get(Text::EnjoyingTheGame), p.panel, {0, 0.2f, -0.02f}, 0.3f);
    caption(world, texts::Get(Text::TellUsWithARating), p.panel, {0, -0.25f, -0.02f}, 0.22f);
    wideButton(world, "btn_NotNow", p.panel, {-1.0f, -1.2f, -0.02f}, "ui/button_red", texts::Get(Text::NotNow), nullptr, 1.7f)
        ->addListener(call(scene, &GameSceneController::NotNow));
    wideButton(world, "btn_Rate", p.panel, {1.0f, -1.2f, -0.02f}, "ui/button_green", texts::Get(Text::Rate), nullptr, 1.7f)
        ->addListener(call(scene, &GameSceneController::Rate));
    scene.RatePopup = p.root;
}

}  // namespace

// The warning has no parent, so its position is in scene units: y -1.7, just above the danger line
// at -1.9. The 5 in its text is wording only and does not set when the warning appears.
void BuildPopups(World& world, GameplayController& gc, GameSceneController& scene, SupportBubbleController& bar) {
    // Shown by the few-shots rule; its clip hides it again.
    auto* text = label(world, "WarningAlert", texts::Get(Text::FewShotsLeft, 5), nullptr, {0, -1.7f, -1.5f}, 0.36f);
    text->color = {1, 0.45f, 0.35f, 1};
    GameObject* warning = text->gameObject();
    auto* blink = warning->addComponent<engine::ClipPlayer>();
    blink->addClip(content::clips::WarningBlink());
    // Must match the name of the clip added above, since the player is told which clip to start by
    // name.
    blink->defaultClip = "WarningBlink";
    blink->playOnAwake = true;
    warning->addComponent<DisableAnimation>();
    // Switched off last, once its parts are attached; it is then reached through the scene
    // controller's field.
    warning->setActive(false);
    scene.WarningAlert = warning;

    // The backdrop is found by name, so it has to be built before this runs. If it is not found,
    // bg is left as it was.
    if (GameObject* background = world.find("Background")) scene.bg = background->getComponent<engine::SpriteRenderer>();
    // One picture serves all three draws until the field gets more backdrops.
    scene.bgArr = {"bg/game", "bg/game", "bg/game"};

    // These five do not use each other's results, so their order is free. Each leaves its root in
    // the scene controller.
    pausePopup(world, scene);
    winPopup(world, gc, scene);
    losePopup(world, gc, scene, bar);
    playOnPopup(world, scene, bar);
    ratePopup(world, scene);
}

}  // namespace content::game_scene
