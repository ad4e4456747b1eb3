// The message box template "Prefabs/PopUp": a shade over the whole screen that closes the box
// when pressed, a cream panel with a title and a message, and one green button.

#include "content/scenes/pop_up_prefab.hpp"

#include "content/scenes/game_scene_parts.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ui/pop_up_message.hpp"

using namespace game;

namespace content {
namespace {

using engine::GameObject;
using engine::World;
using namespace game_scene;

constexpr engine::Vec2 kScreen{14, 22};
constexpr engine::Color kInk{0.33f, 0.2f, 0.12f, 1};
constexpr int kOrder = 300;

engine::TextLabel* text(World& world, const char* name, GameObject* parent, engine::Vec3 at, float size, bool ink) {
    engine::TextLabel* l = label(world, name, "", parent, at, size);
    if (ink) {
        l->color = kInk;
        l->outline = false;
    }
    l->sortingOrder = kOrder + 3;
    return l;
}

GameObject* buildPopUp(World& world) {
    GameObject* root = world.createTemplate("PopUp");
    auto* popup = root->addComponent<PopUpMessage>();

    GameObject* background = node(world, "Background", root, {0, 0, -6});
    auto* shade = sprite(world, "Shade", "bg/game", background, {}, kScreen, kOrder);
    shade->color = {0, 0, 0, 0.55f};
    popup->BackgroundButton = background->addComponent<engine::Button>();
    popup->BackgroundButton->size = kScreen;

    GameObject* panel = sprite(world, "Panel", "ui/popup", root, {0, 0, -6.1f}, {5.0f, 3.6f}, kOrder + 1)->gameObject();
    // The panel takes presses on itself, so that only the shade around it closes the box.
    panel->addComponent<engine::InputBlocker>()->size = {5.0f, 3.6f};
    popup->Title = text(world, "Title", panel, {0, 1.1f, -0.02f}, 0.42f, true);
    popup->Message = text(world, "Message", panel, {0, 0.2f, -0.02f}, 0.28f, true);

    GameObject* yes = node(world, "YesButton", panel, {0, -1.0f, -0.03f});
    sprite(world, "Face", "ui/button_green", yes, {}, {2.2f, 0.8f}, kOrder + 2);
    popup->YesButtonText = text(world, "YesButtonText", yes, {0, 0.03f, -0.01f}, 0.34f, false);
    popup->YesButton = yes->addComponent<engine::Button>();
    popup->YesButton->size = {2.1f, 0.7f};
    return root;
}

}  // namespace

void RegisterPopUpPrefab() { engine::Resources::setTemplate(PopUpMessage::kTemplate, buildPopUp); }

}  // namespace content
