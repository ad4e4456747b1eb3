#pragma once
// Pieces of the game scene builder, shared by its files. The layout is for the 480 x 800
// reference screen with the camera's orthographic size 5: x runs from -3 to 3, y from -5 to 5.
//
// Depth: larger z is drawn first. Background 10, floor and slots 4 to 5, the slot triggers at
// 2 (a slot's score text appears at +1.5 and its light at -1.5 from there), the field and the
// launcher near 0, the HUD at -1, the fade in front of everything at -9.

#include <functional>
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class World;
class GameObject;
class SpriteRenderer;
class TextLabel;
class Image;
class Button;
class Toggle;
}  // namespace engine

namespace game {
class GameplayController;
class GameSceneController;
class BubblePrefabManager;
class SupportBubbleController;
}  // namespace game

namespace content::game_scene {

namespace layout {
// The launcher: the loaded bubble sits on the launcher, the waiting one beside the character.
inline constexpr engine::Vec3 kLoadedPosition{0.0f, -2.85f, 0.0f};
inline constexpr engine::Vec3 kWaitingPosition{-1.1f, -2.95f, 0.0f};
// The bubble container's x: column 0 of an 11-cell row sits there, column 10 at +2.45.
inline constexpr float kFieldLeft = -2.45f;
// Score slots: three a side between the launcher and the wall, values rising outwards.
inline constexpr float kSlotY = -3.75f;
inline constexpr float kDangerLineY = -1.9f;
}  // namespace layout

// Bubble look: the holder is scaled 0.62 on the board as in the launcher, so that a landed
// shot and a loaded bubble match; pictures are drawn this large to fill a 0.49 cell.
inline constexpr float kBubbleHolderScale = 0.62f;
inline constexpr float kPictureSize = 0.8f;

// An object in the scene, or a part of a template when `parent` is one (template parts must
// themselves be templates, or the world would wake and update them).
engine::GameObject* node(engine::World& world, std::string name, engine::GameObject* parent = nullptr,
                         engine::Vec3 local = {});
engine::SpriteRenderer* sprite(engine::World& world, std::string name, std::string art, engine::GameObject* parent,
                               engine::Vec3 local, engine::Vec2 size = {}, int sortingOrder = 0);
engine::TextLabel* label(engine::World& world, std::string name, std::string text, engine::GameObject* parent,
                         engine::Vec3 local, float fontSize);
engine::Image* image(engine::World& world, std::string name, std::string art, engine::GameObject* parent,
                     engine::Vec3 local, engine::Vec2 size);

// game_scene_ui.cpp: the pieces popups, the shop and the booster bar are made of. A popup is a
// root with a full-screen shade that keeps presses from what lies behind it, and a panel as its
// first child, which plays "PopupIn" and "PopupOut".
struct Popup {
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* first = nullptr;  // the panel's first child, when one was asked for
};
Popup popup(engine::World& world, const char* name, const char* tag, engine::Vec3 at, engine::Vec2 size, const char* title,
            const char* firstChild = nullptr);
// The title ribbon across the top edge of a panel `size` large.
void ribbon(engine::World& world, engine::GameObject* panel, engine::Vec2 size, const char* title);
// A shade and input catcher over the whole screen, drawn just behind `parent`'s contents.
void shade(engine::World& world, engine::GameObject* parent, float alpha);
engine::Button* roundButton(engine::World& world, const char* name, engine::GameObject* parent, engine::Vec3 at,
                            const char* face, const char* icon, float size = 0.9f);
engine::Button* wideButton(engine::World& world, const char* name, engine::GameObject* parent, engine::Vec3 at,
                           const char* face, const std::string& text, const char* icon = nullptr, float width = 2.2f);
// A music or sound switch: a round button whose icon follows its state; `handler` runs when
// the state changes.
engine::GameObject* soundSwitch(engine::World& world, const char* name, engine::GameObject* parent, engine::Vec3 at,
                                const char* on, const char* off, std::function<void()> handler, float size = 0.95f);
// A text no one reads back: unnamed, so it stays out of the driver's labels.
engine::TextLabel* caption(engine::World& world, const std::string& text, engine::GameObject* parent, engine::Vec3 at,
                           float fontSize, bool onPaper = true);
// Every button plays "Click" first; these are for operations that do not play it themselves.
std::function<void()> withClick(std::function<void()> operation);
// Whole number with group separators, as the game shows coins and scores.

// game_scene_templates.cpp: the template catalogue and the bubble, board and guide templates.
struct SceneTemplates {
    engine::GameObject* bubbleHolder = nullptr;
    engine::GameObject* classicBoard = nullptr;
    engine::GameObject* endlessBoard = nullptr;
    engine::GameObject* guideDot = nullptr;
};
SceneTemplates BuildTemplates(engine::World& world, game::BubblePrefabManager& prefabs);

// The two interface groups fitted to the screen's width: the top bar, and everything from the
// launcher down (launcher, score slots, booster bar), which sits on the bottom edge.
struct Frames {
    engine::GameObject* top = nullptr;
    engine::GameObject* bottom = nullptr;
};
Frames BuildFrames(engine::World& world);

// game_scene_endless.cpp: the endless mode's keep template, play side and time-bonus bar;
// nothing in the other modes.
void BuildEndless(engine::World& world, game::GameplayController& controller, const SceneTemplates& templates,
                  const Frames& frames);

// game_scene_field.cpp: background, walls, floor and score slots, danger line, particles, fade.
void BuildField(engine::World& world, game::GameplayController& controller, engine::GameObject* bottom);

// game_scene_launcher.cpp: launcher, touch areas and aiming guide.
void BuildLauncher(engine::World& world, game::GameplayController& controller, engine::GameObject* guideDot,
                   engine::GameObject* bottom);

// game_scene_hud.cpp: score, goal, star bar, power meter, shot counter and the booster bar.
void BuildHud(engine::World& world, game::GameplayController& controller, game::SupportBubbleController& bar,
              game::GameSceneController& scene, const Frames& frames);

// game_scene_popups.cpp: the scene controller's popups, warning and pictures.
void BuildPopups(engine::World& world, game::GameplayController& controller, game::GameSceneController& scene,
                 game::SupportBubbleController& bar);

// game_scene_help.cpp: the tutorial hints and the lessons that open them.
void BuildHelp(engine::World& world, game::SupportBubbleController& bar, const Frames& frames);

// game_scene_cards.cpp: the settings and controls cards, opened from buttons made on the pause
// popup's panel at height y.
void BuildPauseCards(engine::World& world, engine::GameObject* pausePopup, engine::GameObject* pausePanel, float y);

// game_scene_shop.cpp: the coin store, the shop with its booster window and coin popup. The
// home screen and the game scene both build their shop with it.
void BuildShop(engine::World& world);
// Opens the booster window from play, pausing it as a booster that ran out does.
void OpenShopFromPlay();

// The art of colour slot k (the five-entry colour tables): bubble and dot pictures.
std::string SlotArt(const char* prefix, int slot);

}  // namespace content::game_scene
