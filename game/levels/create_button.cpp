/*
 * Runs the level map as a chain of coroutines. Waking publishes the singleton and starts GetData,
 * which fills the buttons and either parks the marker or hands over to StartMovePoint, whose walk
 * ends with the next level's popup. From the popup, PlayGame closes it and starts WaitClosePopup,
 * which saves the place and loads the game scene. ColPop and the scroll view are shared by these
 * routines: the walk switches them one way and WaitPopupOut switches them back.
 */
#include "game/levels/create_button.hpp"

#include <algorithm>

#include "engine/anim/clip_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/map.hpp"
#include "game/levels/map_data.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/levels/shop_links.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/store_manager.hpp"
#include "game/state/texts.hpp"

namespace game {

using engine::Routine;

namespace {

constexpr int kButtons = 100;
constexpr float kWalkSeconds = 1.4f;
// A tenth of a second longer than the walk, so the popup opens after the marker has arrived;
// change the two together.
constexpr float kPopupAfterWalk = 1.5f;
// A held-back load reads 0.9 once the scene is ready.
constexpr float kLoadReady = 0.89f;

template <class T>
T valueOr(const std::map<int, T>& table, int key, T fallback) {
    const auto it = table.find(key);
    return it == table.end() ? fallback : it->second;
}

void playClip(engine::GameObject* o, const char* clip) {
    if (!o) return;
    if (auto* p = o->getComponent<engine::ClipPlayer>()) p->play(clip);
}

// Missions 1, 2, 4 and 5 in the order of the mission pictures.
int missionPicture(int mission) {
    switch (mission) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        case 5: return 3;
        // -1 makes ShowPopupFor skip the game mode, the picture and the words.
        default: return -1;
    }
}

}  // namespace

bool CreateButton::Playable(int level) { return MapData::levelData.contains(level); }

void CreateButton::awake() {
    if (engine::TextLabel* t = txt_MoneyLevel.get()) t->text = std::to_string(StoreManager::Balance());
    // Set before GetData starts, because Map::Unlock and Map::Lock fetch their pictures through
    // this pointer and would change no picture without it.
    createButton = this;
    ShopLinks::mapColPop = ColPop;
    ShopLinks::mapMoneyLevel = txt_MoneyLevel;
    startRoutine(GetData());
}

void CreateButton::onDestroy() {
    // Another instance may already have taken the pointer over, so an instance clears it only
    // while it is still its own.
    if (createButton.get() == this) createButton = nullptr;
}

// The index is zero-based, so level n is button(n - 1). Null stands for an index out of range, -1
// included, and for an empty slot; callers must test for it.
Map* CreateButton::button(int index) const {
    if (index < 0 || index >= static_cast<int>(listMap.size())) return nullptr;
    return listMap[static_cast<std::size_t>(index)].get();
}

Routine CreateButton::GetData() {
    for (int i = 0; i < kButtons; ++i) {
        Map* b = button(i);
        if (!b) continue;
        const int n = i + 1;
        b->target = valueOr(MapData::targetData, n, 0);
        b->mission = valueOr(MapData::missionData, n, 0);
        b->level = n;
        b->SetText();
        // Has to be read before Unlock below, which picks the button's face and stars from it.
        b->star = engine::Prefs::getInt(SavedKeys::Star(n), 0);
        // Level 1 is always open; a level the file does not hold is never.
        const bool open = (engine::Prefs::getInt(SavedKeys::Level(n), 0) != 0 || n == 1) && Playable(n);
        if (open) {
            b->Unlock();
        } else {
            b->Lock();
        }
    }
    ShowColPop(false);
    while (LoadingPop && LoadingPop->activeSelf() && StartPointIndex != -1) co_await engine::WaitSeconds{0.1f};
    // The walk needs a next level to walk to; without one the marker stays on the won level.
    const bool walk = StartPointIndex != -1 && StartPointIndex != kButtons && button(StartPointIndex) &&
                      !button(StartPointIndex)->locked();
    if (walk) {
        // Both stay like this through the walk and the popup, until WaitPopupOut puts them back.
        ShowColPop(true);
        setScrollShown(false);
        lastLevel = StartPointIndex;
        // StartPointIndex is the won level's number and so also the next button's index: with 7
        // the marker starts at button 6, level 7, and walks to button 7, level 8.
        PlaceMarkerOn(StartPointIndex - 1, true);
        startRoutine(StartMovePoint());
    } else {
        // A won level whose successor is locked also ends here: 7 gives index 6, the level just
        // won. For -1, 0 and 100 the saved index is used.
        const int saved = StartPointIndex > 0 && StartPointIndex < kButtons
                              ? StartPointIndex - 1
                              : engine::Prefs::getInt(SavedKeys::LastLevel, 0);
        // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs its
        // bounds in order.
        lastLevel = std::clamp(saved, 0, std::max(0, static_cast<int>(listMap.size()) - 1));
        PlaceMarkerOn(lastLevel, true);
    }
    if (engine::TextLabel* t = txt_MoneyLevel.get()) t->text = std::to_string(StoreManager::Balance());
}

Routine CreateButton::StartMovePoint() {
    co_await engine::EndOfFrame{};
    if (Map* b = button(StartPointIndex); b && StartPoint) {
        if (auto* motion = StartPoint->getComponent<MovingQueue>()) {
            const engine::Vec3 at = b->gameObject()->position();
            // The walk ends on the button itself, without the offset PlaceMarkerOn adds beside it,
            // and at the marker's own depth instead of the button's.
            motion->moveTo({at.x, at.y, kMarkerZ}, kWalkSeconds, {0, 0, 0});
        }
    }
    // Outside the test above, so the popup still opens when the marker or its mover is absent.
    co_await engine::WaitSeconds{kPopupAfterWalk};
    NextLevelPopupShow();
}

void CreateButton::PlaceMarkerOn(int index, bool beside) {
    const Map* b = button(index);
    if (!b || !StartPoint) return;
    const engine::Vec3 offset = beside ? engine::Vec3{0.09f, 0.33f, 0} : engine::Vec3{};
    const engine::GameObject* o = b->gameObject();
    if (StartPoint->parent() && StartPoint->parent() == o->parent()) {
        // Beside the button in the map's own units, so that it stays there however the map
        // is fitted to the screen afterwards.
        const engine::Vec3 at = o->localPosition;
        StartPoint->localPosition = {at.x + offset.x, at.y + offset.y, kMarkerZ};
        return;
    }
    // Under different parents local positions cannot be compared, so world positions are used and
    // the offset counts in world units.
    const engine::Vec3 at = o->position();
    StartPoint->setPosition({at.x + offset.x, at.y + offset.y, kMarkerZ});
}

void CreateButton::ShowColPop(bool shown) {
    if (ColPop) ColPop->setActive(shown);
}

void CreateButton::setScrollShown(bool shown) {
    const CameraMove* cam = CameraMove::camera.get();
    if (engine::ScrollView* scroll = cam ? cam->container.get() : nullptr) scroll->gameObject()->setActive(shown);
}

bool CreateButton::popupShown() const { return PopupLevel && PopupLevel->activeSelf(); }

// Goes by the picture each star holds now, so it reports what ShowPopupFor last set, whether or
// not the popup is open.
int CreateButton::litStars() const {
    int lit = 0;
    for (const auto* s : {star1.get(), star2.get(), star3.get()}) {
        if (s && std::find(StarOnPopup.begin(), StarOnPopup.end(), s->sprite) != StarOnPopup.end()) ++lit;
    }
    return lit;
}

void CreateButton::ShowPopupFor(const Map& b) {
    engine::SpriteRenderer* stars[3] = {star1.get(), star2.get(), star3.get()};
    for (std::size_t k = 0; k < 3; ++k) {
        if (!stars[k]) continue;
        // Every star is set, lit or not: a popup of a 3-star level must not leave its stars
        // lit in the next one.
        const auto& pictures = static_cast<int>(k) < b.star ? StarOnPopup : StarOffPopup;
        if (k < pictures.size()) stars[k]->sprite = pictures[k];
    }
    if (const int pic = missionPicture(b.mission); pic >= 0) {
        // The mission number is used directly as the mode's value, while the picture has its own
        // index: mission 4 sets mode 4 but shows picture 2.
        GlobalData::gameMode = static_cast<GlobalData::GameMode>(b.mission);
        if (engine::SpriteRenderer* t = Target.get(); t && pic < static_cast<int>(img_TextChallenge.size())) {
            t->sprite = img_TextChallenge[static_cast<std::size_t>(pic)];
            t->size = {0, 0};  // the picture's own size
        }
        if (engine::TextLabel* t = txt_Mission.get(); t && pic < static_cast<int>(MissionText.size())) {
            t->text = MissionText[static_cast<std::size_t>(pic)];
        }
    }
    if (engine::TextLabel* t = txt_LevelPopup.get()) t->text = texts::Get(Text::LevelNumber, b.level);
    if (!PopupLevel) return;
    PopupLevel->setActive(true);
    playClip(PopupLevel->child(0), "PopupIn");
}

void CreateButton::NextLevelPopupShow() {
    const Map* b = button(StartPointIndex);
    if (!b) return;
    // One-based, unlike the index: button 7 is level 8.
    GlobalData::currentLevel = StartPointIndex + 1;
    ShowPopupFor(*b);
}

void CreateButton::PlayGame() {
    AudioController::PlaySFX("Click");
    ShowColPop(true);
    ClosePopupLevel();
    startRoutine(WaitClosePopup());
}

void CreateButton::ClosePopupLevel() {
    AudioController::PlaySFX("Click");
    // Only the clip starts here; WaitPopupOut deactivates the popup later, which gives the clip
    // time to be seen.
    if (PopupLevel) playClip(PopupLevel->child(0), "PopupOut");
    startRoutine(WaitPopupOut());
}

void CreateButton::Home() {
    AudioController::PlaySFX("Click");
    world().scenes().loadScene("HomeScene");
}

Routine CreateButton::WaitPopupOut() {
    co_await engine::WaitSeconds{GameManager::timeShowOffPopup};
    if (PopupLevel) PopupLevel->setActive(false);
    ShowColPop(false);
    setScrollShown(true);
}

Routine CreateButton::WaitClosePopup() {
    // Saved zero-based, as GetData reads it back: level 8 is stored as 7.
    engine::Prefs::setInt(SavedKeys::LastLevel, GlobalData::currentLevel - 1);
    co_await engine::WaitSeconds{0.5f};
    if (LoadingPop) LoadingPop->setActive(true);
    async = world().scenes().loadSceneAsync("GameScene");
    // Keeps the loaded scene from taking over at once. Progress then stops short of 1, so the loop
    // must wait for kLoadReady; waiting for 1 would never end.
    async->allowSceneActivation = false;
    while (async->progress < kLoadReady) co_await engine::NextFrame{};
    co_await engine::WaitSeconds{0.2f};
    async->allowSceneActivation = true;
}

}  // namespace game
