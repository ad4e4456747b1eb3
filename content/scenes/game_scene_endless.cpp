// What only the endless mode's game scene has: the dragon keep template the endless board
// releases, the play side of that board, and the time-bonus bar in the star bar's place.

#include <string>

#include "content/scenes/game_scene_parts.hpp"
#include "engine/anim/clip.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "game/board/bubble_board_endless.hpp"
#include "game/bubbles/dragon_color.hpp"
#include "game/bubbles/dragon_keep.hpp"
#include "game/play/endless_play.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/global_data.hpp"

using namespace game;

namespace content::game_scene {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;

// In front of the field's bubbles and behind the HUD.
constexpr int kKeepOrder = 50;
constexpr float kBallSize = 0.5f;
// A little larger than the field's bubbles, so that a keep stands out as it crosses them.
constexpr float kKeepScale = 1.25f;

DragonColor::Variants variants(const std::string& part) {
    DragonColor::Variants names;
    for (int i = 0; i < DragonColor::kVariants; ++i) {
        names[static_cast<std::size_t>(i)] = std::string("keep/").append(part).append(std::to_string(i));
    }
    return names;
}

GameObject* keepTemplate(World& world) {
    GameObject* root = world.createTemplate("DragonKeep");
    root->localScale = {kKeepScale, kKeepScale, 1};
    auto* keep = root->addComponent<DragonKeep>();
    // Child 0 is the ball in its cage, which a hit takes away: shots are tested against the
    // keep's own position, the ball's centre.
    auto* ball = sprite(world, "Ball", SlotArt("bubble/color", 0), root, {}, {kBallSize, kBallSize}, kKeepOrder);
    sprite(world, "Cage", "keep/cage", ball->gameObject(), {0, 0, -0.01f}, {0.62f, 0.62f}, kKeepOrder + 1);
    keep->ball = ball;
    for (int slot = 0; slot < 5; ++slot) keep->StaticBallArr.push_back(SlotArt("bubble/color", slot));
    for (const char* look : {"bubble/hidden", "bubble/ice", "bubble/fan", "bubble/rock", "bubble/shield"})
        keep->StaticBallArr.emplace_back(look);
    for (const char* look : {"bubble/column", "bubble/lightning", "bubble/fire", "bubble/rainbow", "bubble/x2",
                             "bubble/x4", "bubble/x8"})
        keep->SupportBubbleArr.emplace_back(look);

    // The dragon holds the cage from above, its wings spread over it.
    GameObject* dragon = node(world, "Dragon", root, {0, 0.36f, 0.01f});
    auto* colour = dragon->addComponent<DragonColor>();
    colour->sr_Tail = sprite(world, "Tail", "keep/tail0", dragon, {0.2f, -0.06f, 0.02f}, {0.36f, 0.3f}, kKeepOrder - 3);
    // The wings hinge at the shoulders (their pictures' pivots) and beat as the keep climbs.
    colour->sr_LeftWing = sprite(world, "LeftWing", "keep/wing_left0", dragon, {-0.1f, 0.0f, 0.01f}, {0.42f, 0.36f}, kKeepOrder - 2);
    colour->sr_RightWing = sprite(world, "RightWing", "keep/wing_right0", dragon, {0.1f, 0.0f, 0.01f}, {0.42f, 0.36f}, kKeepOrder - 2);
    auto* flap = dragon->addComponent<engine::ClipPlayer>();
    flap->addClip(engine::ClipBuilder("KeepFlap", 0.36f)
                      .wrap(engine::WrapMode::Loop)
                      .rotationZ({{0, 8}, {0.18f, -22}, {0.36f, 8}}, "LeftWing")
                      .rotationZ({{0, -8}, {0.18f, 22}, {0.36f, -8}}, "RightWing")
                      .build());
    flap->defaultClip = "KeepFlap";
    flap->playOnAwake = true;
    colour->sr_Body = sprite(world, "Body", "keep/body0", dragon, {}, {0.46f, 0.42f}, kKeepOrder - 1);
    colour->Body = variants("body");
    colour->LeftWings = variants("wing_left");
    colour->RightWings = variants("wing_right");
    colour->Tail = variants("tail");
    return root;
}

// Where the star bar is in the other modes: the multiplier's 20 seconds, running down.
void timeBonusBar(World& world, GameplayController& gc, GameObject* top) {
    constexpr engine::Vec2 kTrack{2.47f, 0.19f};
    GameObject* bar = node(world, "TimeBonus", top, {-1.55f, 4.22f, -0.6f});
    sprite(world, "TimeBonusFrame", "hud/star_bar_frame", bar, {}, {2.6f, 0.3f}, 91);
    auto* fill = image(world, "TimeBonusFill", "hud/bonus_bar_fill", bar, {-kTrack.x / 2, 0, -0.01f}, kTrack);
    fill->fillAmount = 0;
    fill->sortingOrder = 92;
    sprite(world, "TimeBonusClock", "hud/bonus_clock", bar, {kTrack.x / 2 + 0.05f, 0.01f, -0.02f}, {0.34f, 0.34f}, 93);
    gc.StarFill = fill;
}

}  // namespace

void BuildEndless(World& world, GameplayController& gc, const SceneTemplates& templates, const Frames& frames) {
    if (GlobalData::gameMode != GlobalData::GameMode::ENDLESS_MODE) return;
    if (auto* board = templates.endlessBoard->getComponent<BubbleBoardEndless>()) board->DragonKeepPrefabs = keepTemplate(world);
    gc.gameObject()->addComponent<EndlessPlay>()->controller = &gc;
    timeBonusBar(world, gc, frames.top);
}

}  // namespace content::game_scene
