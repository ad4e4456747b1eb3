// The launcher at the bottom of the field: the loaded and waiting positions, the character,
// the three touch areas and the aiming guide.

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/multi_resolution.hpp"
#include "game/ui/disable_animation.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// Hands the launcher animation's events to the guide, which owns the muzzle ring and flash.
class LauncherEvents : public engine::ComponentOf<LauncherEvents>, public engine::AnimationEventReceiver {
public:
    engine::Ref<ArrowController> guide;

    void onAnimationEvent(std::string_view name) override {
        ArrowController* g = guide.get();
        if (!g) return;
        if (name == "AniArrowShoot") g->AniArrowShoot();
        if (name == "AniShootLight") g->AniShootLight();
    }
};

// A touch area: a trigger (falling bubbles pass through it) that play switches on after the
// opening.
engine::BoxCollider2D* touchArea(World& world, const char* name, GameObject* parent, Vec3 centre, Vec2 size) {
    auto* box = node(world, name, parent, centre)->addComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    box->enabled = false;
    return box;
}

// The colour slots first (0 to 4), then the specials: 5 column, 6 row lightning, 7 fire,
// 8 rainbow, 9 power shot.
std::vector<std::string> dotPictures() {
    std::vector<std::string> pack;
    for (int slot = 0; slot < 5; ++slot) pack.push_back(SlotArt("guide/dot", slot));
    pack.insert(pack.end(), {"guide/dot_white", "guide/dot3", "guide/dot0", "guide/dot_white", "guide/dot1"});
    return pack;
}

}  // namespace

void BuildLauncher(World& world, GameplayController& gc, GameObject* guideDot, GameObject* bottom) {
    // The aiming area is the open field above the launcher, inside the walls; the swap area
    // covers the two launcher bubbles; the hammer button sits on the booster bar.
    gc.touchableCol = touchArea(world, "touchableCol", nullptr, {0, 0.7f, 0}, {5.5f, 6.4f});
    // As wide as the walls are apart, whatever the screen.
    gc.touchableCol->gameObject()->addComponent<MultiResolution>();
    gc.swapBubbleCol = touchArea(world, "swapBubbleCol", bottom, {-0.55f, -3.0f, 0}, {2.0f, 0.9f});
    gc.pencilCol = touchArea(world, "pencilCol", bottom, {1.5f, -4.55f, 0}, {0.8f, 0.8f});
    sprite(world, "Hammer", "booster/hammer", gc.pencilCol->gameObject(), {}, {0.62f, 0.62f}, 110);

    gc.LoadedPosition = node(world, "LoadedPosition", bottom, layout::kLoadedPosition);
    gc.WaitingPosition = node(world, "WaitingPosition", bottom, layout::kWaitingPosition);

    // The launcher point. The guide's muzzle helpers expect child 1 / child 0 to play
    // "ArrowShoot" and child 2 to be the flash.
    GameObject* launcher = node(world, "Launcher", bottom, {layout::kLoadedPosition.x, layout::kLoadedPosition.y, 0.5f});
    sprite(world, "Base", "launcher/base", launcher, {}, {}, 2);
    GameObject* muzzle = node(world, "Muzzle", launcher);
    auto* ring = sprite(world, "Ring", "fx/ring", muzzle, {0, 0, -0.2f}, {0.7f, 0.7f}, 3);
    ring->color.setPart(&engine::Color::a, 0);
    ring->gameObject()->addComponent<engine::ClipPlayer>()->addClip(content::clips::ArrowShoot());
    auto* flash = sprite(world, "ShootLight", "fx/slot_flash", launcher, {0, 0.1f, -0.3f}, {0.8f, 0.8f}, 4);
    flash->gameObject()->setActive(false);
    auto* flashClip = flash->gameObject()->addComponent<engine::ClipPlayer>();
    flashClip->addClip(content::clips::ShootLight());
    flashClip->defaultClip = "ShootLight";
    flashClip->playOnAwake = true;
    flash->gameObject()->addComponent<DisableAnimation>();
    auto* shoot = launcher->addComponent<engine::Animator>();
    shoot->addState(content::clips::ShootState());
    gc.ArrowShoot = shoot;
    auto* events = launcher->addComponent<LauncherEvents>();

    sprite(world, "SwapRing", "launcher/swap_ring", bottom,
           {layout::kWaitingPosition.x, layout::kWaitingPosition.y, 0.4f}, {}, 1);
    auto* character = sprite(world, "HumanShoot", "launcher/character", bottom, {-1.95f, -2.9f, 0.4f}, {}, 1);
    auto* toss = character->gameObject()->addComponent<engine::ClipPlayer>();
    toss->addClip(content::clips::Human());
    gc.HumanShoot = toss;

    // The guide is hidden until the first aiming touch. Its dots lie along its local x axis;
    // the bounce continuation is a root of its own, placed and turned at the bounce point.
    GameObject* guideObject = node(world, "_shootArrow", bottom, {layout::kLoadedPosition.x, layout::kLoadedPosition.y, -0.2f});
    auto* guide = guideObject->addComponent<ArrowController>();
    GameObject* parts = node(world, "Parts", guideObject);
    // The pointer starts at the loaded bubble's rim.
    auto* pointer = sprite(world, "Pointer", "launcher/pointer", guideObject, {0.3f, 0, 0.1f}, {0.27f, 0.81f}, 3);
    pointer->gameObject()->localEuler.edit().z = -90;
    GameObject* extender = node(world, "Extender", nullptr, {0, 0, -0.2f});
    extender->setActive(false);
    guideObject->setActive(false);

    guide->gameplayController = &gc;
    guide->startPoint = launcher;
    guide->partsContainer = parts;
    guide->extenderContainer = extender;
    guide->DotObject = guideDot;
    guide->colorPack = dotPictures();
    // 34 dots 0.2 apart: the plain guide (half of them) reaches 3.4 units, about the lowest
    // row of a fresh field; the aim extension's full guide reaches 6.8, past the ceiling.
    guide->lengthNormal = 34;
    // Bank shots matter from level 5 on; before it the bounce shows only where it happens.
    guide->limitLevel = 5;
    gc._shootArrow = guide;
    events->guide = guide;

    // The loaded bubble sits on the launcher, which turns falling bubbles aside into the slots.
    auto* dome = node(world, "LauncherDome", bottom, {0, -3.45f, 2})->addComponent<engine::CircleCollider2D>();
    dome->radius = 0.55f;
    // Slopes from the dome's flanks over the dividers beside it: the notch between the dome
    // and a divider would otherwise hold a bubble for good. Each ends more than a bubble's
    // width short of the next divider, so that no bubble wedges between the two either.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 from{side * 0.30f, -3.01f}, to{side * 0.86f, -3.37f};
        const Vec2 along = to - from;
        GameObject* o = node(world, side < 0 ? "LauncherSlopeL" : "LauncherSlopeR", nullptr,
                             {(from.x + to.x) / 2, (from.y + to.y) / 2, 2});
        o->localEuler.setPart(&engine::Vec3::z, std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float>);
        o->addComponent<engine::BoxCollider2D>()->size = {along.length(), 0.06f};
    }
}

}  // namespace content::game_scene
