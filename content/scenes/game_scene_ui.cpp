// The pieces popups, the shop and the booster bar are made of: popup frames, round and wide
// buttons, captions. Within a popup every layer sits a hundredth of a unit in front of the one
// it covers, so the draw order follows the build order whatever the sorting orders say.

#include <string>
#include <utility>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/play/frame_fit.hpp"
#include "game/state/audio_controller.hpp"

using namespace game;

namespace content::game_scene {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

constexpr int kOrder = 200;
constexpr engine::Color kInk{0.33f, 0.2f, 0.12f, 1};
// Shades cover more than any screen shows, also under a popup shrunk for a narrow screen.
constexpr Vec2 kScreen{14.0f, 22.0f};

// Keeps a switch's icon on its state, however the state was set.
class ToggleFace : public engine::ComponentOf<ToggleFace> {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::SpriteRenderer> icon;
    std::string on, off;

    void update() override {
        const engine::Toggle* t = toggle.get();
        engine::SpriteRenderer* i = icon.get();
        if (t && i) i->sprite = t->isOn() ? on : off;
    }
};

}  // namespace

GameObject* soundSwitch(World& world, const char* name, GameObject* parent, Vec3 at, const char* on, const char* off,
                        std::function<void()> handler, float size) {
    GameObject* o = node(world, name, parent, at);
    sprite(world, "Face", "ui/button_round_blue", o, {}, {size, size}, kOrder + 3);
    auto* icon = sprite(world, "Icon", on, o, {0, 0.02f, -0.01f}, {size * 0.55f, size * 0.55f}, kOrder + 4);
    auto* toggle = o->addComponent<engine::Toggle>();
    toggle->size = {size * 0.9f, size * 0.9f};
    toggle->onValueChanged.push_back([f = std::move(handler)](bool) { f(); });
    auto* face = o->addComponent<ToggleFace>();
    face->toggle = toggle;
    face->icon = icon;
    face->on = on;
    face->off = off;
    return o;
}

void shade(World& world, GameObject* parent, float alpha) {
    auto* s = sprite(world, "Shade", "bg/game", parent, {0, 0, 0.05f}, kScreen, kOrder - 1);
    s->color = {0, 0, 0, alpha};
    // Centred on the screen whatever the parent's offset.
    s->gameObject()->localPosition = {-parent->localPosition().x, -parent->localPosition().y, 0.05f};
    s->gameObject()->addComponent<engine::InputBlocker>()->size = kScreen;
}

void ribbon(World& world, GameObject* panel, Vec2 size, const char* title) {
    const float top = size.y / 2;
    sprite(world, "Ribbon", "ui/ribbon", panel, {0, top - 0.05f, -0.05f}, {size.x * 0.92f, size.x * 0.22f}, kOrder + 1);
    caption(world, title, panel, {0, top, -0.06f}, 0.4f, false);
}

Popup popup(World& world, const char* name, const char* tag, Vec3 at, Vec2 size, const char* title,
            const char* firstChild) {
    GameObject* root = node(world, name, nullptr, at);
    root->tag = tag;
    FitFrame(*root, at.y, false);
    // The panel goes first: popups open and close on their first child.
    GameObject* panel = sprite(world, "Panel", "ui/popup", root, {}, size, kOrder)->gameObject();
    GameObject* first = firstChild ? node(world, firstChild, panel, {0, 0, -0.02f}) : nullptr;
    shade(world, root, 0.55f);
    auto* clips = panel->addComponent<engine::ClipPlayer>();
    clips->addClip(content::clips::PopupIn());
    clips->addClip(content::clips::PopupOut());
    if (title) ribbon(world, panel, size, title);
    root->setActive(false);
    return {root, panel, first};
}

engine::Button* roundButton(World& world, const char* name, GameObject* parent, Vec3 at, const char* face,
                            const char* icon, float size) {
    GameObject* b = node(world, name, parent, at);
    sprite(world, "Face", face, b, {}, {size, size}, kOrder + 2);
    if (icon) sprite(world, "Icon", icon, b, {0, 0.02f, -0.01f}, {size * 0.55f, size * 0.55f}, kOrder + 3);
    auto* button = b->addComponent<engine::Button>();
    button->size = {size * 0.9f, size * 0.9f};
    return button;
}

engine::Button* wideButton(World& world, const char* name, GameObject* parent, Vec3 at, const char* face,
                           const std::string& text, const char* icon, float width) {
    GameObject* b = node(world, name, parent, at);
    const float height = width * 0.36f;
    sprite(world, "Face", face, b, {}, {width, height}, kOrder + 2);
    const float textX = icon ? height * 0.35f : 0;
    if (icon) sprite(world, "Icon", icon, b, {-width * 0.28f, 0.02f, -0.01f}, {height * 0.6f, height * 0.6f}, kOrder + 3);
    caption(world, text, b, {textX, 0.03f, -0.01f}, height * 0.42f, false);
    auto* button = b->addComponent<engine::Button>();
    button->size = {width * 0.95f, height * 0.85f};
    return button;
}

engine::TextLabel* caption(World& world, const std::string& text, GameObject* parent, Vec3 at, float fontSize,
                           bool onPaper) {
    auto* l = label(world, "", text, parent, at, fontSize);
    if (onPaper) {
        // Dark ink on the cream panels; light text with a rim on buttons and ribbons.
        l->color = kInk;
        l->outline = false;
    }
    l->sortingOrder = kOrder + 4;
    return l;
}

std::function<void()> withClick(std::function<void()> operation) {
    return [operation = std::move(operation)] {
        AudioController::PlaySFX("Click");
        operation();
    };
}

}  // namespace content::game_scene
