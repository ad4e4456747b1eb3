// The play field around the bubbles: background, side walls, the floor with its score slots,
// the endless mode's danger line, the particle effects and the opening fade.

#include <array>
#include <numbers>
#include <string>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/multi_resolution.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr float kScreenHalfWidth = 3.0f;
constexpr float kWallWidth = 0.24f;  // the wall pictures' width
constexpr float kDividerWidth = 0.1f;
constexpr float kDividerHeight = 0.72f;

engine::BoxCollider2D* solid(World& world, const char* name, GameObject* parent, Vec3 local, Vec2 size) {
    auto* box = node(world, name, parent, local)->addComponent<engine::BoxCollider2D>();
    box->size = size;
    return box;
}

// Walls for what falls: the flight walls are GameplayController's numbers, these stop bodies
// at the screen edges. The endless set is a little wider, as its flight walls are.
GameObject* walls(World& world, const char* name, float visualX, const char* leftArt, const char* rightArt) {
    GameObject* root = node(world, name);
    sprite(world, "WallLeft", leftArt, root, {-visualX, 0, 1}, {}, 5);
    sprite(world, "WallRight", rightArt, root, {visualX, 0, 1}, {}, 5);
    // Half a unit thick, their inner faces on the pictures' inner edges.
    const float bodyX = visualX - kWallWidth / 2 + 0.25f;
    solid(world, "WallLeftBody", root, {-bodyX, 0, 2}, {0.5f, 14});
    solid(world, "WallRightBody", root, {bodyX, 0, 2}, {0.5f, 14});
    root->setActive(false);
    return root;
}

// Three slots a side, their values rising towards the walls. The sensor takes a falling
// bubble as soon as it drops below the dividers' tops.
void scoreSlots(World& world, GameObject* bottom) {
    GameObject* floor = node(world, "Floor", bottom, {0, 0, 0});
    sprite(world, "FloorPicture", "field/floor", floor, {0, -4.15f, 5}, {}, -5);
    constexpr std::array<const char*, 3> kValues{"200", "500", "1000"};
    // From the dividers beside the launcher to the walls' inner edges.
    constexpr float kInner = 0.72f;
    constexpr float kPitch = (kScreenHalfWidth - kWallWidth - kInner) / 3;
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        for (int i = 0; i < 3; ++i) {
            const float x = s * (kInner + kPitch * (static_cast<float>(i) + 0.5f));
            const std::string value = kValues[static_cast<std::size_t>(i)];
            const std::string suffix = side < 0 ? "L" : "R";
            sprite(world, "SlotPicture" + value + suffix, "slot/" + value, floor, {x, layout::kSlotY, 4},
                   {kPitch - 0.02f, 0.56f}, -4);
            auto* sensor = node(world, "Slot" + value + suffix, floor, {x, layout::kSlotY - 0.1f, 2})
                               ->addComponent<engine::BoxCollider2D>();
            sensor->gameObject()->tag = value;
            sensor->size = {kPitch - 0.12f, 0.42f};
            sensor->isTrigger = true;
        }
        for (int i = 0; i <= 3; ++i) {
            const float x = s * (kInner + kPitch * static_cast<float>(i));
            const std::string name = "SlotDivider" + std::to_string(i) + (side < 0 ? "L" : "R");
            sprite(world, name, "slot/divider", floor, {x, layout::kSlotY, 3.9f}, {}, -3);
            // The outermost divider stands against the wall, whose body does its work; as a
            // body of its own it would leave a ledge there.
            if (i == 3) continue;
            solid(world, (name + "Body").c_str(), floor, {x, layout::kSlotY, 2}, {kDividerWidth, kDividerHeight});
            // A pointed cap, so that no bubble can come to rest on a divider.
            const float half = kDividerWidth / 2;
            solid(world, (name + "Cap").c_str(), floor, {x, layout::kSlotY + kDividerHeight / 2, 2},
                  {half * std::numbers::sqrt2_v<float>, half * std::numbers::sqrt2_v<float>})
                ->gameObject()
                ->localEuler.edit().z = 45;
        }
    }
    // Under the slots, so that nothing falls out of the screen.
    solid(world, "FloorBody", floor, {0, layout::kSlotY - 0.45f, 2}, {2 * kScreenHalfWidth + 1, 0.3f});
}

engine::ParticleEmitter* burst(World& world, const char* name, engine::Color colour, float size, float speedMin,
                               float speedMax, float lifeMin, float lifeMax, float gravity) {
    auto* e = node(world, name, nullptr, {0, 0, -0.8f})->addComponent<engine::ParticleEmitter>();
    e->startColor = colour;
    e->startSize = size;
    e->startSpeedMin = speedMin;
    e->startSpeedMax = speedMax;
    e->lifetimeMin = lifeMin;
    e->lifetimeMax = lifeMax;
    e->gravityFactor = gravity;
    e->emissionRate = 0;  // bursts only, sent by the game
    e->looping = false;
    e->fadeOut = true;
    e->maxParticles = 200;
    return e;
}

}  // namespace

void BuildField(World& world, GameplayController& gc, GameObject* bottom) {
    // Stretched sideways to the screen's edges, as are the walls; the slots go with the
    // launcher at the bottom.
    sprite(world, "Background", "bg/game", nullptr, {0, 0, 10}, {}, -100)->gameObject()->addComponent<MultiResolution>();

    gc.WallClassic = walls(world, "WallClassic", kScreenHalfWidth - kWallWidth / 2, "field/wall_left", "field/wall_right");
    gc.WallEndless = walls(world, "WallEndless", kScreenHalfWidth - kWallWidth / 2 + 0.04f, "field/wall_left", "field/wall_right");
    gc.WallClassic->addComponent<MultiResolution>();
    gc.WallEndless->addComponent<MultiResolution>();
    scoreSlots(world, bottom);

    auto* alert = sprite(world, "AlertLine", "field/danger_line", nullptr, {0, layout::kDangerLineY, 0.8f}, {}, 1);
    alert->gameObject()->setActive(false);
    gc.AlertLine = alert->gameObject();

    // Pop stars take the popped colour; cloud puffs lift off revealed bubbles; ice shards fly
    // from cracked ice; the hole sparkles around the score while double score runs.
    gc.PartStar = burst(world, "PartStar", {1, 1, 1, 1}, 0.12f, 1.2f, 2.6f, 0.35f, 0.6f, 0.6f);
    gc.PartStar->endSizeScale = 0.3f;
    gc.PartCloud = burst(world, "PartCloud", {0.92f, 0.95f, 1, 0.9f}, 0.22f, 0.4f, 1.0f, 0.5f, 0.8f, 0);
    gc.PartCloud->endSizeScale = 1.8f;
    gc.PartIce = burst(world, "PartIce", {0.75f, 0.92f, 1, 1}, 0.09f, 1.5f, 3.0f, 0.4f, 0.7f, 1.0f);
    gc.PartIce->rotationSpeedMin = -360;
    gc.PartIce->rotationSpeedMax = 360;
    auto* hole = burst(world, "PartHole", {1, 0.85f, 0.3f, 1}, 0.1f, 0.3f, 0.8f, 0.6f, 1.0f, 0);
    hole->gameObject()->setPosition({-1.6f, 4.55f, -1.2f});
    hole->shape = engine::EmitterShape::Circle;
    hole->radius = 0.7f;
    hole->emissionRate = 14;
    gc.PartHole = hole;

    // Black over everything until the opening fades it out.
    auto* fade = sprite(world, "Fade", "bg/game", nullptr, {0, 0, -9}, {6.2f, 10.2f}, 1000);
    fade->color = {0, 0, 0, 1};
    auto* fadeIn = fade->gameObject()->addComponent<engine::Animator>();
    fadeIn->addState(content::clips::FadeIn());
    fadeIn->enabled = false;
    gc.Fade = fade->gameObject();
}

}  // namespace content::game_scene
