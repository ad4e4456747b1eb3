/*
 * Builds the templates in code, so bubble tests need no asset files. SetUp sets the static game
 * mode, starts a new game state, assembles the catalogue inside one batch and then fixes the
 * colour rotation. A test creates bubbles with spawn(), starts their routines on the runner,
 * advances time with steps() or stepSeconds(), and observes the result through sounds() and
 * countNamed(). The game mode outlives the fixture, so TearDown sets it again.
 */
#pragma once
// A small game scene for the bubble tests: the template catalogue with pictures, score texts,
// lights and plumes made here, a bubble template, a fresh game state and a component that runs
// the pop and fall routines the way the gameplay controller does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/bubbles/light_drop_script.hpp"
#include "game/bubbles/plume.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/ui/disable_animation.hpp"

namespace bubble_test {

// Starts routines; stands in for whoever asks a bubble to pop or fall.
class Runner : public engine::ComponentOf<Runner> {};

// An end event is placed at the clip's full length, so it belongs to the moment the clip finishes.
// Without a name the clip simply runs out and tells nobody.
inline std::shared_ptr<const engine::Clip> clip(const char* name, float length, const char* endEvent = nullptr) {
    engine::ClipBuilder b(name, length);
    if (endEvent) b.event(length, endEvent);
    return b.build();
}

// The world owns the objects, and the raw pointers here are only shortcuts into it. A pointer to a
// bubble must not be used once the world has destroyed that bubble.
struct BubbleScene : ::testing::Test {
    engine::World world;
    game::BubblePrefabManager* prefabs = nullptr;
    engine::GameObject* bubbleTemplate = nullptr;
    Runner* runner = nullptr;
    game::GameManager* gm = nullptr;

    // A picture template: a "Render" child that stays and a "Shine" child that a pop removes.
    engine::GameObject* picture(const std::string& name, std::vector<std::shared_ptr<const engine::Clip>> clips = {}) {
        engine::GameObject* t = world.createTemplate(name);
        world.createObject("Render", t)->addComponent<engine::SpriteRenderer>()->sprite = name;
        world.createObject("Shine", t);
        // A picture given no clips gets no player at all, so both kinds of template, animated and
        // plain, occur in the catalogue.
        if (!clips.empty()) {
            auto* player = t->addComponent<engine::ClipPlayer>();
            // The player starts disabled, so a fresh copy of the picture stays still until game
            // code enables it.
            player->enabled = false;
            for (auto& c : clips) player->addClip(c);
        }
        return t;
    }

    void SetUp() override {
        // Set for each test because the mode is static and an earlier test may have changed it.
        game::GlobalData::gameMode = game::GlobalData::GameMode::CLEARTOP_MODE;
        gm = &game::GameManager::StartNew();

        // The catalogue and its templates are put together inside one batch, which closes only
        // after the last field has been filled.
        world.beginBatch();
        prefabs = world.createObject("BubblePrefabManager")->addComponent<game::BubblePrefabManager>();
        for (int i = 0; i < 5; ++i) prefabs->NormalBubblePrefabs.push_back(picture("Normal" + std::to_string(i)));
        prefabs->BubblePrefabs = picture("Trans", {clip("TransBubble", 0.5f)});
        prefabs->RockBubblePrefabs = picture("Rock");
        prefabs->IceBubblePrefabs = picture("Ice");
        prefabs->FireBubblePrefabs = picture("Fire", {clip("BombBubble", 0.55f)});
        prefabs->RowBubblePrefabs = picture("Row", {clip("SkillGreenBubble", 0.43f)});
        prefabs->PowerShootBubblePrefabs = picture("Power", {clip("SkillGreenExplo", 0.7f)});
        prefabs->ColumnBubblePrefabs = picture("Column");
        prefabs->RainbowBubblePrefabs = picture("Rainbow");
        prefabs->X2BubblePrefabs = picture("X2");
        prefabs->X4BubblePrefabs = picture("X4");
        prefabs->X8BubblePrefabs = picture("X8");
        // A captive: child 0 is the cover, child 1 the figure with its own clip player.
        engine::GameObject* captive = world.createTemplate("Captive");
        world.createObject("Cover", captive);
        world.createObject("Figure", captive)->addComponent<engine::ClipPlayer>()->enabled = false;
        prefabs->LeftBubblePrefabs = captive;
        prefabs->RightBubblePrefabs = picture("Right");
        prefabs->BottomBubblePrefabs = picture("Bottom");
        prefabs->DragonBubblePrefabs.push_back(picture("Dragon0"));

        engine::GameObject* score = world.createTemplate("ScoreText");
        score->addComponent<game::ScoreText>();
        auto* scorePlayer = score->addComponent<engine::ClipPlayer>();
        // The two score clips end with different events, so the receiver can tell a pop score from
        // a drop score when it puts the text away.
        scorePlayer->addClip(clip("KillScore", 0.5f, "DisableScoreText"));
        scorePlayer->addClip(clip("DropScore", 0.5f, "DisableScoreTextDrop"));
        score->addComponent<game::DisableAnimation>();
        world.createObject("Text", score)->addComponent<engine::TextMesh>();
        prefabs->ScoreText = score;

        engine::GameObject* light = world.createTemplate("LightDrop");
        light->addComponent<engine::SpriteRenderer>();
        auto* flash = light->addComponent<engine::ClipPlayer>();
        flash->addClip(clip("Light", 0.3f, "DisableLightDropText"));
        // The flash needs no caller: it plays its default clip on waking and after 0.3 seconds
        // raises the event that ends it.
        flash->defaultClip = "Light";
        flash->playOnAwake = true;
        light->addComponent<game::LightDropScript>();
        prefabs->LightDropPrefabs = light;

        engine::GameObject* plume = world.createTemplate("Plume");
        plume->addComponent<game::Plume>();
        // This player holds no clips, so plume code finds the component it needs but has no
        // animation to run.
        plume->addComponent<engine::ClipPlayer>();
        prefabs->PlumeAniPrefabs = plume;

        bubbleTemplate = world.createTemplate("Bubble");
        bubbleTemplate->addComponent<game::Bubble>()->BouncyMat = {0.1f, 0.6f};
        bubbleTemplate->addComponent<game::MovingQueue>();

        runner = world.createObject("Runner")->addComponent<Runner>();
        world.endBatch();
        // Set after the batch has closed, so that a random draw made while the manager starts up
        // cannot replace it. With 0 the normal colours land in the same slots in every test.
        prefabs->colorWarp = 0;
    }

    void TearDown() override { game::GlobalData::gameMode = game::GlobalData::GameMode::CLEARTOP_MODE; }

    // The template has no colour of its own. The identifier is applied straight after the copy is
    // made, so a test never sees a bubble without one.
    game::Bubble* spawn(int id, engine::Vec3 at = {}, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.instantiate(*bubbleTemplate, at, parent);
        game::Bubble* b = o->getComponent<game::Bubble>();
        b->SetBubbleColor(id, false);
        return b;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // One step is a sixtieth of a second. Adding 0.5 before the cast rounds to the nearest step:
    // 0.43 seconds is 25.8 steps and becomes 26, where plain truncation would give 25 and stop
    // just short of a clip's end.
    void stepSeconds(float s) { steps(static_cast<int>(s * 60.0f + 0.5f)); }

    // Sounds asked for since the last call.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        // Taking the list also empties it, so a test interested in one phase calls this once
        // beforehand to drop earlier sounds.
        for (const auto& p : world.service<engine::AudioManager>().takePlayed()) out.push_back(p.group);
        return out;
    }

    // Live, non-template objects with this name.
    int countNamed(const std::string& name) {
        int n = 0;
        world.forEachObject([&](engine::GameObject& o) {
            // An object asked to go still exists until the world removes it. Skipping it gives the
            // right count even before the next step.
            if (o.name == name && !o.destroyRequested()) ++n;
        });
        return n;
    }
};

inline bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace bubble_test
