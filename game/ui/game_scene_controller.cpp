/*
 * Runs the popups and scene changes around a level, while GameplayController runs the play itself.
 * Opening the scene registers this object as the current controller and starts the game a frame
 * later; from then on button handlers drive it. A popup that closes with an animation takes two
 * steps: the handler starts the exit clip, and a routine waits GameManager::timeShowOffPopup
 * before hiding the popup and going on, for example to Lose. The game mode decides where the
 * player goes on leaving, which level a replay loads and which best score is kept.
 */
#include "game/ui/game_scene_controller.hpp"

#include <string>

#include "engine/anim/clip_player.hpp"
#include "engine/core/object_switches.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/levels/create_button.hpp"
#include "game/levels/shop_links.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/number_text.hpp"
#include "game/state/saved_keys.hpp"

namespace game {

using engine::Routine;

namespace {

// The reference set on the scene wins and the global instance is the fallback. Both may be empty,
// so callers have to test the result.
GameplayController* controllerOf(const GameSceneController& scene) {
    if (scene.gamePlayController) return scene.gamePlayController.get();
    return GameplayController::Instance.get();
}

bool endless() { return GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE; }

void setShopPanelActive(bool active) {
    if (CartController* shop = CartController::cartController.get()) setActive(shop->ShopPanel, active);
}

void playClip(engine::GameObject* o, const char* clip) {
    if (!o) return;
    if (auto* clips = o->getComponent<engine::ClipPlayer>()) clips->play(clip);
}

void setShotsLabelActive(GameplayController* gc, bool active) {
    if (gc) setActive(gc->txtBubble, active);
}

void setLevelCaption(GameplayController* gc) {
    if (gc && gc->txt_levelPopLose) gc->txt_levelPopLose->text = LevelCaption(GlobalData::currentLevel);
}

int currentScore() { return GameManager::currentInstance ? GameManager::currentInstance->CurrentScore : 0; }

// The best score is kept per mode, under the mode's name; returns the stored best.
int raiseBestScore(const std::string& key, int score) {
    // Writes only when the score beats the stored one. With 900 stored, a score of 1200 is saved
    // and returned, while 700 leaves 900 in place and returns 900.
    if (engine::Prefs::getInt(key, 0) < score) engine::Prefs::setInt(key, score);
    return engine::Prefs::getInt(key, 0);
}

engine::Toggle* toggleOn(const engine::ObjectRef& o) { return o ? o->getComponent<engine::Toggle>() : nullptr; }

}  // namespace

void GameSceneController::PlayPopupOut(const engine::ObjectRef& popup) {
    if (popup) playClip(popup->child(0), "PopupOut");
}

void GameSceneController::start() {
    setShopPanelActive(false);
    // With fewer than three names in the list the background keeps the sprite it already has.
    if (bg && bgArr.size() >= 3) bg->sprite = bgArr[static_cast<std::size_t>(world().random().range(0, 3))];
    instance = this;
    current = this;
    startRoutine(StartGame());
    ShopLinks::plusButton = plusbutton;
}

void GameSceneController::onDestroy() {
    // Clears a global only while it still points here, so a controller that has registered itself
    // in the meantime is not lost.
    if (instance.get() == this) instance = nullptr;
    if (current.get() == this) current = nullptr;
}

Routine GameSceneController::StartGame() {
    // The controller is looked up after the wait, so one that registers itself during the first
    // frame is still found.
    co_await engine::NextFrame{};
    if (GameplayController* gc = controllerOf(*this)) gc->StartGame();
}

void GameSceneController::Restart() {
    AudioController::PlaySFX("Click");
    if (endless()) GlobalData::currentLevel = 1;
    world().scenes().loadScene("GameScene");
}

void GameSceneController::RestartWin() {
    AudioController::PlaySFX("Click");
    // The win has already moved the level on; replay the one just won.
    if (endless()) {
        GlobalData::currentLevel = 1;
    } else {
        // A win on level 7 leaves 8 stored, and 8 - 1 loads level 7 again.
        GlobalData::currentLevel -= 1;
    }
    world().scenes().loadScene("GameScene");
}

void GameSceneController::Pause() {
    AudioController::PlaySFX("Click");
    GameplayController* gc = controllerOf(*this);
    // Set before the popup opens; KeyAim also reads this flag, to stop aiming and to tell that a
    // second press of its pause key means resume.
    if (gc) gc->GamePaused = true;
    setShotsLabelActive(gc, false);
    OpenPopup(PausePopup);
    SetToggleMusicSound();
    AdManager::ShowInterstitial();
}

void GameSceneController::Resume() {
    AudioController::PlaySFX("Click");
    GameplayController* gc = controllerOf(*this);
    if (gc) gc->GamePaused = false;
    // Pause hides the shots label in both modes, but only classic play gets it back.
    if (!endless()) setShotsLabelActive(gc, true);
    setActive(PausePopup, false);
}

void GameSceneController::Home() {
    AudioController::PlaySFX("Click");
    // Endless play is entered straight from the home screen and returns there; classic play
    // returns to the level map.
    if (endless()) {
        world().scenes().loadScene("HomeScene");
        return;
    }
    world().scenes().loadScene("SelectLevel");
    CreateButton::StartPointIndex = -1;
}

void GameSceneController::Home1() {
    AudioController::PlaySFX("Click");
    world().scenes().loadScene("HomeScene");
}

void GameSceneController::HomeBonus() {
    AudioController::PlaySFX("Click");
    world().scenes().loadScene("SelectLevel");
    CreateButton::StartPointIndex = GlobalData::currentLevel;
}

void GameSceneController::NextLevel() {
    AudioController::PlaySFX("Click");
    world().scenes().loadScene("SelectLevel");
}

void GameSceneController::ClosePlayOn() {
    AudioController::PlaySFX("Click");
    // Only starts the exit clip. The routine below hides the popup once the clip has had its time,
    // and then shows the lose popup.
    PlayPopupOut(PlayOnPopup);
    startRoutine(WaitClosePlayOn(false));
}

void GameSceneController::NotNow() {
    AudioController::PlaySFX("Click");
    PlayPopupOut(RatePopup);
    startRoutine(WaitNotnow());
}

void GameSceneController::Rate() { AudioController::PlaySFX("Click"); }

void GameSceneController::ToggleMusic() {
    if (engine::Toggle* t = toggleOn(MusicToggle)) AudioController::ToggleBGMMute(t->isOn());
    AudioController::PlaySFX("Click");
}

void GameSceneController::ToggleSound() {
    if (engine::Toggle* t = toggleOn(SoundToggle)) AudioController::ToggleSFXMute(t->isOn());
    AudioController::PlaySFX("Click");
}

void GameSceneController::ShowRate() {}

void GameSceneController::ShowRatePopup() {}

void GameSceneController::SetToggleMusicSound() {
    const int music = engine::Prefs::getInt(SavedKeys::Music, 1);
    const int sound = engine::Prefs::getInt(SavedKeys::Sound, 1);
    // Set without the switches' handlers: the music setting is applied once, below, and the
    // sound setting already matches what is stored.
    if (engine::Toggle* t = toggleOn(MusicToggle)) t->setIsOn(music != 0, false);
    // Reads the switch that was just set, so it has to come after it. It also plays the click, and
    // without a switch the click is all it does.
    ToggleMusic();
    if (engine::Toggle* t = toggleOn(SoundToggle)) t->setIsOn(sound != 0, false);
}

void GameSceneController::Lose() {
    OpenPopup(LosePopup);
    setLevelCaption(controllerOf(*this));
    const int score = currentScore();
    // The best score is raised before the labels are filled, so a new record shows as both the
    // score and the best.
    const int best = raiseBestScore(std::string(GameModeName(GlobalData::gameMode)), score);
    if (txt_LoseScore) txt_LoseScore->text = std::to_string(score);
    if (txt_LoseBScore) txt_LoseBScore->text = std::to_string(best);
}

Routine GameSceneController::ShowIAPPlayOn() {
    PlayPopupOut(PlayOnPopup);
    // The offer stays active until its exit clip has had its time; hiding it at once would cut the
    // clip off.
    co_await engine::WaitSeconds{GameManager::timeShowOffPopup};
    setActive(PlayOnPopup, false);
    if (CartController* shop = CartController::cartController.get()) {
        setActive(shop->ShopPanel, true);
        // The coin popup plays its own entrance, as the shop opens it.
        setActive(shop->IAPPop, true);
        playClip(shop->IAPPop.get(), "PopupIn");
    }
    CartController::ShowInAppPopup();
}

Routine GameSceneController::WaitClosePlayOn(bool check) {
    // Passing false means the exit clip has just been started and needs its time; true hides the
    // offer without that wait.
    if (!check) co_await engine::WaitSeconds{GameManager::timeShowOffPopup};
    setActive(PlayOnPopup, false);
    GlobalData::LoseCount += 1;
    co_await engine::WaitSeconds{0.1f};
    setShopPanelActive(false);
    // Runs last, after the play-on offer and the shop panel are hidden, so neither is left showing
    // with the lose popup.
    Lose();
}

Routine GameSceneController::WaitNotnow() {
    co_await engine::WaitSeconds{GameManager::timeShowOffPopup};
    // In endless play the lose popup follows the rate popup and the best score is stored here. In
    // classic play the rate popup just closes.
    if (endless()) {
        setShopPanelActive(false);
        OpenPopup(LosePopup);
        setLevelCaption(controllerOf(*this));
        raiseBestScore(std::string(GameModeName(GlobalData::GameMode::ENDLESS_MODE)), currentScore());
    }
    setActive(RatePopup, false);
}

}  // namespace game
