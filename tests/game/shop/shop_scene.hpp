#pragma once
// Scenes for the shop tests, listed in the game's order so that the shop's scene test sees
// real positions: 0 boot (the store and the ad agent, which live on), 1 home, 2 level map,
// 3 game scene, 4 a further scene. Every scene gets the same pieces (the shop, the map's
// blocker and coin label, a paused game with its scene controller and booster bar), so
// whatever differs between them comes from the shop's scene test alone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/fake_ads.hpp"
#include "engine/anim/clip.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/android_agent.hpp"
#include "game/ads/fake_ads.hpp"
#include "game/levels/shop_links.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/shop/cart_controller.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/store_manager.hpp"
#include "game/ui/game_scene_controller.hpp"

namespace shop_test {

using engine::GameObject;
using engine::TextLabel;
using engine::World;

inline GameObject* Popup(World& w, const std::string& name, GameObject* parent) {
    GameObject* o = w.createObject(name, parent);
    auto* clips = o->addComponent<engine::ClipPlayer>();
    clips->addClip(engine::ClipBuilder("PopupIn", 0.3f).build());
    clips->addClip(engine::ClipBuilder("PopupOut", 0.3f).build());
    return o;
}

inline engine::Ref<TextLabel> Label(World& w, const std::string& name, GameObject* parent = nullptr) {
    return w.createObject(name, parent)->addComponent<TextLabel>();
}

inline void BuildKeepers(World& w, const std::string& storeName) {
    w.createObject(storeName)->addComponent<game::StoreManager>();
}

inline void BuildScene(World& w) {
    auto* cart = w.createObject("Shop")->addComponent<game::CartController>();
    cart->ShopPanel = w.createObject("ShopPanel");
    GameObject* window = Popup(w, "ShopWindow", cart->ShopPanel.get());
    cart->ShopShop = window;
    cart->ShopPanel->setActive(false);
    cart->IAPPop = Popup(w, "IAPPop", nullptr);
    cart->IAPPop->setActive(false);
    cart->money_txt = Label(w, "money_txt", window);
    cart->num_rain = Label(w, "num_rain", window);
    cart->num_col = Label(w, "num_col", window);
    cart->num_hammer = Label(w, "num_hammer", window);
    cart->num_fire = Label(w, "num_fire", window);
    cart->num_row = Label(w, "num_row", window);

    GameObject* colPop = w.createObject("ColPop");
    colPop->setActive(false);
    game::ShopLinks::mapColPop = colPop;
    game::ShopLinks::mapMoneyLevel = Label(w, "txt_MoneyLevel");

    // Play is driven by hand here: the controller and scene controller only hold state.
    auto* gc = w.createObject("Gameplay")->addComponent<game::GameplayController>();
    gc->enabled = false;
    auto* scene = w.createObject("GameScene")->addComponent<game::GameSceneController>();
    scene->enabled = false;
    scene->gamePlayController = gc;
    scene->PlayOnPopup = w.createObject("PlayOnPopup");
    Popup(w, "PlayOnWindow", scene->PlayOnPopup.get());
    scene->PlayOnPopup->setActive(false);
    scene->LosePopup = w.createObject("LosePopup");
    scene->LosePopup->setActive(false);
    scene->txt_MoneyPlayOn = Label(w, "txt_MoneyPlayOn");
    scene->textcoin = Label(w, "textcoin");
    game::GameSceneController::instance = scene;
    game::ScenePopups::current = scene;
    w.createObject("Bar")->addComponent<game::SupportBubbleController>();
}

struct ShopWorld : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
    World world;
    engine::AudioManager& audio = world.service<engine::AudioManager>();
    std::string log;  // the ad agent's lines, one a line
    engine::LogSink previousLog = engine::setLogSink([this](const std::string& line) { log += line + "\n"; });

    ShopWorld() {
        game::AdManager::isVideoReady = false;  // the desktop's answer; tests switch the stand-in on
        world.setPrefs(store.get());
        auto& scenes = world.scenes();
        scenes.registerScene("Boot", [](World& w) {
            BuildKeepers(w, "Store");
            w.createObject("Agent")->addComponent<game::AndroidAgent>();
            BuildScene(w);
        });
        // The home scene brings its own store, as a scene opened on its own would need.
        scenes.registerScene("HomeScene", [](World& w) {
            BuildKeepers(w, "StoreCopy");
            BuildScene(w);
        });
        scenes.registerScene("SelectLevel", BuildScene);
        scenes.registerScene("GameScene", BuildScene);
        scenes.registerScene("Credits", BuildScene);
        open("Boot");
    }
    ~ShopWorld() override {
        engine::setLogSink(previousLog);
        game::AdManager::isVideoReady = false;
    }

    // The desktop's developer stand-in as the agent's bridge, as `--fake-ads` makes it.
    void useStandIn() {
        game::AndroidAgent::_androidBridge = content::MakeFakeAdBridge(world, game::AndroidAgent::AndroidBridge);
        game::AndroidAgent::instance->init();
    }
    // Frames until `done` holds, at most `seconds` of them; whether it came to hold.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / World::kFrameTime) && !done(); ++i) world.step();
        return done();
    }

    void open(const std::string& name) {
        ASSERT_TRUE(world.scenes().loadScene(name));
        world.step();
    }

    game::CartController& cart() { return *game::CartController::cartController; }
    game::GameplayController& play() { return *game::GameplayController::Instance; }
    game::GameSceneController& gameScene() { return *game::GameSceneController::instance; }
    game::SupportBubbleController& bar() { return *game::SupportBubbleController::supportButton; }
    GameObject* window() { return cart().ShopPanel->child(0); }
    int gold() const { return store->getInt("gold", -1); }

    void run(float seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / World::kFrameTime));
        for (int i = 0; i < frames; ++i) world.step();
    }

    // Every text the label shows from now on for the given time, its current one first.
    std::vector<std::string> follow(const engine::Ref<TextLabel>& label, float seconds) {
        std::vector<std::string> seen{label->text};
        const int frames = static_cast<int>(std::ceil(seconds / World::kFrameTime));
        for (int i = 0; i < frames; ++i) {
            world.step();
            if (label->text != seen.back()) seen.push_back(label->text);
        }
        return seen;
    }

    int played(const std::string& sound) {
        int n = 0;
        for (const auto& p : audio.takePlayed()) n += p.group == sound;
        return n;
    }

    static std::string clipOf(GameObject* o) { return std::string(o->getComponent<engine::ClipPlayer>()->currentClip()); }
};

// The label texts of a count from `from` to `to` in steps of `step`, `from` left out.
inline std::vector<std::string> Steps(int from, int to, int step) {
    std::vector<std::string> out;
    for (int v = from + step; step < 0 ? v >= to : v <= to; v += step) out.push_back(std::to_string(v));
    return out;
}

}  // namespace shop_test
