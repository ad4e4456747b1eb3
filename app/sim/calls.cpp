/*
 * Carries out a scenario's calls and clicks on the running game. For a call, RunCall looks the
 * name up in a fixed table and hands the JSON arguments to the entry, which checks them through
 * Args, fetches the component from its static instance field and invokes the operation. For a
 * click, RunClick gathers the objects of that name and presses the one whose widget the UI system
 * reports at its centre. Bad input ends in a ScenarioError, while a click on a covered button
 * passes quietly.
 */
#include "app/sim/calls.hpp"

#include <functional>
#include <map>
#include <vector>

#include "app/sim/scenario.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/ads_loader.hpp"
#include "game/board/bubble_board_endless.hpp"
#include "game/ads/android_agent.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/create_button.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/store_manager.hpp"
#include "game/ui/debug.hpp"
#include "game/ui/game_scene_controller.hpp"
#include "game/ui/home_scene.hpp"

using namespace game;

namespace sim {
namespace {

using nlohmann::json;

// Arguments, read by position and checked against what the operation takes.
class Args {
public:
    // Anything but an array counts as no arguments, so a null passes expect(0) and fails
    // expect(1). The name is held by reference and must outlive this object; the JSON is copied.
    Args(const std::string& call, const json& args) : call_(call), args_(args.is_array() ? args : json::array()) {}

    // Has to come before the readers below: they index the constant array directly, and the JSON
    // library does not check such an index against the size.
    void expect(std::size_t n) const {
        if (args_.size() != n) {
            throw ScenarioError(call_ + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", not " +
                                std::to_string(args_.size()));
        }
    }
    // The JSON type decides, not the value: 2 is accepted, 2.0 is an error.
    int integer(std::size_t i) const {
        if (!args_[i].is_number_integer()) throw ScenarioError(where(i) + " must be an integer");
        return args_[i].get<int>();
    }
    // Whole numbers pass as well, so a scenario may write 3 for 3.0.
    float number(std::size_t i) const {
        if (!args_[i].is_number()) throw ScenarioError(where(i) + " must be a number");
        return args_[i].get<float>();
    }
    // No conversion from numbers: 0 and 1 are errors here.
    bool boolean(std::size_t i) const {
        if (!args_[i].is_boolean()) throw ScenarioError(where(i) + " must be true or false");
        return args_[i].get<bool>();
    }

private:
    // Messages count arguments from one, so index 0 of Help.HideHelpPower reads
    // "Help.HideHelpPower argument 1".
    std::string where(std::size_t i) const { return call_ + " argument " + std::to_string(i + 1); }
    const std::string& call_;
    json args_;
};

// Turns an empty instance field into a scenario error that names the class, so the operations can
// use the reference without a null check of their own.
template <class T>
T& instance(const engine::Ref<T>& field, const char* className) {
    T* t = field.get();
    if (!t) throw ScenarioError(std::string("the scene has no ") + className + " instance");
    return *t;
}

// These lookups run anew on each use. The table of operations lives as long as the program, while
// the instance fields can change with the scene, so an entry must call one of these and not keep
// the reference it returns.
GameplayController& gameplay() { return instance(GameplayController::Instance, "GameplayController"); }
GameSceneController& scene() { return instance(GameSceneController::instance, "GameSceneController"); }
SupportBubbleController& bar() { return instance(SupportBubbleController::supportButton, "SupportBubbleController"); }
CartController& shop() { return instance(CartController::cartController, "CartController"); }
StoreManager& store() { return instance(StoreManager::_instance, "StoreManager"); }
CreateButton& levelMap() { return instance(CreateButton::createButton, "CreateButton"); }
CameraMove& mapCamera() { return instance(CameraMove::camera, "CameraMove"); }
AndroidAgent& agent() { return instance(AndroidAgent::instance, "AndroidAgent"); }
HomeScene& home() { return instance(HomeScene::instance, "HomeScene"); }
debug& menu() { return instance(debug::instance, "debug"); }
Help& hints() { return instance(Help::HelpGame, "Help"); }
// The cast gives null both when the game has no board and when its board is of another kind, so
// either case ends in the same error. A missing GameplayController is reported first, by
// gameplay().
BubbleBoardEndless& endlessBoard() {
    GameplayController& gc = gameplay();
    auto* board = dynamic_cast<BubbleBoardEndless*>(gc._board.get());
    if (!board) throw ScenarioError("the game has no BubbleBoardEndless instance");
    return *board;
}

using Operation = std::function<void(const Args&)>;

// An operation without arguments.
template <class F>
Operation plain(F f) {
    // The count is checked before f runs, so a call with stray arguments fails without having
    // touched the game.
    return [f](const Args& a) {
        a.expect(0);
        f();
    };
}

// A timed routine started on the component, as the game starts it.
template <class T, class F>
Operation routine(T& (*of)(), F f) {
    // `of` is one of the lookup functions above and is called when the operation runs, not when
    // the table is built. The member function only makes the routine; startRoutine hands it to the
    // same component. Nothing here steps the world, so whatever the routine waits for comes with
    // later frames.
    return [of, f](const Args& a) {
        a.expect(0);
        T& t = of();
        t.startRoutine((t.*f)());
    };
}

// Built on the first call and shared from then on. Keys are matched exactly, including the game's
// own spellings such as "UpdateMonney", so renaming a key breaks the scenarios that use it. An
// entry with arguments states their count with expect and then reads them by position; an entry
// for a timed routine must also pass it to startRoutine, since calling the member alone starts
// nothing through the component.
const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> table = {
        {"GameplayController.StartGame", plain([] { gameplay().StartGame(); })},
        {"GameplayController.UpdateHUD", plain([] { gameplay().UpdateHUD(); })},
        {"GameplayController.InitBubbleShoot", plain([] { gameplay().InitBubbleShoot(); })},
        {"GameplayController.LoadBubbleShoot", plain([] { gameplay().LoadBubbleShoot(); })},
        {"GameplayController.UpdateBulletBubbles", plain([] { gameplay().UpdateBulletBubbles(); })},
        {"GameplayController.ExecuteBubbleList", plain([] { gameplay().ExecuteBubbleList(); })},
        {"GameplayController.NumberOfPower", plain([] { gameplay().NumberOfPower(); })},
        {"GameplayController.runFillAmount", plain([] { gameplay().runFillAmount(); })},
        {"GameplayController.Win", plain([] { gameplay().Win(); })},
        {"GameplayController.PlayOn", plain([] { gameplay().PlayOn(); })},
        {"GameplayController.CreateBubbleShoot",
         [](const Args& a) {
             // The same order holds in the entries below: count first, then the instance, then the
             // typed reads. A wrong count is therefore reported even in a scene that lacks the
             // component.
             a.expect(1);
             gameplay().CreateBubbleShoot(a.integer(0));
         }},
        {"GameplayController.Power",
         [](const Args& a) {
             a.expect(1);
             gameplay().Power(a.integer(0));
         }},
        {"GameplayController.UpdateTimer",
         [](const Args& a) {
             a.expect(1);
             gameplay().UpdateTimer(a.number(0));
         }},
        {"GameplayController.ShootBubble",
         [](const Args& a) {
             // The two numbers fill x and y, and z is fixed at 0: arguments [1.5, 4] become (1.5,
             // 4, 0).
             a.expect(2);
             gameplay().ShootBubble({a.number(0), a.number(1), 0});
         }},
        {"GameplayController.StartTheGamePhase2",
         [](const Args& a) {
             a.expect(1);
             // One reference serves both uses, so the routine is started on the very component
             // that made it.
             GameplayController& gc = gameplay();
             gc.startRoutine(gc.StartTheGamePhase2(a.boolean(0)));
         }},
        {"BubbleBoardEndless.IncreaseBubbleType", plain([] { endlessBoard().IncreaseBubbleType(); })},
        {"BubbleBoardEndless.CreateBubbleRow", plain([] { endlessBoard().CreateBubbleRow(); })},
        {"BubbleBoardEndless.CreateBubbleKeep",
         [](const Args& a) {
             a.expect(1);
             endlessBoard().CreateBubbleKeep(a.integer(0));
         }},
        {"BubbleBoardEndless.ShootDragonKeep",
         [](const Args& a) {
             a.expect(1);
             // The routine belongs to the board, so it is started there and not on the controller
             // through which the board was found.
             BubbleBoardEndless& board = endlessBoard();
             board.startRoutine(board.ShootDragonKeep(a.integer(0)));
         }},
        {"GameSceneController.Restart", plain([] { scene().Restart(); })},
        {"GameSceneController.RestartWin", plain([] { scene().RestartWin(); })},
        {"GameSceneController.Pause", plain([] { scene().Pause(); })},
        {"GameSceneController.Resume", plain([] { scene().Resume(); })},
        {"GameSceneController.Home", plain([] { scene().Home(); })},
        {"GameSceneController.Home1", plain([] { scene().Home1(); })},
        {"GameSceneController.HomeBonus", plain([] { scene().HomeBonus(); })},
        {"GameSceneController.NextLevel", plain([] { scene().NextLevel(); })},
        {"GameSceneController.ClosePlayOn", plain([] { scene().ClosePlayOn(); })},
        {"GameSceneController.NotNow", plain([] { scene().NotNow(); })},
        {"GameSceneController.Rate", plain([] { scene().Rate(); })},
        {"GameSceneController.ToggleMusic", plain([] { scene().ToggleMusic(); })},
        {"GameSceneController.ToggleSound", plain([] { scene().ToggleSound(); })},
        {"GameSceneController.ShowRate", plain([] { scene().ShowRate(); })},
        {"GameSceneController.ShowRatePopup", plain([] { scene().ShowRatePopup(); })},
        {"GameSceneController.SetToggleMusicSound", plain([] { scene().SetToggleMusicSound(); })},
        {"GameSceneController.Lose", plain([] { scene().Lose(); })},
        {"GameSceneController.ShowIAPPlayOn", routine(scene, &GameSceneController::ShowIAPPlayOn)},
        {"GameSceneController.WaitNotnow", routine(scene, &GameSceneController::WaitNotnow)},
        {"GameSceneController.WaitClosePlayOn",
         [](const Args& a) {
             a.expect(1);
             // Written out because `routine` only takes member functions without parameters.
             GameSceneController& s = scene();
             s.startRoutine(s.WaitClosePlayOn(a.boolean(0)));
         }},
        {"SupportBubbleController.ChoosePower",
         [](const Args& a) {
             a.expect(1);
             bar().ChoosePower(a.integer(0));
         }},
        {"Help.ShowHelpSwap", plain([] { hints().ShowHelpSwap(); })},
        {"Help.HideHelpSwap", plain([] { hints().HideHelpSwap(); })},
        {"Help.ShowHelpShoot", plain([] { hints().ShowHelpShoot(); })},
        {"Help.HideHelpShoot", plain([] { hints().HideHelpShoot(); })},
        {"Help.ShowRule", plain([] { hints().startRoutine(hints().ShowRule()); })},
        {"Help.HideRule", plain([] { hints().HideRule(); })},
        {"Help.ShowRule2", plain([] { hints().startRoutine(hints().ShowRule2()); })},
        {"Help.HideRule2", plain([] { hints().HideRule2(); })},
        {"Help.ShowWarning", plain([] { hints().ShowWarning(); })},
        {"Help.HideWarning", plain([] { hints().HideWarning(); })},
        {"Help.ShowHelpSkill", plain([] { hints().ShowHelpSkill(); })},
        {"Help.HideHelpSkill", plain([] { hints().HideHelpSkill(); })},
        {"Help.ShowHelpPower",
         [](const Args& a) {
             a.expect(1);
             // Started on the Help component like ShowRule, whereas HideHelpPower below is called
             // directly.
             hints().startRoutine(hints().ShowHelpPower(a.integer(0)));
         }},
        {"Help.HideHelpPower",
         [](const Args& a) {
             a.expect(1);
             hints().HideHelpPower(a.integer(0));
         }},
        {"SupportBubbleController.RunFast", plain([] { bar().RunFast(); })},
        {"SupportBubbleController.ShowNotEnoughMoneyClassic", plain([] { bar().ShowNotEnoughMoneyClassic(); })},
        {"CartController.Shop", plain([] { shop().Shop(); })},
        {"CartController.CloseShop", plain([] { shop().CloseShop(); })},
        {"CartController.ShowBuyCoin", plain([] { shop().ShowBuyCoin(); })},
        {"CartController.ClosePopupIAP", plain([] { shop().ClosePopupIAP(); })},
        {"CartController.WatchVideo", plain([] { shop().WatchVideo(); })},
        {"CartController.AddCoin", plain([] { shop().AddCoin(); })},
        {"CartController.ShowInAppPopup", plain([] { CartController::ShowInAppPopup(); })},
        {"CartController.BuyItem",
         [](const Args& a) {
             a.expect(1);
             shop().BuyItem(a.integer(0));
         }},
        {"CartController.SetPlusCoin",
         [](const Args& a) {
             a.expect(1);
             shop().SetPlusCoin(a.boolean(0));
         }},
        {"StoreManager.UpdateMonney",
         [](const Args& a) {
             a.expect(1);
             store().UpdateMonney(a.integer(0));
         }},
        {"CreateButton.PlayGame", plain([] { levelMap().PlayGame(); })},
        {"CreateButton.ClosePopupLevel", plain([] { levelMap().ClosePopupLevel(); })},
        {"CreateButton.Home", plain([] { levelMap().Home(); })},
        {"CreateButton.NextLevelPopupShow", plain([] { levelMap().NextLevelPopupShow(); })},
        {"CameraMove.SetLastPos", plain([] { mapCamera().SetLastPos(); })},
        {"AndroidAgent.onCallRewardedVideo", plain([] { agent().onCallRewardedVideo(); })},
        {"AndroidAgent.onFailRewardedVideo", plain([] { agent().onFailRewardedVideo(); })},
        {"HomeScene.ShowMoreApp", plain([] { home().ShowMoreApp(); })},
        {"HomeScene.ShowPromte", plain([] { home().ShowPromte(); })},
        {"HomeScene.HideMoreApp", plain([] { home().HideMoreApp(); })},
        {"HomeScene.HidePromote", plain([] { home().HidePromote(); })},
        {"HomeScene.ToggleMusic", plain([] { home().ToggleMusic(); })},
        {"HomeScene.ToggleSound", plain([] { home().ToggleSound(); })},
        {"HomeScene.showUser", plain([] { home().showUser(); })},
        {"HomeScene.showPrivacy", plain([] { home().showPrivacy(); })},
        {"HomeScene.OpenAds", plain([] { home().OpenAds(); })},
        {"debug.ClassicMode", plain([] { menu().ClassicMode(); })},
        {"debug.EndlessMode", plain([] { menu().EndlessMode(); })},
        {"AdsLoader.SetPromiteReady",
         [](const Args& a) {
             // A static operation: no instance is looked up, so this entry cannot fail for want of
             // a component.
             a.expect(1);
             AdsLoader::SetPromiteReady(a.boolean(0));
         }},
    };
    return table;
}

// The button or switch on the object, if any.
engine::Widget* widgetOf(engine::GameObject& o) {
    // The specific types are tried first, and the plain Widget lookup serves objects that have
    // neither. Null means that the object cannot be clicked at all, which RunClick tells apart
    // from a button that is merely covered.
    if (auto* b = o.getComponent<engine::Button>()) return b;
    if (auto* t = o.getComponent<engine::Toggle>()) return t;
    return o.getComponent<engine::Widget>();  // the map's level buttons
}

}  // namespace

// The world is not needed, since operations reach their components through the static fields. An
// unknown name throws before anything has run.
void RunCall(engine::World&, const std::string& name, const json& args) {
    const auto& table = operations();
    const auto it = table.find(name);
    if (it == table.end()) throw ScenarioError("unknown call \"" + name + "\"");
    // The temporary Args lasts until the operation returns, which keeps its reference to `name`
    // valid throughout.
    it->second(Args(name, args));
}

// Candidates are collected first and tested afterwards, so the press, which may change the scene,
// does not happen in the middle of the walk over the world's objects.
void RunClick(engine::World& world, const std::string& objectName) {
    // Popups share button names (each has its own btn_Home): the one that takes input is meant.
    std::vector<engine::GameObject*> named;
    world.forEachObject([&](engine::GameObject& o) {
        // An object already marked for destruction may still be in the world under the same name,
        // and must not take the click meant for its successor.
        if (o.name == objectName && !o.destroyRequested()) named.push_back(&o);
    });
    if (named.empty()) throw ScenarioError("no object named \"" + objectName + "\" to click");
    // Without a UI system no candidate can be hit, so nothing is pressed; the check for a missing
    // click handler still applies.
    const auto* ui = world.findService<engine::UiSystem>();
    bool anyWidget = false;
    for (engine::GameObject* o : named) {
        engine::Widget* w = widgetOf(*o);
        if (!w) continue;
        anyWidget = true;
        // A finger on the button's centre presses whatever is on top there: nothing when the
        // button is hidden or switched off, a popup's shade when one covers it.
        if (!ui || ui->hit(o->position().xy()) != w) continue;
        // Both halves of the click happen within this call, with no frame between them. The return
        // that follows keeps it to one press and leaves the other collected pointers alone, as the
        // handler may have removed their objects. With two objects named btn_Home, the covered one
        // fails the hit test and the other is pressed.
        w->press();
        w->release(true);
        return;
    }
    // Only reached when no candidate was pressed. If one of them had a widget, the click simply
    // had no effect and no error is raised.
    if (!anyWidget) throw ScenarioError("\"" + objectName + "\" has no click handler");
}

}  // namespace sim
