// Boosters during play: the booster bar's choices and the bar's counts. The hammer has a file of
// its own (hammer.cpp), as has the power meter (power_meter.cpp).

#include <string>

#include "engine/core/object_switches.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/booster.hpp"
#include "game/play/booster_panel.hpp"
#include "game/play/coin_shop.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/saved_keys.hpp"

namespace game {

using engine::Routine;

namespace {

// A booster of the bar: its stock, saved key, and the loaded bubble that refuses it.
struct BoosterStock {
    // A pointer to the member rather than to a number, so that one constant table serves whichever
    // bar is current when Power runs.
    int BoosterPanel::*stock;
    const char* key;
    int refusedBy;  // 0: only the aim extension, which is refused once it is on
};

// The aim extension and the column shot draw on the same stock and saved key, so using one lowers
// the count of the other. PlayOn gets null here because it is paid in coins and has no stock.
const BoosterStock* boosterFor(Booster booster) {
    static constexpr BoosterStock rainbow{&BoosterPanel::NumberRainbow, SavedKeys::NumberRainbow, idOf(BubbleKind::Same)};
    static constexpr BoosterStock aim{&BoosterPanel::NumberColumn, SavedKeys::NumberColumn, 0};
    static constexpr BoosterStock fire{&BoosterPanel::NumberFire, SavedKeys::NumberFire, idOf(BubbleKind::Fire)};
    static constexpr BoosterStock row{&BoosterPanel::NumberRow, SavedKeys::NumberRow, idOf(BubbleKind::RowLightning)};
    static constexpr BoosterStock column{&BoosterPanel::NumberColumn, SavedKeys::NumberColumn, idOf(BubbleKind::ColumnShot)};
    switch (booster) {
        case Booster::Rainbow: return &rainbow;
        case Booster::AimExtension: return &aim;
        case Booster::Fire: return &fire;
        case Booster::Row: return &row;
        case Booster::Column: return &column;
        default: return nullptr;
    }
}

// The label and the plus badge exclude each other: a count of 3 shows "3" without the badge, a
// count of 0 shows the badge alone.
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

// With no shop in the scene nothing could close it again, so play is not paused for it.
void GameplayController::OpenShop() {
    CoinShop* shop = CoinShop::current.get();
    if (!shop) return;
    isShoping = true;
    GamePaused = true;
    shop->Shop();
}

// Applies a booster in a fixed order: the gates, the stock, the refusals, the effect and last the
// charge. Every early return comes before the charge, so a refused booster costs nothing.
void GameplayController::Power(int power) {
    if (!_canPower) return;
    // A loaded special bubble blocks further boosters during play. Once the game has ended the
    // test is waived, because the play-on offer is bought through this method too and must work
    // whatever is loaded.
    if (_loadedBubble && _loadedBubble->ID > kColours && !GameEnded) return;
    const Booster chosen = static_cast<Booster>(power);
    if (chosen == Booster::PlayOn) {
        BuyPlayOn();
        return;
    }
    const BoosterStock* booster = boosterFor(chosen);
    if (!booster) return;

    AudioController::PlaySFX("UseItem");
    BoosterPanel* bar = BoosterPanel::current.get();
    int* stock = bar ? &(bar->*booster->stock) : nullptr;
    // A missing bar counts as an empty stock and leads to the shop as well.
    if (!stock || *stock <= 0) {
        OpenShop();
        return;
    }
    // The bubble boosters change the loaded bubble; right after a shot there is none.
    const bool aimExtension = chosen == Booster::AimExtension;
    if (!aimExtension && !_loadedBubble) return;
    // The aim extension is refused while it is already on; the others are refused when the loaded
    // bubble has the id named in the table.
    const bool refused = aimExtension ? _arrowUpgrade : _loadedBubble->ID == booster->refusedBy;
    if (refused) return;

    switch (chosen) {
        case Booster::Rainbow:
        case Booster::Fire:
            // No aiming until the bubble has changed.
            setActive(touchableCol, false);
            // Closes the gate at the top of Power until LightPower opens it again, so a second tap
            // during the change cannot spend another booster.
            _canPower = false;
            startRoutine(LightPower(power));
            break;
        case Booster::AimExtension:
            // For this booster the routine merely waits and changes nothing; the flag set below is
            // the effect.
            startRoutine(LightPower(power));
            _arrowUpgrade = true;
            break;
        // Row and Column are the only ones left here, as the rest have their own case or returned
        // earlier. Their bubble changes at once, without LightPower.
        default: {
            const int id = chosen == Booster::Row ? idOf(BubbleKind::RowLightning) : idOf(BubbleKind::ColumnShot);
            _loadedBubble->SetBubbleColor(id, false);
            if (_shootArrow) _shootArrow->UpdateDotColor(id);
            break;
        }
    }
    *stock -= 1;
    // The stock was above 0, so it cannot go negative. Spending the last one takes it from 1 to 0,
    // and this refresh swaps the label for the plus badge.
    NumberOfPower();
    engine::Prefs::setInt(booster->key, *stock);
}

// The delayed half of Power. For the rainbow and fire boosters it recolours the bubble and the
// guide's dots after 0.1 s, then undoes both locks Power set: the touch area and _canPower.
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
    // Checked again because the bubble may have gone during the wait; the locks below are released
    // either way.
    if (_loadedBubble) _loadedBubble->SetBubbleColor(id, false);
    if (_shootArrow) _shootArrow->UpdateDotColor(id);
    setActive(touchableCol, true);
    if (booster != Booster::Row) _canPower = true;
}

// Redraws all five counts from the bar. It has to be called after a count changes, since the
// labels do not follow the numbers by themselves.
void GameplayController::NumberOfPower() {
    BoosterPanel* bar = BoosterPanel::current.get();
    if (!bar) return;
    showCount(bar->NumberRainbow, bar->text1, bar->plus1);
    showCount(bar->NumberColumn, bar->text2, bar->plus2);
    showCount(bar->NumberRow, bar->textRow, bar->plusRow);
    showCount(bar->NumberHammer, bar->text3, bar->plus3);
    showCount(bar->NumberFire, bar->text4, bar->plus4);
}

}  // namespace game
