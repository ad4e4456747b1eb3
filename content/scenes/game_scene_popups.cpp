// The scene controller's popups (pause, win, lose, play-on, rate), the few-shots warning and
// the pictures it hands out. A popup is a root tagged "Popup" whose first child, the panel,
// plays "PopupIn" and "PopupOut". Buttons are named btn_ and the operation they call.

#include <string>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/ui/game_scene_controller.hpp"

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr int kPopupOrder = 200;

struct Popup {
    GameObject* root;
    GameObject* panel;
};

Popup popup(World& world, const char* name, const char* title) {
    GameObject* root = node(world, name, nullptr, {0, 0.3f, -3});
    root->tag = "Popup";
    // The panel goes first: popups open and close on their first child.
    GameObject* panel = sprite(world, "Panel", "ui/popup", root, {}, {4.6f, 5.6f}, kPopupOrder)->gameObject();
    sprite(world, "Shade", "bg/game", root, {0, -0.3f, 0.1f}, {6.2f, 10.2f}, kPopupOrder - 1)->color = {0, 0, 0, 0.55f};
    auto* clips = panel->addComponent<engine::ClipPlayer>();
    clips->addClip(content::clips::PopupIn());
    clips->addClip(content::clips::PopupOut());
    sprite(world, "Ribbon", "ui/ribbon", panel, {0, 2.55f, -0.01f}, {4.0f, 0.96f}, kPopupOrder + 1);
    // Unnamed: a caption is no label the game or a test reads.
    label(world, "", title, panel, {0, 2.6f, -0.02f}, 0.42f);
    root->setActive(false);
    return {root, panel};
}

GameObject* button(World& world, const char* name, GameObject* parent, Vec3 at, const char* face, const char* icon) {
    GameObject* b = node(world, name, parent, at);
    sprite(world, "Face", face, b, {}, {0.9f, 0.9f}, kPopupOrder + 2);
    sprite(world, "Icon", icon, b, {0, 0, -0.01f}, {0.5f, 0.5f}, kPopupOrder + 3);
    return b;
}

void pausePopup(World& world, GameSceneController& scene) {
    const Popup p = popup(world, "PausePopup", "Paused");
    button(world, "btn_Resume", p.panel, {0, 0.6f, -0.02f}, "ui/button_round_green", "icon/play");
    button(world, "btn_Restart", p.panel, {-1.1f, -0.8f, -0.02f}, "ui/button_round_orange", "icon/replay");
    button(world, "btn_Home", p.panel, {1.1f, -0.8f, -0.02f}, "ui/button_round_blue", "icon/home");
    scene.MusicToggle = button(world, "MusicToggle", p.panel, {-0.6f, -1.9f, -0.02f}, "ui/button_round_blue", "icon/music_on");
    scene.SoundToggle = button(world, "SoundToggle", p.panel, {0.6f, -1.9f, -0.02f}, "ui/button_round_blue", "icon/sound_on");
    scene.PausePopup = p.root;
}

void winPopup(World& world, GameplayController& gc, GameSceneController& scene) {
    const Popup p = popup(world, "WinPopup", "Level complete");
    gc.txt_levelPopWin = label(world, "txt_levelPopWin", "", p.panel, {0, 1.85f, -0.02f}, 0.32f);
    const char* names[3] = {"ima_Star1", "ima_Star2", "ima_Star3"};
    engine::ObjectRef* fields[3] = {&scene.ima_Star1, &scene.ima_Star2, &scene.ima_Star3};
    for (int i = 0; i < 3; ++i) {
        const float x = -1.1f + 1.1f * static_cast<float>(i);
        const float y = i == 1 ? 1.15f : 0.95f;
        sprite(world, std::string("StarSlot") + std::to_string(i + 1), "ui/star_empty", p.panel, {x, y, -0.01f}, {0.8f, 0.8f},
               kPopupOrder + 1);
        auto* star = sprite(world, names[i], "ui/star", p.panel, {x, y, -0.02f}, {0.8f, 0.8f}, kPopupOrder + 2);
        star->gameObject()->setActive(false);
        *fields[i] = star->gameObject();
    }
    scene.txt_WScore = label(world, "txt_WScore", "0", p.panel, {0, 0.2f, -0.02f}, 0.4f);
    scene.txt_WHiScore = label(world, "txt_WHiScore", "0", p.panel, {0, -0.3f, -0.02f}, 0.28f);
    sprite(world, "WinCoin", "ui/coin", p.panel, {-0.4f, -0.85f, -0.02f}, {0.36f, 0.36f}, kPopupOrder + 2);
    scene.txt_Money = label(world, "txt_Money", "0", p.panel, {0.2f, -0.85f, -0.02f}, 0.32f);
    scene.btn_Replay1 = button(world, "btn_Replay1", p.panel, {-1.2f, -1.9f, -0.02f}, "ui/button_round_orange", "icon/replay");
    button(world, "btn_Home", p.panel, {0, -1.9f, -0.02f}, "ui/button_round_blue", "icon/home");
    button(world, "btn_NextLevel", p.panel, {1.2f, -1.9f, -0.02f}, "ui/button_round_green", "icon/next");
    scene.WinPopup = p.root;
}

void losePopup(World& world, GameplayController& gc, GameSceneController& scene) {
    const Popup p = popup(world, "LosePopup", "Level failed");
    gc.txt_levelPopLose = label(world, "txt_levelPopLose", "", p.panel, {0, 1.85f, -0.02f}, 0.32f);
    scene.txt_LoseScore = label(world, "txt_LoseScore", "0", p.panel, {0, 0.7f, -0.02f}, 0.4f);
    scene.txt_LoseBScore = label(world, "txt_LoseBScore", "0", p.panel, {0, 0.1f, -0.02f}, 0.28f);
    scene.btn_Replay2 = button(world, "btn_Replay2", p.panel, {-1.1f, -1.6f, -0.02f}, "ui/button_round_orange", "icon/replay");
    button(world, "btn_Home", p.panel, {1.1f, -1.6f, -0.02f}, "ui/button_round_blue", "icon/home");
    scene.btn_PlayOnEndless = button(world, "btn_PlayOnEndless", p.panel, {0, -0.75f, -0.02f}, "ui/button_round_green", "icon/video");
    scene.btn_PlayOnEndless->setActive(false);
    scene.LosePopup = p.root;
}

void playOnPopup(World& world, GameSceneController& scene) {
    const Popup p = popup(world, "PlayOnPopup", "Keep playing?");
    auto* outOf = image(world, "Outof", "hud/shots_circle", p.panel, {0, 1.0f, -0.02f}, {1.2f, 1.2f});
    outOf->sortingOrder = kPopupOrder + 2;
    scene.Outof = outOf;
    scene.img_OutOfTime = "goal/timer";
    sprite(world, "PlayOnCoin", "ui/coin", p.panel, {-0.45f, -0.2f, -0.02f}, {0.36f, 0.36f}, kPopupOrder + 2);
    scene.txt_MoneyPlayOn = label(world, "txt_MoneyPlayOn", "0", p.panel, {0.2f, -0.2f, -0.02f}, 0.34f);
    button(world, "btn_PlayOn", p.panel, {0.8f, -1.5f, -0.02f}, "ui/button_round_green", "icon/play");
    button(world, "btn_ClosePlayOn", p.panel, {-0.8f, -1.5f, -0.02f}, "ui/button_round_red", "icon/close");
    scene.PlayOnPopup = p.root;
}

void ratePopup(World& world, GameSceneController& scene) {
    const Popup p = popup(world, "RatePopup", "Enjoying the game?");
    button(world, "btn_Rate", p.panel, {0.8f, -1.2f, -0.02f}, "ui/button_round_green", "ui/star");
    button(world, "btn_NotNow", p.panel, {-0.8f, -1.2f, -0.02f}, "ui/button_round_red", "icon/close");
    scene.RatePopup = p.root;
}

}  // namespace

void BuildPopups(World& world, GameplayController& gc, GameSceneController& scene) {
    // Shown by the few-shots rule and hidden again by play.
    auto* text = label(world, "WarningAlert", "Only 5 shots left!", nullptr, {0, -1.7f, -1.5f}, 0.36f);
    text->color = {1, 0.45f, 0.35f, 1};
    GameObject* warning = text->gameObject();
    auto* blink = warning->addComponent<engine::ClipPlayer>();
    blink->addClip(content::clips::WarningBlink());
    blink->defaultClip = "WarningBlink";
    blink->playOnAwake = true;
    warning->setActive(false);
    scene.WarningAlert = warning;

    if (GameObject* background = world.find("Background")) scene.bg = background->getComponent<engine::SpriteRenderer>();
    // One picture serves all three draws until the field gets more backdrops.
    scene.bgArr = {"bg/game", "bg/game", "bg/game"};
    for (int slot = 0; slot < 5; ++slot) scene.fallLight.push_back(SlotArt("guide/dot", slot));

    pausePopup(world, scene);
    winPopup(world, gc, scene);
    losePopup(world, gc, scene);
    playOnPopup(world, scene);
    ratePopup(world, scene);
}

}  // namespace content::game_scene
