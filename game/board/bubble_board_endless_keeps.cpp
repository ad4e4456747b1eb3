// Dragon keeps on the endless board: when they come, what a shot does to them, and the
// rewards of those it hits.

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/board/bubble_board_endless.hpp"
#include "game/board/endless_host.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"

namespace game {

namespace {

// Seconds between two keeps of a sort: a whole number from 30 to 59.
constexpr int kKeepGapMin = 30;
constexpr int kKeepGapEnd = 60;
constexpr float kRewardDelay = 0.25f;
constexpr float kHitSpeedUp = 0.1f;
constexpr float kBonusSeconds = 20;

// Shots that fly through keeps: fire, row, column and power shots, and rainbows.
bool PassesKeeps(int id) { return id > idOf(BubbleKind::HiddenFive) || kindOf(id) == BubbleKind::Rainbow; }

// What a hit support keep gives, by kind 8 to 14: a bubble for the launcher, or a score
// multiplier with its badges (entries of the goal pictures).
struct Reward {
    int launcherBubble;  // 0: none
    int multiplier;
    std::size_t centreSprite, cornerSprite;
};
constexpr Reward kRewards[] = {
    {idOf(BubbleKind::ColumnShot), 0, 0, 0}, {idOf(BubbleKind::RowLightning), 0, 0, 0},
    {idOf(BubbleKind::Fire), 0, 0, 0},       {idOf(BubbleKind::Rainbow), 0, 0, 0},
    {0, 2, 7, 4},                             {0, 4, 8, 5},
    {0, 8, 9, 6},
};

}  // namespace

void BubbleBoardEndless::UpdateDragonKeeps() {
    GameManager* gm = GameManager::currentInstance.get();
    if (!gm || gm->CurrentScore <= GameManager::SCORE_FLY_BALL) return;
    const float dt = world().deltaTime();
    const auto due = [this, dt](float& timer) {
        if (timer > 0) {
            timer -= dt;
            return false;
        }
        timer = static_cast<float>(world().random().range(kKeepGapMin, kKeepGapEnd));
        return true;
    };
    if (!gm->outofStaticBall && due(timeDragonKeepBall)) CreateBubbleKeep(0);
    if (due(timeDragonKeepSupport)) CreateBubbleKeep(1);
}

void BubbleBoardEndless::CreateBubbleKeep(int id) {
    const engine::GameObject* tpl = DragonKeepPrefabs.get();
    if (!tpl) return;
    engine::GameObject* o = world().instantiate(*tpl);
    DragonKeep* keep = o->getComponent<DragonKeep>();
    if (!keep) return;
    keep->field = engine::Ref<engine::Component>(this);
    keep->CreateBall(id);
    _dragonKeepList.emplace_back(keep);
}

void BubbleBoardEndless::HitKeeps(EndlessHost& h) {
    auto& flying = h.FlyingBubbles();
    const float reach = 1.5f * Bubble::BUBBLE_COLLIDE_RADIUS;
    DragonKeepList hit;
    for (const auto& ref : flying) {
        Bubble* f = ref.get();
        if (!f || PassesKeeps(f->ID)) continue;
        const engine::Vec2 at = f->gameObject()->position().xy();
        for (const auto& k : _dragonKeepList) {
            DragonKeep* keep = k.get();
            if (!keep || engine::distance(keep->gameObject()->position().xy(), at) > reach) continue;
            keep->isShooted = true;
            if (!Contains(killFlyingBubble, ref)) killFlyingBubble.push_back(ref);
            if (std::find(hit.begin(), hit.end(), k) == hit.end()) hit.push_back(k);
        }
    }
    for (const auto& k : hit) {
        DragonKeep* keep = k.get();
        AudioController::PlaySFX("ShootDragon");
        startRoutine(ShootDragonKeep(keep->ID));
        if (engine::GameObject* ball = keep->gameObject()->child(0)) ball->setActive(false);
        std::erase(_dragonKeepList, k);
    }
    // A shot that hits a keep leaves play.
    for (const auto& k : killFlyingBubble) {
        std::erase(flying, k);
        if (Bubble* b = k.get()) world().destroy(b->gameObject());
    }
    killFlyingBubble.clear();
}

engine::Routine BubbleBoardEndless::ShootDragonKeep(int id) {
    if (GameManager* gm = GameManager::currentInstance.get()) {
        (id < DragonKeep::kFirstSupport ? gm->speedFlyStatic : gm->speedFlySupport) += kHitSpeedUp;
    }
    co_await engine::WaitSeconds{kRewardDelay};
    const int index = id - DragonKeep::kFirstSupport;
    if (index < 0 || index >= DragonKeep::kSupportKinds) co_return;
    const Reward& reward = kRewards[index];
    EndlessHost* h = host();
    if (!h) co_return;
    if (reward.launcherBubble != 0) {
        h->TurnLoadedBubble(reward.launcherBubble);
        co_return;
    }
    if (GameManager* gm = GameManager::currentInstance.get()) {
        gm->BonusScore = reward.multiplier;
        gm->TimeBonusScore = kBonusSeconds;
        gm->isTimeBonus = true;
    }
    h->ShowScoreBonus(reward.centreSprite, reward.cornerSprite);
}

}  // namespace game
