#pragma once
// The tutorial hints of the game scene: the swap, shoot and shots-left hints, the two rule
// panels, the booster hint, the booster-button arrows and the hammer hint. A hint is a panel of
// the scene over a darkening overlay (`Trans`); while it is up, exactly the touch areas and bar
// buttons the hint does not ask for are switched off, and `isHelping` tells the rest of play.
//
// Each operation is public and is bound by the scene to the event that opens or closes its
// hint (game/ui/tutorial.hpp); the follow-up steps run as routines of this component, W (the
// popups' 0.5 s) after the call. Closing clips are "HelpOut".

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Button;
}

namespace game {

class Help : public engine::ComponentOf<Help> {
public:
    static inline engine::Ref<Help> HelpGame;

    // `power` of ShowHelpPower and HideHelpPower: the bar button the arrow points at.
    enum PowerHint { kRainbow = 0, kColumn = 1, kHammer = 2, kFire = 3 };

    engine::ObjectRef Trans;      // the darkening overlay behind a hint
    bool isHelping = false;       // a hint is up: the back key is ignored, the endless field holds
    bool isHelpSwapping = false;  // the swap hint is up: touches do not start aiming (set by the scene)
    engine::ObjectRef HelpSwap;     // child 0 its content, child 1 the part that plays "HelpOut"
    engine::ObjectRef HelpWarning;  // likewise
    engine::ObjectRef HelpShoot;    // likewise
    engine::ObjectRef HelpRule;     // child 0 plays "HelpOut"
    engine::ObjectRef HelpRule2;    // the dragon pieces; child 0 plays "HelpOut"
    engine::ObjectRef HelpSkill;    // child 0 its content, child 1 the part that plays "HelpOut"
    bool isHelpedSkill = false;
    engine::ObjectRef HelpHand;    // shown when a booster-button hint closes
    engine::ObjectRef ArrowItem;   // points at a booster button
    engine::ObjectRef HelpPencil;  // shown while the hammer is held (play shows and hides it)

    // Scene settings. The bar buttons the hints block (the booster bar's own, wired by the scene)
    // and where the arrow stands, in its parent's space, for each PowerHint.
    engine::Ref<engine::Button> btn_Pause, btn_Fire, btn_Rainbow, btn_Column, btn_Row;
    engine::Vec3 ArrowPositions[4] = {{-1.05f, -3.26f, 0}, {-0.06f, -3.26f, 0}, {2.5f, -3.26f, 0}, {3.44f, -3.26f, 0}};
    // World depths that bring the shots counter and the dragon pieces in front of the overlay.
    float txtBubbleFrontZ = -6.5f;
    float dragonFrontZ = -8.0f;

    void awake() override { HelpGame = this; }
    void onDestroy() override {
        if (HelpGame.get() == this) HelpGame = nullptr;
    }

    static bool Helping() { return HelpGame && HelpGame->isHelping; }
    static bool HelpSwapping() { return HelpGame && HelpGame->isHelpSwapping; }

    void ShowHelpSwap();
    void HideHelpSwap();
    void ShowHelpShoot();
    void HideHelpShoot();
    engine::Routine ShowRule();
    void HideRule();
    engine::Routine ShowRule2();
    void HideRule2();
    void ShowWarning();
    void HideWarning();
    void ShowHelpSkill();
    void HideHelpSkill();
    engine::Routine ShowHelpPower(int power);
    void HideHelpPower(int power);

    // The end of a booster lesson (the player has used what the arrow showed): the hand and the
    // arrow go and every control comes back.
    void EndHelpPower();
    // The game ended under a hint: every hint part goes, the controls stay as the ending left them.
    void HideAll();

private:
    engine::Routine AfterShowSwap();
    engine::Routine AfterHideSwap();
    engine::Routine AfterShowWarning();
    engine::Routine AfterHideWarning();
    engine::Routine AfterShowShoot();
    engine::Routine AfterHideShoot();
    engine::Routine AfterHideRule();
    engine::Routine AfterHideRule2();
    engine::Routine AfterShowSkill();
    engine::Routine AfterHideSkill();
    engine::Routine ShowFireArrow();
    engine::Routine GuardInput();
    engine::Routine WaitShotSettled();

    void SetAreas(bool aim, bool swap);
    void SetPencil(bool enabled);
    void SetCanPower(bool can);
    void ShowArrowAt(int power);
    void FrontDragonPieces(bool front);
    void ShowTxtBubbleInFront(bool front);

    // Depths put back when the pieces and the counter leave the front.
    float txtBubbleZ_ = 0;
    bool txtBubbleFront_ = false;
    struct Raised {
        engine::ObjectRef object;
        float z;
    };
    std::vector<Raised> raised_;
};

}  // namespace game
