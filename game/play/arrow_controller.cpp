/*
 * Builds the dots of the aiming guide and lays them out again for each aim. CreateDots has to run
 * first, since UpdateArrow and UpdateDotColor work on the two lists it fills. UpdateArrow walks
 * the straight dots outward and lets CheckPos decide where the line ends; a wall hit leaves its
 * side in needExtend and its height in bounceY, which place the mirrored continuation.
 * SetHighlightVisible later reads the same needExtend.
 */
#include "game/play/arrow_controller.hpp"

#include <limits>

#include "engine/anim/clip_player.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/tween/tweener.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/global_data.hpp"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

void setDotVisible(const engine::Ref<engine::SpriteRenderer>& dot, bool visible) {
    if (dot) dot->gameObject()->setActive(visible);
}

bool endless() { return GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE; }

// Null without a controller or board; the guide then meets no bubbles and no ceiling, only walls.
IBubbleBoard* boardOf(const engine::Ref<GameplayController>& gc) { return gc ? gc->_board.get() : nullptr; }

}  // namespace

void ArrowController::awake() {
    if (startPoint) gameObject()->setPosition(startPoint->position());
}

GameObject* ArrowController::MakeDot(GameObject* parent, float x) {
    GameObject* dot = world().instantiate(*DotObject, parent, true);
    dot->localPosition = {x, 0, 0};
    engine::Random& random = world().random();
    // The dot rests at st and swells to r. The two ranges do not overlap, so the swelling is
    // always a growth, for example from 0.7 to 1.1.
    const float st = random.range(0.6f, 0.8f);
    const float r = random.range(0.9f, 1.2f);
    dot->localScale = {st, st, 1};
    // Hidden until a layout shows it, so that dots past the short guide never appear.
    dot->setActive(false);

    // Each dot breathes on its own rhythm; every cycle also eases it back to its resting size.
    engine::World* w = &world();
    const engine::ObjectRef ref(dot);
    w->service<engine::Tweener>()
        .scaleTo(dot, {r, r, 1}, random.range(0.2f, 0.5f))
        .setLoopPingPong(0)
        .setOnComplete([w, ref, st] {
            w->service<engine::Tweener>().scaleTo(ref.get(), {st, st, 1}, w->random().range(0.2f, 0.5f));
        });
    return dot;
}

void ArrowController::CreateDots() {
    // Below limitLevel the continuation has two dots, and since UpdateArrow hides the odd ones,
    // just the dot at the wall can show.
    lengthExtend = GlobalData::currentLevel < limitLevel ? 2 : 40;
    if (!DotObject) return;
    for (int i = 0; i < lengthNormal; ++i) {
        // The straight guide starts one step of 0.2 away from its origin, while the continuation
        // starts at 0, so that its first dot lies on the bounce point.
        GameObject* dot = MakeDot(partsContainer.get(), 0.2f * static_cast<float>(i) + 0.2f);
        ArrowParts.push_back(dot->getComponentInChildren<engine::SpriteRenderer>());
    }
    for (int j = 0; j < lengthExtend; ++j) {
        GameObject* dot = MakeDot(extenderContainer.get(), 0.2f * static_cast<float>(j));
        extenderParts.push_back(dot->getComponentInChildren<engine::SpriteRenderer>());
    }
}

float ArrowController::CeilingLine() const {
    IBubbleBoard* board = boardOf(gameplayController);
    GameObject* container = board ? board->gameObject()->child(0) : nullptr;
    // Infinity stands for no ceiling: no height compares as above it, so callers need no separate
    // check.
    return container ? container->position().y : std::numeric_limits<float>::infinity();
}

void ArrowController::UpdateArrow(bool powerUp) {
    stopped = false;
    needExtend = 0;
    bounceY = 0;

    // Without the power-up only the nearer half is laid out: of 30 dots, 0 to 14 are tested and at
    // most 1, 3, 5 and so on up to 13 are drawn.
    const std::size_t n = powerUp ? ArrowParts.size() : ArrowParts.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Ref<engine::SpriteRenderer>& dot = ArrowParts[i];
        if (!dot) continue;
        if (stopped) {
            setDotVisible(dot, false);
            continue;
        }
        // Every dot up to the first blocked one is tested; only the odd ones are drawn.
        const bool free = CheckPos(dot->gameObject()->position());
        setDotVisible(dot, free && i % 2 == 1);
    }

    if (needExtend == 0) {
        if (extenderContainer) extenderContainer->setActive(false);
        return;
    }

    IBubbleBoard* board = boardOf(gameplayController);
    const float ceiling = CeilingLine() - Bubble::BUBBLE_COLLIDE_RADIUS / 2;
    bool blocked = false;
    for (std::size_t j = 0; j < extenderParts.size(); ++j) {
        const engine::Ref<engine::SpriteRenderer>& dot = extenderParts[j];
        if (!dot) continue;
        if (blocked) {
            setDotVisible(dot, false);
            continue;
        }
        bool visible = true;
        // Dot 0 marks the bounce itself and is exempt from the tests, so it shows whenever there
        // is a continuation.
        if (j > 0) {
            const Vec3 pos = dot->gameObject()->position();
            if ((board && board->MeetAnyBubble(pos, false, nullptr)) || (!endless() && pos.y > ceiling)) {
                visible = false;
                blocked = true;
            }
        }
        // Without the power-up this leaves at most dots 0, 2, 4 and 6, a reach of 1.2 units; with
        // it, the even dots go on until one is blocked.
        if (j % 2 == 1 || (j > 6 && !powerUp)) visible = false;
        setDotVisible(dot, visible);
    }

    if (!extenderContainer) return;
    const float half = Bubble::BUBBLE_RADIUS / 2;
    // The x comes from the wall's own limit and not from the dot that crossed it, which may lie a
    // little beyond.
    const float x = needExtend == 1 ? GameplayController::rightWall - half : GameplayController::leftWall + half;
    extenderContainer->setPosition({x, bounceY, extenderContainer->position().z});
    const GameObject* guide = gameObject();
    extenderContainer->localEuler.setPart(&engine::Vec3::x, guide->localEuler().x);
    extenderContainer->localEuler.setPart(&engine::Vec3::y, guide->localEuler().y);
    // Mirrors the direction about the vertical: a guide at 60 degrees continues at 120, so the
    // sideways part reverses and the climb stays the same.
    extenderContainer->setRotationZ(180 - guide->rotationZ());
    extenderContainer->setActive(true);
}

// The order of the tests matters. A bubble or the ceiling ends the line with needExtend still 0
// from UpdateArrow, so nothing is continued; only a point clear of both can count as a bounce.
// Endless mode has no ceiling test.
bool ArrowController::CheckPos(Vec3 pos) {
    IBubbleBoard* board = boardOf(gameplayController);
    if (board && board->MeetAnyBubble(pos, false, nullptr)) {
        stopped = true;
        return false;
    }
    if (pos.y > CeilingLine() - Bubble::BUBBLE_COLLIDE_RADIUS / 2 && !endless()) {
        stopped = true;
        return false;
    }
    const float half = Bubble::BUBBLE_RADIUS / 2;
    if (pos.x < GameplayController::leftWall + half) {
        needExtend = -1;
    } else if (pos.x > GameplayController::rightWall - half) {
        needExtend = 1;
    } else {
        return true;
    }
    stopped = true;
    bounceY = pos.y;
    return false;
}

void ArrowController::SetHighlightVisible(bool visible) {
    if (partsContainer) partsContainer->setActive(visible);
    // The continuation hangs at the wall, outside the straight guide's container: it goes with
    // the guide, and comes back only when the last layout met a wall.
    if (extenderContainer) extenderContainer->setActive(visible && needExtend != 0);
}

void ArrowController::UpdateDotColor(int id) {
    if (id == currentID) return;
    int index = 0;
    // The dot pictures: the five colour slots, then column, row, fire, rainbow and power shot.
    if (id <= kColours) {
        const int warp = BubblePrefabManager::_instance ? BubblePrefabManager::_instance->colorWarp : 0;
        // The warp rotates the colour slots and the remainder keeps the result among them: with no
        // warp, id 1 uses slot 1 and id kColours wraps to slot 0.
        index = (id + warp) % kColours;
    } else {
        switch (kindOf(id)) {
            case BubbleKind::Rainbow: index = 8; break;
            case BubbleKind::Fire: index = 7; break;
            case BubbleKind::RowLightning: index = 6; break;
            case BubbleKind::ColumnShot: index = 5; break;
            case BubbleKind::PowerShot: index = 9; break;
            default: return;
        }
    }
    nid = index;
    // A picture the scene did not provide leaves the dots as they are.
    if (nid < 0 || nid >= static_cast<int>(colorPack.size())) return;
    const std::string& picture = colorPack[static_cast<std::size_t>(nid)];
    for (const auto& dot : ArrowParts) {
        if (dot) dot->sprite = picture;
    }
    for (const auto& dot : extenderParts) {
        if (dot) dot->sprite = picture;
    }
}

void ArrowController::AniArrowShoot() {
    // The launcher is found by child position, child 1 of startPoint and then its first child, so
    // reordering those children breaks the animation. AniShootLight relies on child 2 in the same
    // way.
    GameObject* holder = startPoint ? startPoint->child(1) : nullptr;
    GameObject* launcher = holder ? holder->child(0) : nullptr;
    if (!launcher) return;
    if (auto* clips = launcher->getComponent<engine::ClipPlayer>()) clips->play("ArrowShoot");
}

void ArrowController::AniShootLight() {
    if (GameObject* light = startPoint ? startPoint->child(2) : nullptr) light->setActive(true);
}

}  // namespace game
