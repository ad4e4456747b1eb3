// The endless field: loading, the rows made above it, its creep towards the danger line, and
// shots in flight.

#include "game/board/bubble_board_endless.hpp"

#include <cstdint>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/board/endless_host.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/game_manager.hpp"

namespace game {

namespace {

constexpr float kStartY = 4.5f;
// The top of the field is kept above this height: below it, a row is made on top.
constexpr float kGrowBelow = 7.0f;
// Where an empty field's bottom is taken to be.
constexpr float kEmptyLowest = 5.0f;

constexpr BubbleKind kMultipliers[] = {BubbleKind::X2, BubbleKind::X4, BubbleKind::X8};

// One try of a new cell at a special kind: it wins one time in `odds`, and only when its
// switch (if it has one) is on. A hidden draw picks a hidden colour, or the plain fifth.
struct SpecialDraw {
    int odds;
    int kind;  // 0: a hidden draw
    bool GameManager::*enabled;
};
constexpr SpecialDraw kSpecialDraws[] = {
    {BubbleBoardEndless::TRANS_BUBBLE, idOf(BubbleKind::Transparent), nullptr},
    {BubbleBoardEndless::ICE_BUBBLE, idOf(BubbleKind::Ice), &GameManager::enableIce},
    {BubbleBoardEndless::ROCK_BUBBLE, idOf(BubbleKind::Rock), &GameManager::enableRock},
    {BubbleBoardEndless::HIDDEN_BUBBLE, 0, &GameManager::enableHidden},
    {BubbleBoardEndless::SHIELD_BUBBLE, idOf(BubbleKind::Shield), &GameManager::enableShield},
    {BubbleBoardEndless::FAN_BUBBLE, idOf(BubbleKind::Fan), &GameManager::enableFan},
    {BubbleBoardEndless::RAINBOW_BUBBLE, idOf(BubbleKind::Rainbow), nullptr},
    {BubbleBoardEndless::SAME_BUBBLE, idOf(BubbleKind::Same), nullptr},
    {BubbleBoardEndless::FIRE_BUBBLE, idOf(BubbleKind::Fire), nullptr},
    {BubbleBoardEndless::LIGHTING_BUBBLE, idOf(BubbleKind::RowLightning), nullptr},
    {BubbleBoardEndless::X2_BUBBLE, idOf(BubbleKind::X2), nullptr},
    {BubbleBoardEndless::X4_BUBBLE, idOf(BubbleKind::X4), nullptr},
    {BubbleBoardEndless::X8_BUBBLE, idOf(BubbleKind::X8), nullptr},
};
// A hidden draw: 5 (the plain fifth colour) to 10.
constexpr int kHiddenFirst = 5;
constexpr int kHiddenLast = 10;

}  // namespace

BubbleBoardEndless::BubbleBoardEndless() {
    rules.touchSounds = false;
    rules.blastSounds = false;
    rules.cloudSounds = false;
    rules.doubleScoreCombo = 10;
    rules.blastCombosDouble = false;
    rules.rainbowWave = false;
    rules.columnFeedsPower = true;
    rules.blastProof = kMultipliers;
    rules.maxAnchors = SIZE_MAX;
}

void BubbleBoardEndless::start() {
    BubbleBoard::start();
    host_ = world().findObjectOfType<EndlessHost>();
}

EndlessHost* BubbleBoardEndless::host() {
    if (!host_) host_ = world().findObjectOfType<EndlessHost>();
    return host_.get();
}

void BubbleBoardEndless::InitBubbleBoard() {
    isDidFinishLoading = false;
    ownMapData_ = std::make_shared<game::MapData>();
    ownMapData_->LoadEndlessMapData();
    engine::Vec3 p = gameObject()->position();
    p.y = kStartY;
    gameObject()->setPosition(p);
    currentLoadState = 0;
}

void BubbleBoardEndless::IncreaseBubbleType() { bubbleTypes = std::min(bubbleTypes + 1, kColours); }

bool BubbleBoardEndless::KeepsHeld() {
    const EndlessHost* h = host();
    return h && h->GamePaused();
}

void BubbleBoardEndless::update() {
    EndlessHost* h = host();
    if (h && h->GameStarted() && !h->GameEnded()) {
        if (needUpdateBoard) {
            needUpdateBoard = false;
            needUpdateMoving = true;
            UpdateProcessList();
        }
        if (needUpdateMoving || !h->FlyingBubbles().empty()) UpdateBoardedBubble();
        if (needUpdateMoving && isDidFinishLoading && !h->GamePaused()) {
            UpdateMovingStory();
            h->FieldMoved();
        }
        if (!h->FlyingBubbles().empty()) UpdateFlyingBubble();
        UpdateDragonKeeps();
    }
    if (!isDidFinishLoading) UpdateLoading();
}

void BubbleBoardEndless::UpdateLoading() {
    for (int i = 0; i < loadingRowsPerFrame; ++i) {
        CreateBubbleRow();
        ++currentLoadState;
        if (currentLoadState >= initBubbleRow) {
            isDidFinishLoading = true;
            return;
        }
    }
}

int BubbleBoardEndless::DrawKind(int colour) {
    const GameManager* gm = GameManager::currentInstance.get();
    engine::Random& random = world().random();
    for (const SpecialDraw& d : kSpecialDraws) {
        // The number is drawn whether or not the kind is switched on.
        const bool won = random.range(0, d.odds) == 0;
        if (!won || (d.enabled && !(gm && gm->*d.enabled))) continue;
        return d.kind != 0 ? d.kind : random.range(kHiddenFirst, kHiddenLast + 1);
    }
    return colour;
}

void BubbleBoardEndless::CreateBubbleRow() {
    engine::Random& random = world().random();
    for (int i = 0; i < _bubbleEachRow; ++i) {
        const int colour = random.range(0, bubbleTypes) + 1;
        // The rows made before the game starts are plain colours.
        const int kind = isDidFinishLoading ? DrawKind(colour) : colour;
        // The classic grid counts rows downwards; here they count up.
        if (Bubble* b = CreateBubbleAt(i, -_currentRowCount, kind)) _bubbleCache.emplace_back(b);
    }
    ++_currentRowCount;
    // Only the top row holds the field up.
    safeY = static_cast<float>(_currentRowCount - 1);
}

void BubbleBoardEndless::UpdateBoardedBubble() {
    const EndlessHost* h = host();
    // The lowest bubble wherever it is, so that a field far above the screen is seen as such;
    // an empty field reads as its bottom at kEmptyLowest.
    lowestBubblePos = std::numeric_limits<float>::max();
    lowestBubbleY = 0;
    highestBubblePos = h ? h->BotWall() : 0;
    for (const auto& ref : _bubbleList) {
        const Bubble* b = ref.get();
        if (!b) continue;
        const float y = b->gameObject()->position().y;
        if (y < lowestBubblePos) {
            lowestBubblePos = y;
            lowestBubbleY = static_cast<float>(b->_positionY);
        }
        if (y > highestBubblePos) highestBubblePos = y;
    }
    if (lowestBubblePos == std::numeric_limits<float>::max()) lowestBubblePos = kEmptyLowest;
    if (highestBubblePos < kGrowBelow) CreateBubbleRow();
}

void BubbleBoardEndless::UpdateMovingStory() {
    EndlessHost* h = host();
    if (!h || h->Helping()) return;
    const float r = Bubble::BUBBLE_RADIUS;
    const float dt = world().deltaTime();
    const float alert = h->AlertLineY();
    const float speed = lowestBubblePos - r < 1.0f ? kCreepSlow : kCreepFast;
    const auto leaveWarning = [this] {
        if (!onWarning) return;
        onWarning = false;
        dangerTimer = DANGER_TIME;
    };
    if (moveBackTime > 0) {
        moveBackTime -= dt;
        creepSpeed = kMoveBack;
        leaveWarning();
    } else if (pullDownTime > 0) {
        pullDownTime -= dt;
        creepSpeed = -kPullDown;
    } else if (lowestBubblePos <= alert + r / 2) {
        dangerTimer -= dt;
        creepSpeed = -speed;
        onWarning = true;
        if (dangerTimer <= 0) h->PlayOn();
    } else {
        // Far above the screen: it comes down fast for a moment.
        if (lowestBubblePos - 4 * r > h->TopLimit()) pullDownTime = PULL_DOWN_TIME;
        leaveWarning();
        creepSpeed = -speed;
    }
    engine::Vec3 p = gameObject()->position();
    p.y += creepSpeed;
    gameObject()->setPosition(p);
}

void BubbleBoardEndless::UpdateFlyingBubble() {
    EndlessHost* h = host();
    if (!h) return;
    if (!_dragonKeepList.empty()) HitKeeps(*h);
    const float r = Bubble::BUBBLE_RADIUS;
    auto& flying = h->FlyingBubbles();
    // Index walk: landings and pops take bubbles off the flying list while it is walked.
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const engine::Ref<Bubble> ref = flying[i];
        Bubble* f = ref.get();
        if (!f) return;
        const engine::Vec3 pos = f->gameObject()->position();
        if (f->kind() == BubbleKind::ColumnShot) {
            if (f->tapBorder) {
                f->isNotScore = true;
                f->isMoving = false;
                h->AddBubbleToKillList(ref);
                killFlyingBubble.push_back(ref);
                needUpdateBoard = true;
            } else if (MeetAnyBubble(pos, true, ref)) {
                // Stopped by what it cannot take: it flies on.
                return;
            }
            continue;
        }
        if (pos.y < lowestBubblePos - r) continue;
        if (pos.y > highestBubblePos + 2 * r) {
            // Through a gap past the top of the field, where nothing is left to meet: out of play.
            f->isNotScore = true;
            f->isMoving = false;
            h->AddBubbleToKillList(ref);
            killFlyingBubble.push_back(ref);
            continue;
        }
        if (f->kind() == BubbleKind::PowerShot) {
            if (MeetAnyBubble(pos, true, ref)) return;
            continue;
        }
        if (MeetAnyBubble(pos, true, ref)) {
            AddFlyingBubble(ref);
            return;
        }
    }
    for (const auto& k : killFlyingBubble) std::erase(flying, k);
    killFlyingBubble.clear();
}

}  // namespace game
