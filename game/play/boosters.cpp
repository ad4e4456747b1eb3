// Boosters during play: the booster bar's choices, the bar's counts, the power meter that turns
// the loaded bubble into a power shot, and the hammer that breaks one bubble of the field.

#include <string>

#include "engine/anim/clip_player.hpp"
#include "engine/core/object_switches.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_ids.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/bubbles/moving_queue.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/booster.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"
#include "game/ui/audio_controller.hpp"
#include "game/ui/help_game.hpp"

using engine::Routine;
using engine::Vec3;

namespace {


constexpr float kFeedPerPop = 0.018181818f;  // 55 feeding pops fill the meter
constexpr float kFillStep = 0.008f;
constexpr float kHammerZ = -8;
constexpr float kHammerReturnTime = 1.65f;

// The hammer cannot break what holds the captives.
bool unbreakable(BubbleKind kind) {
    return kind == BubbleKind::Captive || kind == BubbleKind::RightPart || kind == BubbleKind::BottomPart;
}

// A booster of the bar: its stock, saved key, and the loaded bubble that refuses it.
struct BoosterStock {
    int SupportBubbleController::*stock;
    const char* key;
    int refusedBy;  // 0: only the aim extension, which is refused once it is on
};

const BoosterStock* boosterFor(Booster booster) {
    static constexpr BoosterStock rainbow{&SupportBubbleController::NumberRainbow, SavedKeys::NumberRainbow, idOf(BubbleKind::Same)};
    static constexpr BoosterStock aim{&SupportBubbleController::NumberColumn, SavedKeys::NumberColumn, 0};
    static constexpr BoosterStock fire{&SupportBubbleController::NumberFire, SavedKeys::NumberFire, idOf(BubbleKind::Fire)};
    static constexpr BoosterStock row{&SupportBubbleController::NumberRow, SavedKeys::NumberRow, idOf(BubbleKind::RowLightning)};
    static constexpr BoosterStock column{&SupportBubbleController::NumberColumn, SavedKeys::NumberColumn, idOf(BubbleKind::ColumnShot)};
    switch (booster) {
        case Booster::Rainbow: return &rainbow;
        case Booster::AimExtension: return &aim;
        case Booster::Fire: return &fire;
        case Booster::Row: return &row;
        case Booster::Column: return &column;
        default: return nullptr;
    }
}

void showHammerHint(bool show) {
    if (Help::HelpGame && Help::HelpGame->HelpPencil) Help::HelpGame->HelpPencil->setActive(show);
}

// With no shop in the scene nothing could close it again, so play is not paused for it.
void openShop(GameplayController& gc) {
    CartController* shop = CartController::cartController.get();
    if (!shop) return;
    gc.isShoping = true;
    gc.GamePaused = true;
    shop->Shop();
}

void showCount(int count, const engine::Ref<engine::TextLabel>& label, const engine::ObjectRef& plus) {
    if (count <= 0) {
        setActive(label, false);
        if (plus) plus->setActive(true);
        return;
    }
    if (label) {
        label->text = std::to_string(count);
        label->gameObject()->setActive(true);
    }
    if (plus) plus->setActive(false);
}

}  // namespace

void GameplayController::Power(int power) {
    if (!_canPower) return;
    if (_loadedBubble && _loadedBubble->ID > kColours && !GameEnded) return;
    const Booster chosen = static_cast<Booster>(power);
    if (chosen == Booster::PlayOn) {
        BuyPlayOn();
        return;
    }
    const BoosterStock* booster = boosterFor(chosen);
    if (!booster) return;

    AudioController::PlaySFX("UseItem");
    SupportBubbleController* bar = SupportBubbleController::supportButton.get();
    int* stock = bar ? &(bar->*booster->stock) : nullptr;
    if (!stock || *stock <= 0) {
        openShop(*this);
        return;
    }
    // The bubble boosters change the loaded bubble; right after a shot there is none.
    const bool aimExtension = chosen == Booster::AimExtension;
    if (!aimExtension && !_loadedBubble) return;
    const bool refused = aimExtension ? _arrowUpgrade : _loadedBubble->ID == booster->refusedBy;
    if (refused) return;

    switch (chosen) {
        case Booster::Rainbow:
        case Booster::Fire:
            // No aiming until the bubble has changed.
            setActive(touchableCol, false);
            _canPower = false;
            startRoutine(LightPower(power));
            break;
        case Booster::AimExtension:
            startRoutine(LightPower(power));
            _arrowUpgrade = true;
            break;
        default: {
            const int id = chosen == Booster::Row ? idOf(BubbleKind::RowLightning) : idOf(BubbleKind::ColumnShot);
            _loadedBubble->SetBubbleColor(id, false, 0);
            if (_shootArrow) _shootArrow->UpdateDotColor(id);
            break;
        }
    }
    *stock -= 1;
    NumberOfPower();
    engine::Prefs::setInt(booster->key, *stock);
}

Routine GameplayController::LightPower(int power) {
    int id = 0;
    const Booster booster = static_cast<Booster>(power);
    switch (booster) {
        case Booster::Rainbow: id = idOf(BubbleKind::Rainbow); break;
        case Booster::Fire: id = idOf(BubbleKind::Fire); break;
        case Booster::Row: id = idOf(BubbleKind::RowLightning); break;
        case Booster::AimExtension: co_await engine::WaitSeconds{0.55f}; co_return;
        default: co_return;
    }
    co_await engine::WaitSeconds{0.1f};
    if (_loadedBubble) _loadedBubble->SetBubbleColor(id, false, 0);
    if (_shootArrow) _shootArrow->UpdateDotColor(id);
    setActive(touchableCol, true);
    if (booster != Booster::Row) _canPower = true;
}

void GameplayController::NumberOfPower() {
    SupportBubbleController* bar = SupportBubbleController::supportButton.get();
    if (!bar) return;
    showCount(bar->NumberRainbow, bar->text1, bar->plus1);
    showCount(bar->NumberColumn, bar->text2, bar->plus2);
    showCount(bar->NumberRow, bar->textRow, bar->plusRow);
    showCount(bar->NumberHammer, bar->text3, bar->plus3);
    showCount(bar->NumberFire, bar->text4, bar->plus4);
}

void GameplayController::runFillAmount() {
    bubbleDrop += kFeedPerPop;
    if (!checkRunDrop) startRoutine(fillamout());
}

Routine GameplayController::fillamout() {
    checkRunDrop = true;
    while (bubbleDrop > 0 && imaSkillOn) {
        imaSkillOn->fillAmount += kFillStep;
        bubbleDrop -= kFillStep;
        if (imaSkillOn->fillAmount < 1) {
            co_await engine::WaitSeconds{0.01f};
            continue;
        }
        AudioController::PlaySFX("PowerFull");
        if (_loadedBubble) _loadedBubble->SetBubbleColor(idOf(BubbleKind::PowerShot), false, 0);
        if (_shootArrow) _shootArrow->UpdateDotColor(idOf(BubbleKind::PowerShot));
        imaSkillOn->fillAmount = 0;
        break;
    }
    // What is left when the meter fills is lost.
    bubbleDrop = 0;
    checkRunDrop = false;
}

void GameplayController::PickUpHammer(Vec3 p) {
    SupportBubbleController* bar = SupportBubbleController::supportButton.get();
    if (!bar || bar->NumberHammer <= 0) {
        openShop(*this);
        return;
    }
    showHammerHint(true);
    pencilBubble = nullptr;
    _usingPencil = true;
    engine::GameObject* tpl = BubblePrefabManager::getPrefabs(idOf(BubbleKind::Hammer), 0);
    if (!tpl) return;
    engine::GameObject* hammer = world().instantiate(*tpl, p);
    pencil = hammer;
    engine::GameObject* container = _board ? _board->gameObject()->child(0) : nullptr;
    if (container) hammer->setParent(container, true);
}

void GameplayController::DragHammer(Vec3 p) {
    const Vec3 at{p.x, p.y, kHammerZ};
    if (pencil) pencil->setPosition(at);
    if (!_board) return;
    if (_board->MeetAnyBubble(at, false, nullptr)) {
        const Bubble* under = pencilBubble.get();
        isMeet = under && !unbreakable(under->kind()) && !under->isKilled;
    } else {
        pencilBubble = nullptr;
    }
}

void GameplayController::ReleaseHammer(Vec3) {
    Bubble* under = pencilBubble.get();
    if (isMeet && under && !under->isKilled && !unbreakable(under->kind()) && _board) {
        AudioController::PlaySFX("Break");

        // The board may hold more than one bubble in a cell; the last one is the one on top.
        engine::Ref<Bubble> target;
        if (const IBubbleBoard::BubbleList* list = _board->getBubbleList()) {
            for (const engine::Ref<Bubble>& b : *list) {
                if (b && b->_positionX == under->_positionX && b->_positionY == under->_positionY) target = b;
            }
        }
        if (Bubble* t = target.get()) {
            t->isNotScore = true;
            t->dieDelayCount = 1;
            bool listed = true;
            switch (t->kind()) {
                case BubbleKind::Fire:
                case BubbleKind::RowLightning:
                case BubbleKind::PowerShot:
                    _board->GetLastFlyingBubble(target);
                    listed = false;
                    break;
                case BubbleKind::Ice:
                    if (t->isIceBreak) {
                        AddBubbleToKillList(target);
                    } else {
                        engine::GameObject* look = t->gameObject()->child(0);
                        auto* sprite = look ? look->getComponentInChildren<engine::SpriteRenderer>() : nullptr;
                        if (sprite && BubblePrefabManager::_instance) sprite->sprite = BubblePrefabManager::_instance->iceBreak;
                        t->isIceBreak = true;
                        listed = false;
                    }
                    break;
                case BubbleKind::DragonPiece: AddBubbleToDropList(target); break;
                default: AddBubbleToKillList(target); break;
            }
            if (listed) {
                _board->RemoveBubble(target);
                t->DisconnectBubble(false);
            }
        }
        _board->isNeedUpdateBoard(true);
        _board->isNeedUpdateDrop(true);
        startRoutine(UpdateBulletBubblesAfter(delayPencil + 0.1f));

        pencilBubble = nullptr;
        isMeet = false;
        if (pencil) world().destroy(pencil.get());
        if (GlobalData::gameMode != GlobalData::GameMode::ENDLESS_MODE) {
            if (GameManager* gm = GameManager::currentInstance.get()) gm->ComboCount += 1;
        }
        if (SupportBubbleController* bar = SupportBubbleController::supportButton.get()) {
            bar->NumberHammer -= 1;
            NumberOfPower();
            engine::Prefs::setInt(SavedKeys::NumberHammer, bar->NumberHammer);
        }
        showHammerHint(false);
    } else {
        showHammerHint(false);
        pencilBubble = nullptr;
        isMeet = false;
        if (engine::GameObject* hammer = pencil.get()) {
            auto* queue = hammer->getComponent<MovingQueue>();
            if (!queue) queue = hammer->addComponent<MovingQueue>();
            const Vec3 home = pencilCol ? pencilCol->gameObject()->position() : hammer->position();
            queue->moveTo(home, kHammerReturnTime, Vec3::zero());
            if (auto* clips = hammer->getComponent<engine::ClipPlayer>()) clips->play("PencilOpacity");
        }
    }
    _usingPencil = false;
}

Routine GameplayController::UpdateBulletBubblesAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    UpdateBulletBubbles();
}
