#include "app/sim/calls.hpp"

#include <functional>
#include <map>

#include "app/sim/scenario.hpp"
#include "engine/core/world.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/ui/game_scene_controller.hpp"

namespace sim {
namespace {

using nlohmann::json;

// Arguments, read by position and checked against what the operation takes.
class Args {
public:
    Args(const std::string& call, const json& args) : call_(call), args_(args.is_array() ? args : json::array()) {}

    void expect(std::size_t n) const {
        if (args_.size() != n) {
            throw ScenarioError(call_ + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", not " +
                                std::to_string(args_.size()));
        }
    }
    int integer(std::size_t i) const {
        if (!args_[i].is_number_integer()) throw ScenarioError(where(i) + " must be an integer");
        return args_[i].get<int>();
    }
    float number(std::size_t i) const {
        if (!args_[i].is_number()) throw ScenarioError(where(i) + " must be a number");
        return args_[i].get<float>();
    }
    bool boolean(std::size_t i) const {
        if (!args_[i].is_boolean()) throw ScenarioError(where(i) + " must be true or false");
        return args_[i].get<bool>();
    }

private:
    std::string where(std::size_t i) const { return call_ + " argument " + std::to_string(i + 1); }
    const std::string& call_;
    json args_;
};

template <class T>
T& instance(const engine::Ref<T>& field, const char* className) {
    T* t = field.get();
    if (!t) throw ScenarioError(std::string("the scene has no ") + className + " instance");
    return *t;
}

GameplayController& gameplay() { return instance(GameplayController::Instance, "GameplayController"); }
GameSceneController& scene() { return instance(GameSceneController::instance, "GameSceneController"); }
SupportBubbleController& bar() { return instance(SupportBubbleController::supportButton, "SupportBubbleController"); }
CartController& shop() { return instance(CartController::cartController, "CartController"); }

using Operation = std::function<void(const Args&)>;

// An operation without arguments.
template <class F>
Operation plain(F f) {
    return [f](const Args& a) {
        a.expect(0);
        f();
    };
}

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
             a.expect(2);
             gameplay().ShootBubble({a.number(0), a.number(1), 0});
         }},
        {"GameplayController.StartTheGamePhase2",
         [](const Args& a) {
             a.expect(1);
             GameplayController& gc = gameplay();
             gc.startRoutine(gc.StartTheGamePhase2(a.boolean(0)));
         }},
        {"GameSceneController.Pause", plain([] { scene().Pause(); })},
        {"GameSceneController.Resume", plain([] { scene().Resume(); })},
        {"GameSceneController.Home", plain([] { scene().Home(); })},
        {"GameSceneController.ClosePlayOn", plain([] { scene().ClosePlayOn(); })},
        {"GameSceneController.ShowRate", plain([] { scene().ShowRate(); })},
        {"GameSceneController.Lose", plain([] { scene().Lose(); })},
        {"SupportBubbleController.ChoosePower",
         [](const Args& a) {
             a.expect(1);
             bar().ChoosePower(a.integer(0));
         }},
        {"SupportBubbleController.RunFast", plain([] { bar().RunFast(); })},
        {"CartController.Shop", plain([] { shop().Shop(); })},
        {"CartController.CloseShop", plain([] { shop().CloseShop(); })},
        {"CartController.ShowBuyCoin", plain([] { shop().ShowBuyCoin(); })},
        {"CartController.ClosePopupIAP", plain([] { shop().ClosePopupIAP(); })},
        {"CartController.WatchVideo", plain([] { shop().WatchVideo(); })},
        {"CartController.BuyItem",
         [](const Args& a) {
             a.expect(1);
             shop().BuyItem(a.integer(0));
         }},
    };
    return table;
}

struct Click {
    const char* call;
    json args;
};

// Buttons by object name and the operation each calls.
const std::map<std::string, Click>& clicks() {
    static const std::map<std::string, Click> table = {
        {"btn_Pause", {"GameSceneController.Pause", json::array()}},
        {"btn_Resume", {"GameSceneController.Resume", json::array()}},
        {"btn_Home", {"GameSceneController.Home", json::array()}},
        {"btn_ClosePlayOn", {"GameSceneController.ClosePlayOn", json::array()}},
        {"btn_Rainbow", {"SupportBubbleController.ChoosePower", json::array({0})}},
        {"btn_Column", {"SupportBubbleController.ChoosePower", json::array({6})}},
        {"btn_Row", {"SupportBubbleController.ChoosePower", json::array({4})}},
        {"btn_Fire", {"SupportBubbleController.ChoosePower", json::array({3})}},
        {"btn_PlayOn", {"SupportBubbleController.ChoosePower", json::array({5})}},
        {"btn_PlayOnEndless", {"SupportBubbleController.ChoosePower", json::array({5})}},
    };
    return table;
}

// A booster-bar button that play has blocked takes no clicks.
bool blockedOnBar(const engine::GameObject& button) {
    const SupportBubbleController* b = SupportBubbleController::supportButton.get();
    if (!b) return false;
    for (const engine::Button* bb : {b->btn_Rainbow.get(), b->btn_Column.get(), b->btn_Row.get(), b->btn_Hammer.get(),
                                     b->btn_Fire.get(), b->btn_Pause.get()}) {
        if (bb && bb->gameObject() == &button) return !bb->interactable;
    }
    return false;
}

}  // namespace

void RunCall(engine::World&, const std::string& name, const json& args) {
    const auto& table = operations();
    const auto it = table.find(name);
    if (it == table.end()) throw ScenarioError("unknown call \"" + name + "\"");
    it->second(Args(name, args));
}

void RunClick(engine::World& world, const std::string& objectName) {
    const engine::GameObject* button = world.find(objectName);
    if (!button) throw ScenarioError("no active object named \"" + objectName + "\" to click");
    const auto& table = clicks();
    const auto it = table.find(objectName);
    if (it == table.end()) throw ScenarioError("\"" + objectName + "\" has no click handler");
    if (blockedOnBar(*button)) return;
    RunCall(world, it->second.call, it->second.args);
}

}  // namespace sim
