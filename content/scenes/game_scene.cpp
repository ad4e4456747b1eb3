#include "content/scenes/game_scene.hpp"

#include <string>

#include "content/scenes/game_scene_parts.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/play/frame_fit.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/gameplay_scaler.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/ui/game_scene_controller.hpp"
#include "game/ui/key_aim.hpp"
#include "game/ui/pause_on_focus_loss.hpp"

using namespace game;

namespace content {
namespace game_scene {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

GameObject* node(World& world, std::string name, GameObject* parent, Vec3 local) {
    GameObject* o;
    if (parent && parent->isTemplate()) {
        o = world.createTemplate(std::move(name));
        o->setParent(parent, false);
    } else {
        o = world.createObject(std::move(name), parent);
    }
    o->localPosition = local;
    return o;
}

engine::SpriteRenderer* sprite(World& world, std::string name, std::string art, GameObject* parent, Vec3 local,
                               Vec2 size, int sortingOrder) {
    auto* s = node(world, std::move(name), parent, local)->addComponent<engine::SpriteRenderer>();
    s->sprite = std::move(art);
    s->size = size;
    s->sortingOrder = sortingOrder;
    return s;
}

engine::TextLabel* label(World& world, std::string name, std::string text, GameObject* parent, Vec3 local,
                         float fontSize) {
    auto* l = node(world, std::move(name), parent, local)->addComponent<engine::TextLabel>();
    l->text = std::move(text);
    l->fontSize = fontSize;
    return l;
}

engine::Image* image(World& world, std::string name, std::string art, GameObject* parent, Vec3 local, Vec2 size) {
    auto* i = node(world, std::move(name), parent, local)->addComponent<engine::Image>();
    i->sprite = std::move(art);
    i->size = size;
    return i;
}

std::string SlotArt(const char* prefix, int slot) {
    // The art's colours run red, yellow, green, blue, purple; the colour slots run red, green,
    // blue, yellow, purple, the order of the pop particles' colours.
    constexpr int kSlotArt[5] = {0, 2, 3, 1, 4};
    return prefix + std::to_string(kSlotArt[((slot % 5) + 5) % 5]);
}

Frames BuildFrames(World& world) {
    GameObject* top = node(world, "TopFrame");
    FitFrame(*top, 5, false);
    GameObject* bottom = node(world, "BottomFrame");
    FitFrame(*bottom, -5, true);
    return {top, bottom};
}

}  // namespace game_scene

void BuildGamePlayScene(engine::World& world) {
    using namespace game_scene;

    auto* prefabs = world.createObject("BubblePrefabManager")->addComponent<BubblePrefabManager>();
    const SceneTemplates templates = BuildTemplates(world, *prefabs);

    engine::GameObject* controllerObject = world.createObject("GameplayController");
    auto* controller = controllerObject->addComponent<GameplayController>();
    controller->BubbleHolderPrefabs = templates.bubbleHolder;
    controller->ModeClassicPrefabs = templates.classicBoard;
    controller->ModeEndlessPrefabs = templates.endlessBoard;
    // The field and the bubbles in play hang under the attach point, which is scaled to the
    // screen's width; the scaler also places the side walls.
    engine::GameObject* attach = node(world, "BoardAttachPoint");
    attach->addComponent<GameplayScaler>(GameplayScaler::ScalePolicy::BOTH_SIDE);
    controller->BoardAttachPoint = attach;
    // One sixth of a unit a frame, ten units a second: a shot reaches the top of the field in
    // about two thirds of a second, and a step stays below the 0.305 contact height (no bubble
    // is jumped over) and below half a row (a shot past the ceiling settles in the top row).
    controller->_flyingSpeed = 6;
    // A hammered bubble's pop takes 0.4 s; re-testing the shooter colours 0.1 s after that
    // sees the field without it and recolours the launcher as its effect ends.
    controller->delayPencil = 0.3f;
    // After the controller, so that it sees each frame's play state once the controller has.
    controllerObject->addComponent<KeyAim>()->controller = controller;

    // The touch areas are found by point queries, which return the first collider woken at
    // the point: they are made before every other collider of the scene.
    const Frames frames = BuildFrames(world);
    BuildLauncher(world, *controller, templates.guideDot, frames.bottom);
    BuildField(world, *controller, frames.bottom);

    // The store first: the booster bar reads the balance when it is made.
    BuildShop(world);
    auto* scene = world.createObject("GameSceneController")->addComponent<GameSceneController>();
    scene->gamePlayController = controller;
    scene->gameObject()->addComponent<PauseOnFocusLoss>();
    auto* bar = world.createObject("SupportBubbleController")->addComponent<SupportBubbleController>();
    BuildHud(world, *controller, *bar, *scene, frames);
    BuildPopups(world, *controller, *scene, *bar);
    BuildHelp(world, *bar, frames);
    BuildEndless(world, *controller, templates, frames);
}

}  // namespace content
