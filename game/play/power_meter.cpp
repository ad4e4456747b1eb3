// The power meter: pops feed it, and once full it turns the loaded bubble into a power shot.

#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/audio_controller.hpp"

namespace game {

using engine::Routine;

namespace {

constexpr float kFeedPerPop = 0.018181818f;  // 55 feeding pops fill the meter
constexpr float kFillStep = 0.008f;

}  // namespace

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
        if (_loadedBubble) _loadedBubble->SetBubbleColor(idOf(BubbleKind::PowerShot), false);
        if (_shootArrow) _shootArrow->UpdateDotColor(idOf(BubbleKind::PowerShot));
        imaSkillOn->fillAmount = 0;
        break;
    }
    // What is left when the meter fills is lost.
    bubbleDrop = 0;
    checkRunDrop = false;
}

}  // namespace game
