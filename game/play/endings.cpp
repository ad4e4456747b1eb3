// The end of a game: the win sequence (bonus shots, stars, records, coins), the play-on offer
// and its purchase, and the endless mode's loss.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object_switches.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/network.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/bubbles/plume.hpp"
#include "game/levels/create_button.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/booster_panel.hpp"
#include "game/play/coin_shop.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/scene_popups.hpp"
#include "game/play/win_records.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/number_text.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/store_manager.hpp"

namespace game {

using engine::Routine;
using engine::Vec3;
using engine::WaitSeconds;
using Mode = GlobalData::GameMode;

namespace {

constexpr float kShootUpForce = 3500;
constexpr int kPlayOnShots = 10;
constexpr float kPlayOnSeconds = 20;
constexpr int kTimerBonusShots = 10;

ScenePopups* sceneController() { return ScenePopups::current.get(); }
GameManager* state() { return GameManager::currentInstance.get(); }

void setText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (label) label->text = text;
}

void hideWarning() {
    if (ScenePopups* scene = sceneController()) setActive(scene->WarningAlert, false);
}

bool boardHasBubbles(IBubbleBoard* board) {
    // The list can hold empty references, so its size alone does not tell whether a bubble is
    // left.
    const IBubbleBoard::BubbleList* list = board ? board->getBubbleList() : nullptr;
    return list && std::any_of(list->begin(), list->end(), [](const engine::Ref<Bubble>& b) { return static_cast<bool>(b); });
}

// A bonus shot that has landed in a slot, or is gone otherwise, no longer holds up the win.
bool anyShootUpLeft(GameplayController::BubbleList& list) {
    std::erase_if(list, [](const engine::Ref<Bubble>& b) { return !b; });
    return !list.empty();
}

// Plume markers are pooled objects; out of view is where the win leaves them.
void hidePlumes() {
    BubblePrefabManager* prefabs = BubblePrefabManager::_instance.get();
    if (!prefabs) return;
    for (auto it = prefabs->PlumeAniList.rbegin(); it != prefabs->PlumeAniList.rend(); ++it) {
        if (*it) (*it)->gameObject()->setPosition({10, 10, 10});
    }
}

}  // namespace

// True while a shot is waiting, loaded or still in flight.
bool GameplayController::ChanceToWin() const {
    return static_cast<bool>(_waitingBubble) || static_cast<bool>(_loadedBubble) || !_flyingBubble.empty();
}

bool GameplayController::TimeIsUp() const {
    // False in the other modes, and also when there is no game manager to ask.
    const GameManager* gm = state();
    return GlobalData::gameMode == Mode::TIMER && gm && gm->timeCountdown <= 0;
}

bool GameplayController::FiringClosed() const { return TimeIsUp() || (_board && _board->GoalReached()); }

// Closes play at once and leaves the slow part to ProcessWinClassic. The flying bubbles are hidden
// but stay in _flyingBubble, because that routine later counts them as unused shots.
void GameplayController::Win() {
    _canPower = false;
    GameEnded = true;
    needUpdateHUD = true;
    showed = true;

    for (const engine::Ref<Bubble>& b : _flyingBubble) {
        if (b) b->gameObject()->setActive(false);
    }
    if (_shootArrow) _shootArrow->SetHighlightVisible(false);
    hideWarning();
    if (BoosterPanel* bar = BoosterPanel::current.get()) {
        if (bar->btn_Pause) bar->btn_Pause->interactable = false;
        if (bar->btn_Row) bar->btn_Row->interactable = false;
    }

    GlobalData::RateCount += 1;
    startRoutine(ProcessWinClassic());
}

// Runs the whole win in order: clear the board, fire the unused shots, show the rating prompt or
// an ad, save the records, then show stars and coins. The game manager and the scene popups are
// fetched again after waits, since either may have gone in the meantime.
Routine GameplayController::ProcessWinClassic() {
    // Remembered before the wait, because the board may change during it; the same answer later
    // decides on the 2.5 s pause.
    const bool hadBubbles = boardHasBubbles(_board.get());
    co_await WaitSeconds{hadBubbles ? 2.2f : 2.0f};

    // Whatever is still in flight counts as an unused shot.
    hidePlumes();
    GameManager* gm = state();
    if (!gm) co_return;
    for (const engine::Ref<Bubble>& b : _flyingBubble) {
        if (!b) continue;
        b->gameObject()->setActive(false);
        gm->RemainBubbleShoot += 1;
    }
    _flyingBubble.clear();
    if (boardHasBubbles(_board.get())) _board->DropAllBubble();
    if (hadBubbles) co_await WaitSeconds{2.5f};

    gm = state();
    if (!gm) co_return;
    // This replaces the count instead of adding to it, so in timer mode the bonus is 10 shots
    // however many bubbles were in flight.
    if (GlobalData::gameMode == Mode::TIMER) gm->RemainBubbleShoot = kTimerBonusShots;

    // Bonus shots: every shot left flies up into the score slots.
    while (gm->RemainBubbleShoot > 0 || _loadedBubble) {
        // Shots left with nothing in the launcher would never leave it: make the next one.
        if (!_loadedBubble && !_waitingBubble) {
            CreateBubbleShoot(0);
            // If no bubble could be made, the loop must end here: with shots left and nothing to
            // fire, its condition would stay true for good.
            if (!_waitingBubble) break;
        }
        const float dir = world().random().range(40.0f, 130.0f);
        if (_shootArrow) _shootArrow->gameObject()->setRotationZ(dir);
        // A speed of 0 is taken as 1 to avoid dividing by zero. Higher speeds weaken the push: at
        // 2 the force is 1750 instead of 3500.
        const float speed = _flyingSpeed != 0 ? static_cast<float>(_flyingSpeed) : 1.0f;
        // Turns the guide's angle, measured from the x axis, into one measured from straight up.
        // At 90, r is 0 and the shot goes straight up; at 40 it leans right and at 130 left.
        const float r = (90 - dir) * engine::kPi / 180;
        const engine::Vec2 v{std::sin(r) / speed, std::cos(r) / speed};
        if (_loadedBubble) {
            // Listed before the launcher lets go of it, since the win later waits until this list
            // is empty.
            listShootUp.push_back(_loadedBubble);
            _loadedBubble->ShootUp(v * kShootUpForce);
            _loadedBubble = nullptr;
        }
        if (_waitingBubble) {
            // A round that began with just a waiting bubble fires nothing; it loads that bubble
            // here, and the next round shoots it.
            _waitingBubble->gameObject()->localScale = {0.55f, 0.55f, 1};
            LoadBubbleShoot();
        }
        if (_waitingBubble) _waitingBubble->SetBubbleColor(world().random().range(1, 7), false);
        AudioController::PlaySFX("SwapBall");
        co_await WaitSeconds{0.25f};
        gm = state();
        if (!gm) co_return;
    }
    setActive(txtBubble, false);

    while (anyShootUpLeft(listShootUp)) co_await WaitSeconds{0.1f};
    co_await WaitSeconds{0.5f};

    ScenePopups* scene = sceneController();
    // Win has already raised RateCount, so the first prompt falls on win number LEVEL_RATE. If the
    // player is offline on that win, the count is not reset and the next chance comes at the next
    // multiple: with a rate of 5, at 10.
    if (IsInternetConnection() && engine::Prefs::getInt(SavedKeys::Rate, 0) == 0 &&
        GlobalData::RateCount % GlobalData::LEVEL_RATE == 0) {
        if (scene) scene->ShowRate();
        GlobalData::RateCount = 0;
        co_await WaitSeconds{0.1f};
        // Holds the win popup back while the rating popup is open. The scene is looked up on each
        // round, so the wait also ends if the scene goes away.
        for (scene = sceneController(); scene && scene->RatePopup && scene->RatePopup->activeSelf(); scene = sceneController())
            co_await WaitSeconds{0.1f};
        co_await WaitSeconds{0.5f};
    } else {
        AdManager::ShowInterstitial();
        co_await WaitSeconds{0.5f};
    }

    // Records and the win popup.
    gm = state();
    if (!gm) co_return;
    // Kept in a local because currentLevel moves on to the next level below, while the records and
    // the caption still need the level just won.
    const int level = GlobalData::currentLevel;
    const int stars = RecordWin(level, gm->CurrentScore, {gm->ScoreTarget, gm->GetTwoStar});
    const int hiscore = engine::Prefs::getInt(SavedKeys::HighScore(level), 0);
    CreateButton::StartPointIndex = level;
    GlobalData::currentLevel = level + 1;

    AudioController::PlaySFX("Win");
    scene = sceneController();
    if (scene) ScenePopups::OpenPopup(scene->WinPopup);
    setText(txt_levelPopWin, LevelCaption(level));
    // The balance before the reward. It also serves as the running number of the coin label
    // further down.
    int moneyStart = StoreManager::Balance();
    if (scene) {
        setText(scene->txt_WScore, txtCurScore ? txtCurScore->text() : std::string());
        setText(scene->txt_WHiScore, GroupedNumber(hiscore));
        setText(scene->txt_Money, std::to_string(moneyStart));
    }
    co_await WaitSeconds{0.76f};

    // The stars one by one; the reward is paid with the last of them, the label catches up after.
    const char* starSounds[] = {"StarGive1", "StarGive2", "StarGive3"};
    // Both arrays have three entries, so stars must not exceed 3.
    for (int i = 0; i < stars; ++i) {
        scene = sceneController();
        if (scene) {
            const engine::ObjectRef* star[] = {&scene->ima_Star1, &scene->ima_Star2, &scene->ima_Star3};
            setActive(*star[i], true);
        }
        AudioController::PlaySFX(starSounds[i]);
        if (i == stars - 1) {
            money = RewardFor(stars);
            // Pays the whole reward at once, so leaving during the count-up loses no coins. With a
            // balance of 100 and a reward of 30, 130 is saved here while the label still says 100.
            StoreManager::SetBalance(moneyStart + money);
        }
        co_await WaitSeconds{0.3f};
    }

    scene = sceneController();
    if (scene && scene->WinPopup) {
        engine::GameObject* panel = scene->WinPopup->child(0);
        if (engine::GameObject* first = panel ? panel->child(0) : nullptr) first->setActive(true);
    }
    // Only the label moves here, one coin every 0.05 s: a reward of 30 takes about 1.5 s and ends
    // on the balance already saved.
    for (int shown = 0; shown < money;) {
        shown += 1;
        moneyStart += 1;
        scene = sceneController();
        if (scene) setText(scene->txt_Money, std::to_string(moneyStart));
        AudioController::PlaySFX("CoinSound");
        co_await WaitSeconds{0.05f};
    }
}

// Lost for good: the game has ended, as with a win or the offer, so that no shot is fired under
// the lose popup and the back key takes that popup's route.
void GameplayController::Lose() {
    GameEnded = true;
    AdManager::ShowInterstitial();
    if (ScenePopups* scene = sceneController()) scene->Lose();
}

// Ends play for now. Endless mode goes straight to its loss; the other modes get the offer, and
// BuyPlayOn takes back the flags set here.
void GameplayController::PlayOn() {
    GameEnded = true;
    showed = true;
    hideWarning();
    if (GlobalData::gameMode == Mode::ENDLESS_MODE) {
        startRoutine(ProcessEndlessLose());
    } else {
        startRoutine(ProcessPlayOn());
    }
}

Routine GameplayController::ProcessPlayOn() {
    AdManager::ShowInterstitial();
    co_await WaitSeconds{0.1f};
    setActive(txtBubble, false);
    BoosterPanel::SetPauseButton(false);
    AudioController::PlaySFX("Lose");
    ScenePopups* scene = sceneController();
    if (!scene) co_return;
    ScenePopups::OpenPopup(scene->PlayOnPopup);
    // Only timer mode swaps the picture; the other modes keep the one the scene has.
    if (GlobalData::gameMode == Mode::TIMER && scene->Outof) scene->Outof->sprite = scene->img_OutOfTime;
    setText(scene->txt_MoneyPlayOn, std::to_string(StoreManager::Balance()));
}

Routine GameplayController::ProcessEndlessLose() {
    AdManager::ShowInterstitial();
    co_await WaitSeconds{0.1f};
    // The shop may still be open when the game is lost, so its panel is put away before the lose
    // popup opens.
    if (CoinShop* shop = CoinShop::current.get()) setActive(shop->ShopPanel, false);
    ScenePopups* scene = sceneController();
    if (scene) ScenePopups::OpenPopup(scene->LosePopup);
    setActive(txt_levelPopLose, false);

    const std::string key(GameModeName(Mode::ENDLESS_MODE));
    const int score = state() ? state()->CurrentScore : 0;
    // Only a higher score replaces the best: with 500 saved, 480 changes nothing and 520 is
    // stored. It is saved before the labels are filled, so a new record appears in both of them,
    // and it is saved even without a scene to show it.
    if (score > engine::Prefs::getInt(key, 0)) engine::Prefs::setInt(key, score);
    if (scene) {
        setText(scene->txt_LoseScore, std::to_string(score));
        setText(scene->txt_LoseBScore, std::to_string(engine::Prefs::getInt(key, 0)));
    }
}

// Reached through Power with the play-on number. A balance equal to the price is enough. With
// less, nothing is charged, the game stays ended, and indexItem 4 records that the coin popup was
// opened from the offer.
void GameplayController::BuyPlayOn() {
    const int balance = StoreManager::Balance();
    if (balance < GameManager::MONEY_PLAYON) {
        GameEnded = true;
        if (BoosterPanel* bar = BoosterPanel::current.get()) bar->indexItem = 4;
        if (ScenePopups* scene = sceneController()) scene->startRoutine(scene->ShowIAPPlayOn());
        return;
    }
    NumberOfPower();
    StoreManager::SetBalance(balance - GameManager::MONEY_PLAYON);

    GameManager* gm = state();
    if (GlobalData::gameMode == Mode::ENDLESS_MODE) {
        startRoutine(playOnStory());
    } else {
        if (gm && GlobalData::gameMode == Mode::TIMER) {
            // The grants are set, not added: play resumes with exactly 20 seconds in timer mode or
            // 10 shots in the others.
            gm->timeCountdown = kPlayOnSeconds;
        } else if (gm) {
            gm->RemainBubbleShoot = kPlayOnShots;
        }
        setActive(txtBubble, true);
        GameEnded = false;
    }

    if (ScenePopups* scene = sceneController()) setActive(scene->PlayOnPopup, false);
    BoosterPanel::SetPauseButton(true);
    showed = false;
    // Out of time, the launcher may still be full; a second waiting bubble would be left behind.
    if (!_waitingBubble) CreateBubbleShoot(0);
    shootDelay = 0;
}

// Gives an endless game room to continue by lifting the board 3 units. GameEnded stays true until
// the lift is over. The 4 s wait matches the duration passed to moveTo, so the two numbers have to
// change together.
Routine GameplayController::playOnStory() {
    if (_board) {
        engine::GameObject* board = _board->gameObject();
        const Vec3 dest = board->position() + Vec3{0, 3, 0};
        if (MovingQueue* queue = board->getComponent<MovingQueue>()) {
            queue->moveTo(dest, 4, Vec3::zero());
        } else {
            // Without a MovingQueue the board jumps to the same place, and the wait still applies.
            board->setPosition(dest);
        }
    }
    co_await WaitSeconds{4};
    GameEnded = false;
}

}  // namespace game
