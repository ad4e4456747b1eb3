/*
 * Plays the game unattended: each pass of the loop restarts a lost game, fires a shot when the
 * "playing" condition holds, or lets one frame pass. The angle comes from aimAt, which has target
 * collect groups of the loaded colour through the bubbles' links and inSight reject members that a
 * straight shot would not reach cleanly. Shoot then turns the angle into a tap. A stretch of
 * frames with neither a shot nor a restart ends the run early.
 */
#include "app/sim/bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "app/sim/game_steps.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/ui/game_scene_controller.hpp"

using namespace game;

namespace sim {
namespace {

// The aiming area does not reach flatter than this.
constexpr float kLowestAngle = 15;
constexpr float kHighestAngle = 165;
// How near another bubble's centre a shot passes untouched.
constexpr float kClearance = 0.4f;

// Whether a shot from `from` straight at `t` reaches it without touching another bubble first.
bool inSight(const IBubbleBoard::BubbleList& field, engine::Vec2 from, const Bubble& t) {
    const engine::Vec2 to = t.gameObject()->position().xy();
    const engine::Vec2 d = to - from;
    const float length2 = d.x * d.x + d.y * d.y;
    for (const auto& ref : field) {
        const Bubble* b = ref.get();
        if (!b || b == &t) continue;
        const engine::Vec2 p = b->gameObject()->position().xy() - from;
        // Clamping to the segment measures a bubble behind the launcher or beyond the target from
        // the nearer end. With d = (0, 4) and p = (0.3, 2), along is 8 / 16 = 0.5 and miss is
        // (0.3, 0); 0.09 is below 0.16, so that bubble blocks the shot.
        const float along = std::clamp((p.x * d.x + p.y * d.y) / length2, 0.0f, 1.0f);
        const engine::Vec2 miss = p - d * along;
        if (miss.x * miss.x + miss.y * miss.y < kClearance * kClearance) return false;
    }
    return true;
}

// The bubble in sight whose group of `colour` is the largest, or null when none is.
const Bubble* target(const IBubbleBoard::BubbleList& field, int colour, engine::Vec2 from) {
    std::unordered_set<const Bubble*> seen;
    const Bubble* best = nullptr;
    std::size_t bestSize = 0;
    for (const auto& ref : field) {
        const Bubble* start = ref.get();
        if (!start || seen.count(start) || !matchesColour(start->ID, colour)) continue;
        std::vector<const Bubble*> group{start};
        seen.insert(start);
        // The group grows while it is walked, so the loop goes by index: push_back may move the
        // vector's storage.
        for (std::size_t i = 0; i < group.size(); ++i) {
            for (const auto& n : group[i]->linkedBubble) {
                const Bubble* b = n.get();
                if (!b || seen.count(b) || !matchesColour(b->ID, colour)) continue;
                seen.insert(b);
                group.push_back(b);
            }
        }
        // A tie keeps the group found first. bestSize rises only once a member is in sight, so a
        // hidden group of 5 does not shut out a visible group of 3.
        if (group.size() <= bestSize) continue;
        for (const Bubble* b : group) {
            if (!inSight(field, from, *b)) continue;
            bestSize = group.size();
            best = b;
            break;
        }
    }
    return best;
}

float aimAt(engine::World& world, const GameplayController& gc) {
    const Bubble* loaded = gc._loadedBubble.get();
    const IBubbleBoard::BubbleList* field = gc._board ? gc._board->getBubbleList() : nullptr;
    if (!field || !loaded || !isColour(loaded->ID) || !gc.LoadedPosition) {
        return world.random().range(kLowestAngle, kHighestAngle);
    }
    const engine::Vec2 from = gc.LoadedPosition->position().xy();
    const Bubble* t = target(*field, loaded->ID, from);
    if (!t) return world.random().range(kLowestAngle, kHighestAngle);
    const engine::Vec2 d = t->gameObject()->position().xy() - from;
    const float degrees = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    return std::fmin(kHighestAngle, std::fmax(kLowestAngle, degrees));
}

bool losePopupShows(engine::World& world) { return world.find("LosePopup") != nullptr; }

}  // namespace

BotRun PlayBot(engine::World& world, int frames, int maxIdle) {
    BotRun run;
    // Shoot takes two steps, so a shot begun on the last frame can carry the run past this mark.
    const std::uint64_t until = world.frameCount() + static_cast<std::uint64_t>(frames);
    std::uint64_t idleFrom = world.frameCount();
    while (world.frameCount() < until) {
        GameplayController* gc = GameplayController::Instance.get();
        if (gc && gc->GameEnded && losePopupShows(world)) {
            if (GameSceneController* scene = GameSceneController::instance.get()) {
                scene->Restart();
                ++run.games;
            }
            world.step();
            idleFrom = world.frameCount();
            continue;
        }
        if (UntilCondition("playing")(world)) {
            // gc is not null here, because "playing" is false without a GameplayController
            // instance.
            Shoot(world, aimAt(world, *gc));
            ++run.shots;
            idleFrom = world.frameCount();
            continue;
        }
        // Neither a shot nor a lose popup to start again from, for too long: a stall.
        if (world.frameCount() - idleFrom > static_cast<std::uint64_t>(maxIdle)) {
            // The idle count starts afresh after each shot and restart, so only an unbroken wait
            // longer than maxIdle gets here.
            run.flowing = false;
            return run;
        }
        world.step();
    }
    return run;
}

}  // namespace sim
