/*
 * CreateBall gives a keep its kind, picture and starting place, then update carries it upward
 * while it swings from side to side. A static keep takes its kind from the field's colour count
 * and the flags in GameManager. Escape changes that same state when an unshot keep crosses the
 * top, so later keeps announce the next kind. Shot keeps leave by the same exit without that
 * effect.
 */
#include "game/bubbles/dragon_keep.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/state/game_manager.hpp"

namespace game {

namespace {

// The static kinds in the order they arrive, each with the picture that announces it and the
// flag its escape sets (colours have none: they add a colour to the field).
struct StaticKind {
    int id;
    int picture;  // an entry of StaticBallArr; the colours use their colour slot instead
    bool GameManager::*enabled;
};
constexpr int kHiddenPicture = 5;
constexpr StaticKind kSpecialKinds[] = {
    {3, kHiddenPicture, &GameManager::enableHidden}, {4, 6, &GameManager::enableIce},
    {5, 7, &GameManager::enableFan},                  {6, 8, &GameManager::enableRock},
    {7, 9, &GameManager::enableShield},
};
}  // namespace

// Any draw other than -1 becomes 1, since a direction of 0 would stop the sideways motion.
void DragonKeep::awake() { a = world().random().range(-1, 1) == -1 ? -1 : 1; }

KeepField* DragonKeep::keepField() const { return dynamic_cast<KeepField*>(field.get()); }

void DragonKeep::setBall(const std::vector<std::string>& pictures, int index) {
    engine::SpriteRenderer* r = ball.get();
    if (r && index >= 0 && index < static_cast<int>(pictures.size())) r->sprite = pictures[static_cast<std::size_t>(index)];
}

void DragonKeep::CreateBall(int randomID) {
    if (randomID == 0) {
        KeepField* f = keepField();
        const GameManager* gm = GameManager::currentInstance.get();
        const int types = f ? f->GetBubbleTypes() : kColours;
        const BubblePrefabManager* prefabs = BubblePrefabManager::_instance.get();
        const int warp = prefabs ? prefabs->colorWarp : 0;
        if (types < 4) {
            ID = 1;
            // The same sum as ColorSlot(4), so the picture follows the colour rotation: with
            // colorWarp 3, (3 + 4) % 5 gives slot 2.
            setBall(StaticBallArr, (warp + 4) % kColours);
        } else if (types < 5) {
            ID = 2;
            setBall(StaticBallArr, (warp + 5) % kColours);
        } else if (gm) {
            // The first kind not yet enabled comes next: with hidden and ice set, that is fan, ID
            // 5 with picture 7. Once all are set, ID and picture stay as they were.
            const auto next = std::find_if(std::begin(kSpecialKinds), std::end(kSpecialKinds),
                                           [gm](const StaticKind& k) { return !(gm->*k.enabled); });
            if (next != std::end(kSpecialKinds)) {
                ID = next->id;
                setBall(StaticBallArr, next->picture);
            }
        }
    } else if (randomID == 1) {
        const int r = world().random().range(0, kSupportKinds);
        ID = kFirstSupport + r;
        setBall(SupportBubbleArr, r);
    }
    gameObject()->setPosition({world().random().range(-kSpread, kSpread), kStartY, kStartZ});
}

void DragonKeep::update() {
    if (KeepField* f = keepField(); f && f->KeepsHeld()) return;
    engine::GameObject* o = gameObject();
    engine::Vec3 p = o->position();
    // The direction is set by side rather than flipped, so a keep still past the line on the next
    // frame keeps heading inward.
    if (p.x > kTurnX) {
        a = -1;
    } else if (p.x < -kTurnX) {
        a = 1;
    }
    const GameManager* gm = GameManager::currentInstance.get();
    const float s = gm ? (isSupport() ? gm->speedFlySupport : gm->speedFlyStatic) : 1.0f;
    const float dt = world().deltaTime();
    if (isShooted) {
        // A shot keep stops swinging and rises at double rate: 2 * 1.5 = 3 units a second at speed
        // 1.
        flash = 2;
    } else {
        p.x += dt * s * static_cast<float>(a) * kSpeed;
    }
    p.y += dt * flash * s * kSpeed;
    o->setPosition(p);
    if (p.y <= kEscapeY) return;
    if (!isShooted) Escape();
    if (KeepField* f = keepField()) {
        if (auto* keeps = f->getDragonKeepList()) std::erase(*keeps, engine::Ref<DragonKeep>(this));
    }
    world().destroy(o);
}

void DragonKeep::Escape() {
    GameManager* gm = GameManager::currentInstance.get();
    if (!gm) return;
    if (isSupport()) {
        gm->speedFlySupport = 1;
        return;
    }
    gm->speedFlyStatic = 1;
    if (ID == 1 || ID == 2) {
        if (KeepField* f = keepField()) f->IncreaseBubbleType();
        return;
    }
    for (const StaticKind& k : kSpecialKinds) {
        if (k.id == ID) gm->*k.enabled = true;
    }
    // Kind 7 is the table's last entry, so its escape also marks the static kinds as used up.
    if (ID == kSpecialKinds[std::size(kSpecialKinds) - 1].id) gm->outofStaticBall = true;
}

}  // namespace game
