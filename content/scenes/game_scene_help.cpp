// The tutorial hints of the game scene: the overlay, one card per hint with a pointer at what
// it is about, the booster arrow, the hand and the hammer hint, and the lessons that open and
// close them. Everything but the overlay hangs in the bottom frame, so the pointers stay on the
// launcher and the bar whatever the screen's shape. Depths: overlay at -6, the shots counter
// brought in front of it at -6.5, cards and pointers at -7.

#include <string>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/play/help_game.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/global_data.hpp"
#include "game/state/texts.hpp"
#include "game/ui/tutorial.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using Mode = GlobalData::GameMode;

constexpr float kZ = -7.0f;
constexpr int kOrder = 300;
constexpr engine::Color kInk{0.33f, 0.2f, 0.12f, 1};
constexpr Vec2 kCard{4.6f, 1.5f};

// A hint's root, hidden until its hint opens; the driver lists it among the shown panels.
GameObject* hintRoot(World& world, const char* name, GameObject* parent) {
    GameObject* root = node(world, name, parent, {0, 0, kZ});
    root->tag = "Panel";
    root->setActive(false);
    return root;
}

void fadesOut(GameObject* o) { o->addComponent<engine::ClipPlayer>()->addClip(content::clips::HelpOut()); }

void bobs(GameObject* o) {
    auto* clips = o->addComponent<engine::ClipPlayer>();
    clips->addClip(content::clips::HelpBob());
    clips->defaultClip = "HelpBob";
    clips->playOnAwake = true;
}

// A card with its words on the same object, so that both fade together.
GameObject* card(World& world, const char* name, GameObject* parent, Vec3 at, Vec2 size, Text text,
                 float fontSize = 0.27f) {
    auto* paper = sprite(world, name, "help/card", parent, at, size, kOrder);
    auto* words = paper->gameObject()->addComponent<engine::TextLabel>();
    words->text = texts::Get(text);
    words->fontSize = fontSize;
    words->color = kInk;
    words->outline = false;
    words->sortingOrder = kOrder + 1;
    return paper->gameObject();
}

// The button that says the player has read a card.
void okButton(World& world, const char* name, GameObject* cardObject, Vec3 at, Tutorial& tutorial) {
    wideButton(world, name, cardObject, at, "ui/button_green", texts::Get(Text::HintOk), nullptr, 1.5f)
        ->addListener(withClick([t = engine::Ref<Tutorial>(&tutorial)] {
            if (Tutorial* lessons = t.get()) lessons->Dismiss();
        }));
}

GameObject* hand(World& world, const char* name, GameObject* parent, Vec3 fingertip) {
    return sprite(world, name, "help/hand", parent, fingertip, {0.7f, 0.9f}, kOrder + 5)->gameObject();
}

GameObject* arrow(World& world, const char* name, GameObject* parent, Vec3 tip) {
    return sprite(world, name, "help/arrow", parent, tip, {0.5f, 0.6f}, kOrder + 5)->gameObject();
}

Text ruleText() {
    switch (GlobalData::gameMode) {
    case Mode::DESTROYDRAGON_MODE: return Text::HintRuleDragon;
    case Mode::RESCUEDRAGON_MODE: return Text::HintRuleRescue;
    case Mode::TIMER: return Text::HintRuleTimer;
    default: return Text::HintRuleClearTop;
    }
}

const char* goalPicture() {
    switch (GlobalData::gameMode) {
    case Mode::DESTROYDRAGON_MODE: return "goal/dragon";
    case Mode::RESCUEDRAGON_MODE: return "goal/rescue";
    case Mode::TIMER: return "goal/timer";
    default: return "goal/top";
    }
}

}  // namespace

void BuildHelp(World& world, SupportBubbleController& bar, const Frames& frames) {
    GameObject* bottom = frames.bottom;
    GameObject* helpObject = world.createObject("Help");
    auto* help = helpObject->addComponent<Help>();
    auto* tutorial = helpObject->addComponent<Tutorial>();
    tutorial->help = help;

    // The overlay darkens the whole screen; it takes no touches itself, the hints choose those.
    // A plain rectangle of colour, not a picture: it is drawn as flat as it is set at any size.
    auto* shade = node(world, "Trans", nullptr, {0, 0, -6.0f})->addComponent<engine::Image>();
    shade->size = {14.0f, 22.0f};
    shade->color = {0.07f, 0.03f, 0.15f, 0.68f};
    shade->sortingOrder = kOrder - 10;
    shade->gameObject()->tag = "Panel";
    shade->gameObject()->setActive(false);
    help->Trans = shade->gameObject();

    // Shoot: the card over the field, a hand pointing up into it.
    GameObject* shoot = hintRoot(world, "HelpShoot", bottom);
    card(world, "Content", shoot, {0, 1.3f, 0}, kCard, Text::HintShoot)->setActive(false);
    GameObject* shootHand = hand(world, "Pointer", shoot, {0.4f, -1.2f, 0});
    fadesOut(shootHand);
    help->HelpShoot = shoot;

    // Swap: a ring round the launcher's two bubbles and a hand under them.
    GameObject* swap = hintRoot(world, "HelpSwap", bottom);
    card(world, "Content", swap, {0, -1.0f, 0}, kCard, Text::HintSwap)->setActive(false);
    GameObject* swapHand = hand(world, "Pointer", swap, {-0.55f, -3.4f, 0});
    fadesOut(swapHand);
    sprite(world, "Ring", "help/ring", swapHand, {0.0f, 0.45f, 0.01f}, {2.1f, 1.05f}, kOrder + 4);
    help->HelpSwap = swap;

    // Shots left: an arrow down at the counter, which the warning brings in front.
    GameObject* warning = hintRoot(world, "HelpWarning", bottom);
    GameObject* warningCard = card(world, "Content", warning, {0, -0.6f, 0}, kCard, Text::HintShotsLeft, 0.25f);
    okButton(world, "btn_HideWarning", warningCard, {1.45f, -0.8f, -0.02f}, *tutorial);
    warningCard->setActive(false);
    GameObject* warningArrow = arrow(world, "Pointer", warning, {0.95f, -2.5f, 0});
    fadesOut(warningArrow);
    help->HelpWarning = warning;

    // The mission's goal, with its picture.
    GameObject* rule = hintRoot(world, "HelpRule", bottom);
    GameObject* ruleCard = card(world, "Content", rule, {0, 1.0f, 0}, {4.8f, 2.2f}, ruleText());
    ruleCard->getComponent<engine::TextLabel>()->fontSize = 0.26f;
    sprite(world, "Goal", goalPicture(), ruleCard, {0, 0.62f, -0.01f}, {0.6f, 0.6f}, kOrder + 2);
    okButton(world, "btn_HideRule", ruleCard, {0, -0.95f, -0.02f}, *tutorial);
    fadesOut(ruleCard);
    help->HelpRule = rule;

    // The dragon pieces, raised in front of the overlay above this card.
    GameObject* rule2 = hintRoot(world, "HelpRule2", bottom);
    GameObject* piecesCard = card(world, "Content", rule2, {0, -1.1f, 0}, kCard, Text::HintDragonPieces);
    okButton(world, "btn_HideRule2", piecesCard, {1.45f, -0.8f, -0.02f}, *tutorial);
    fadesOut(piecesCard);
    help->HelpRule2 = rule2;

    // The row booster: an arrow down at its button.
    constexpr float kBarY = -4.55f;
    constexpr float kOverButton = 0.42f;
    const float rowX = bar.btn_Row ? bar.btn_Row->gameObject()->localPosition().x : 0.5f;
    GameObject* skill = hintRoot(world, "HelpSkill", bottom);
    card(world, "Content", skill, {0, -1.5f, 0}, kCard, Text::HintSkill)->setActive(false);
    GameObject* skillArrow = arrow(world, "Pointer", skill, {rowX, kBarY + kOverButton, 0});
    fadesOut(skillArrow);
    help->HelpSkill = skill;

    // The booster arrow stands over the button of its lesson, its words centred on the screen.
    GameObject* arrowItem = node(world, "ArrowItem", bottom, {0, kBarY + kOverButton, kZ});
    arrowItem->tag = "Panel";
    bobs(arrow(world, "Arrow", arrowItem, {}));
    sprite(world, "Ring", "help/ring", arrowItem, {0, -kOverButton, 0.01f}, {1.05f, 1.05f}, kOrder + 4);
    auto* words = card(world, "Words", arrowItem, {0, 2.8f, 0}, kCard, Text::HintRainbow)->getComponent<engine::TextLabel>();
    arrowItem->setActive(false);
    help->ArrowItem = arrowItem;
    tutorial->arrowCaption = words;
    const engine::Ref<engine::Button>* buttons[4] = {&bar.btn_Rainbow, &bar.btn_Column, &bar.btn_Hammer, &bar.btn_Fire};
    for (int i = 0; i < 4; ++i) {
        const engine::Button* b = buttons[i]->get();
        const float x = b ? b->gameObject()->localPosition().x : 0.0f;
        help->ArrowPositions[i] = {x, kBarY + kOverButton, kZ};
    }

    // The hand after a booster lesson: now shoot what the booster made.
    GameObject* helpHand = node(world, "HelpHand", bottom, {0.4f, -1.3f, kZ});
    helpHand->tag = "Panel";
    bobs(hand(world, "Hand", helpHand, {}));
    card(world, "Words", helpHand, {1.2f, 0.9f, 0}, {2.4f, 0.8f}, Text::HintNowShoot, 0.28f);
    helpHand->setActive(false);
    help->HelpHand = helpHand;

    // Shown by play while the hammer is held: no overlay, a slim card above the launcher.
    GameObject* pencil = hintRoot(world, "HelpPencil", bottom);
    card(world, "Content", pencil, {0, -1.9f, 0}, {4.4f, 0.7f}, Text::HintHammerDrag, 0.26f);
    help->HelpPencil = pencil;

    help->btn_Pause = bar.btn_Pause;
    help->btn_Fire = bar.btn_Fire;
    help->btn_Rainbow = bar.btn_Rainbow;
    help->btn_Column = bar.btn_Column;
    help->btn_Row = bar.btn_Row;
}

}  // namespace content::game_scene
