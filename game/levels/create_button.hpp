#pragma once
// The level map's runner: it fills the 100 level buttons from the level tables and saved
// progress, stands the marker on the player's place, opens the level popup, and starts the
// chosen level behind the loading popup. After a won level it walks the marker on to the next
// level and opens that level's popup by itself.
//
// StartPointIndex is what the game scene leaves for the map: -1 (or 100) places the marker on
// the last level played; any other n walks it from level n to level n + 1 and opens that
// level's popup.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class SpriteRenderer;
class TextLabel;
struct AsyncOperation;
}  // namespace engine

namespace game {

class Map;

class CreateButton : public engine::ComponentOf<CreateButton> {
public:
    static inline engine::Ref<CreateButton> createButton;
    static inline int StartPointIndex = -1;

    std::vector<engine::Ref<Map>> listMap;
    std::vector<std::string> ButtonSprite;  // [0] open, [1] open with stars, [4] locked
    engine::ObjectRef StartPoint;
    engine::Ref<engine::TextLabel> txt_MoneyLevel;
    engine::ObjectRef ColPop;
    engine::ObjectRef PopupLevel;
    std::vector<std::string> StarOnPopup;  // lit stars: first, second, third
    engine::Ref<engine::SpriteRenderer> star1, star2, star3;
    engine::Ref<engine::SpriteRenderer> Target;
    std::vector<std::string> img_TextChallenge;  // missions 1, 2, 4, 5
    engine::ObjectRef LoadingPop;
    // The popup's title, the words under the mission picture (in the order of the pictures)
    // and the pictures its unlit stars go back to.
    engine::Ref<engine::TextLabel> txt_LevelPopup;
    engine::Ref<engine::TextLabel> txt_Mission;
    std::vector<std::string> MissionText;
    std::vector<std::string> StarOffPopup;

    int lastLevel = 0;
    std::shared_ptr<engine::AsyncOperation> async;

    void awake() override;
    void onDestroy() override;

    engine::Routine GetData();
    engine::Routine StartMovePoint();
    engine::Routine WaitPopupOut();
    engine::Routine WaitClosePopup();

    void NextLevelPopupShow();
    void PlayGame();
    void ClosePopupLevel();
    void Home();

    // Fills the popup with the level of `button` (stars, mission) and opens it.
    void ShowPopupFor(const Map& button);
    // Stands the marker on the button at `index`, beside it (as placed) or on it (as walked to).
    void PlaceMarkerOn(int index, bool beside);
    void ShowColPop(bool shown);
    bool popupShown() const;
    // Lit stars the popup shows.
    int litStars() const;
    // A level the level file holds; the map's other buttons stay locked.
    static bool Playable(int level);

private:
    Map* button(int index) const;
    void setScrollShown(bool shown);
    static constexpr float kMarkerZ = -1.18f;
};

}  // namespace game
