// The template catalogue of the game scene: one picture per bubble kind, the effect templates
// the pops and falls draw from, the bubble holder, both boards and the aiming dot.
//
// A picture is a root with a "Render" child that carries the sprite. A pop keeps only that
// child, so extra parts ("Blast", "Bolt") go when a bubble has popped.

#include <memory>
#include <string>
#include <vector>

#include "content/clips/clips.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "game/board/bubble_board.hpp"
#include "game/board/bubble_board_endless.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/bubbles/light_drop_script.hpp"
#include "game/bubbles/plume.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/ui/disable_animation.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr int kPictureOrder = 10;
constexpr int kDragonPieces = 5;  // the dragon goal counts five pieces

GameObject* picture(World& world, const std::string& name, const std::string& art) {
    GameObject* root = world.createTemplate(name);
    sprite(world, "Render", art, root, {}, {kPictureSize, kPictureSize}, kPictureOrder);
    return root;
}

// A picture that goes off when popped: the clip player waits switched off until the pop.
GameObject* firingPicture(World& world, const std::string& name, const std::string& art, content::clips::ClipPtr clip) {
    GameObject* root = picture(world, name, art);
    auto* player = root->addComponent<engine::ClipPlayer>();
    player->addClip(std::move(clip));
    player->enabled = false;
    return root;
}

// The same with a hidden part that only its clip shows.
GameObject* firingPicture(World& world, const std::string& name, const std::string& art, content::clips::ClipPtr clip,
                          const char* partName, const char* partArt, Vec2 partSize) {
    GameObject* root = firingPicture(world, name, art, std::move(clip));
    auto* part = sprite(world, partName, partArt, root, {0, 0, -0.01f}, partSize, kPictureOrder + 1);
    part->gameObject()->setActive(false);
    return root;
}

GameObject* captivePicture(World& world) {
    // Child 0 is the cover the rescue removes, child 1 the figure that waves on its way out.
    GameObject* root = world.createTemplate("CaptiveBubble");
    sprite(world, "Cover", "bubble/captive_cover", root, {0, 0, -0.01f}, {kPictureSize, kPictureSize}, kPictureOrder + 1);
    auto* figure = sprite(world, "Figure", "bubble/captive_figure", root, {}, {kPictureSize, kPictureSize}, kPictureOrder);
    auto* wave = figure->gameObject()->addComponent<engine::ClipPlayer>();
    wave->addClip(content::clips::Rescued());
    wave->defaultClip = "Rescued";
    wave->playOnAwake = true;
    wave->enabled = false;
    return root;
}

GameObject* hammer(World& world) {
    GameObject* root = world.createTemplate("Pencil");
    sprite(world, "Render", "booster/hammer", root, {}, {0.7f, 0.7f}, 30);
    auto* player = root->addComponent<engine::ClipPlayer>();
    player->addClip(content::clips::PencilOpacity());
    root->addComponent<DisableAnimation>();
    return root;
}

GameObject* scoreText(World& world) {
    GameObject* root = world.createTemplate("ScoreText");
    root->addComponent<ScoreText>();
    auto* player = root->addComponent<engine::ClipPlayer>();
    player->addClip(content::clips::KillScore());
    player->addClip(content::clips::DropScore());
    root->addComponent<DisableAnimation>();
    // In front of the bubbles, whatever depth the text is placed at.
    auto* text = node(world, "Text", root, {0, 0, -1})->addComponent<engine::TextMesh>();
    text->characterSize = 0.3f;
    text->color = {1.0f, 0.95f, 0.6f, 1};
    text->sortingOrder = 60;
    return root;
}

GameObject* lightDrop(World& world) {
    GameObject* root = world.createTemplate("LightDrop");
    auto* s = root->addComponent<engine::SpriteRenderer>();
    s->size = {0.7f, 0.7f};
    s->sortingOrder = 20;
    auto* player = root->addComponent<engine::ClipPlayer>();
    player->addClip(content::clips::LightDrop());
    player->defaultClip = "LightDrop";
    player->playOnAwake = true;
    root->addComponent<LightDropScript>();
    return root;
}

GameObject* plume(World& world) {
    GameObject* root = world.createTemplate("Plume");
    root->addComponent<Plume>();
    sprite(world, "Render", "fx/plume", root, {0, 0.1f, 0}, {}, 25);
    auto* sway = root->addComponent<engine::ClipPlayer>();
    sway->addClip(content::clips::PlumeSway());
    sway->defaultClip = "PlumeSway";
    sway->playOnAwake = true;
    return root;
}

GameObject* bubbleHolder(World& world) {
    GameObject* root = world.createTemplate("Bubble");
    root->tag = "bubble";
    root->localScale = {kBubbleHolderScale, kBubbleHolderScale, 1};
    // Falling bubbles bounce off the walls, the dividers and each other.
    root->addComponent<Bubble>()->BouncyMat = {0.2f, 0.55f};
    root->addComponent<MovingQueue>();
    return root;
}

template <class Board>
GameObject* board(World& world, const std::string& name, GameObject* holder) {
    GameObject* root = world.createTemplate(name);
    auto* b = root->addComponent<Board>();
    b->BubblePrefabs = holder;
    root->addComponent<MovingQueue>();
    // Child 0 is the bubble container; column 0 of a row sits at its origin.
    GameObject* container = node(world, "BubbleContainer", root, {layout::kFieldLeft, 0, 0});
    // The container's first child marks the ceiling line of the aiming guide: the top row.
    node(world, "CeilingLine", container, {-layout::kFieldLeft, 0, 0});
    return root;
}

GameObject* guideDot(World& world) {
    GameObject* root = world.createTemplate("Dot");
    auto* s = root->addComponent<engine::SpriteRenderer>();
    s->sprite = SlotArt("guide/dot", 0);
    s->size = {0.34f, 0.34f};
    s->sortingOrder = 40;
    return root;
}

}  // namespace

SceneTemplates BuildTemplates(World& world, BubblePrefabManager& p) {
    namespace clips = content::clips;
    for (int slot = 0; slot < 5; ++slot) {
        p.NormalBubblePrefabs.emplace_back(picture(world, "NormalBubble" + std::to_string(slot), SlotArt("bubble/color", slot)));
    }
    for (int i = 0; i < kDragonPieces; ++i) {
        p.DragonBubblePrefabs.emplace_back(picture(world, "DragonBubble" + std::to_string(i), "bubble/dragon" + std::to_string(i)));
    }
    p.BubblePrefabs = firingPicture(world, "TransBubble", "bubble/transparent", clips::TransBubble());
    p.RockBubblePrefabs = picture(world, "RockBubble", "bubble/rock");
    p.IceBubblePrefabs = picture(world, "IceBubble", "bubble/ice");
    p.iceBreak = "bubble/ice_cracked";
    p.CrystalBubblePrefabs = picture(world, "CrystalBubble", "bubble/hidden");
    p.PowerShootBubblePrefabs = firingPicture(world, "PowerShootBubble", "bubble/power", clips::SkillGreenExplo(), "Blast",
                                              "fx/ring", {0.6f, 0.6f});
    p.FanBubblePrefabs = picture(world, "FanBubble", "bubble/fan");
    p.LeftBubblePrefabs = captivePicture(world);
    p.RightBubblePrefabs = picture(world, "RightBubble", "bubble/part_right");
    p.BottomBubblePrefabs = picture(world, "BottomBubble", "bubble/part_bottom");
    p.RainbowBubblePrefabs = picture(world, "RainbowBubble", "bubble/rainbow");
    p.FireBubblePrefabs = firingPicture(world, "FireBubble", "bubble/fire", clips::BombBubble(), "Blast", "fx/smoke",
                                        {0.6f, 0.6f});
    p.SameBubblePrefabs = picture(world, "SameBubble", "bubble/same");
    p.RowBubblePrefabs = firingPicture(world, "RowBubble", "bubble/lightning", clips::SkillGreenBubble(), "Bolt",
                                       "fx/streak", {0.36f, 0.1f});
    p.ColumnBubblePrefabs = picture(world, "ColumnBubble", "bubble/column");
    p.LightDropPrefabs = lightDrop(world);
    for (int slot = 0; slot < 5; ++slot) p.fallLight.push_back(SlotArt("guide/dot", slot));
    p.HammerBubblePrefabs = hammer(world);
    p.ShieldBubblePrefabs = picture(world, "ShieldBubble", "bubble/shield");
    p.X2BubblePrefabs = picture(world, "X2Bubble", "bubble/x2");
    p.X4BubblePrefabs = picture(world, "X4Bubble", "bubble/x4");
    p.X8BubblePrefabs = picture(world, "X8Bubble", "bubble/x8");
    p.ScoreText = scoreText(world);
    p.PlumeAniPrefabs = plume(world);

    SceneTemplates t;
    t.bubbleHolder = bubbleHolder(world);
    t.classicBoard = board<BubbleBoard>(world, "BubbleBoard", t.bubbleHolder);
    t.endlessBoard = board<BubbleBoardEndless>(world, "BubbleBoardEndless", t.bubbleHolder);
    t.guideDot = guideDot(world);
    return t;
}

}  // namespace content::game_scene
