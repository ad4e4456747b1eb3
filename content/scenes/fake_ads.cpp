// The stand-in's cards: a banner strip on the bottom edge, under the popups, and two cards in
// front of everything (even the scene fade). Each says plainly that it is a test ad.

#include "content/scenes/fake_ads.hpp"

#include "content/scenes/game_scene_parts.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/fake_ads.hpp"
#include "game/play/frame_fit.hpp"

using namespace game;

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;
using namespace game_scene;

constexpr float kScreenBottom = -5;
constexpr float kBannerHeight = 0.55f;
constexpr int kOrder = 400;

// Builds the part both cards share and returns it switched off. The caller then adds its own close
// button and hands the card to the screen component, through which it is reached later.
GameObject* card(World& world, const char* name, GameObject* root, const char* kind) {
    // Depth -9.5 lies half a unit in front of the game scene's fade, which sits at -9.
    GameObject* c = node(world, name, root, {0, 0, -9.5f});
    shade(world, c, 0.8f);
    sprite(world, "Panel", "ui/popup", c, {}, {5.2f, 4.2f}, kOrder);
    caption(world, "TEST AD", c, {0, 1.3f, -0.02f}, 0.5f);
    caption(world, kind, c, {0, 0.6f, -0.02f}, 0.34f);
    FitFrame(*c, 0, false);
    c->setActive(false);
    return c;
}

}  // namespace

// The class name is ignored, so whatever name is asked for gets this same bridge.
std::unique_ptr<engine::AdBridge> MakeFakeAdBridge(World& world, const std::string&) {
    GameObject* root = world.createObject("FakeAds");
    // The bridge returned below is given a reference to the screen component on this root, so the
    // root has to outlive scene changes.
    world.dontDestroyOnLoad(root);
    auto* screen = root->addComponent<FakeAdScreen>();
    // The click handlers hold this Ref and test it first, so a click does nothing once the
    // component is gone.
    const engine::Ref<FakeAdScreen> self(screen);

    // The centre is half a banner height above the bottom edge: -5 + 0.55 / 2 = -4.725, which puts
    // the strip's lower side at -5.
    GameObject* banner = node(world, "FakeBanner", root, {0, kScreenBottom + kBannerHeight / 2, -8.5f});
    sprite(world, "Strip", "ui/button_blue", banner, {}, {5.9f, kBannerHeight}, kOrder);
    label(world, "", "TEST AD  -  banner", banner, {0, 0.02f, -0.01f}, 0.26f)->sortingOrder = kOrder + 1;
    FitFrame(*banner, kScreenBottom, false);
    banner->setActive(false);
    screen->Banner = banner;

    GameObject* interstitial = card(world, "FakeInterstitial", root, "Interstitial: close it to go on");
    // Half a unit in from the panel's corner on both axes: 5.2 / 2 - 2.1 and 4.2 / 2 - 1.6 are
    // both 0.5. The rewarded card repeats these numbers, so resizing the panel means moving both
    // buttons.
    roundButton(world, "btn_CloseInterstitial", interstitial, {2.1f, 1.6f, -0.03f}, "ui/button_round_red", "icon/close", 0.8f)
        ->addListener(withClick([self] {
            if (self) self->CloseInterstitial();
        }));
    screen->Interstitial = interstitial;

    GameObject* rewarded = card(world, "FakeRewarded", root, "Rewarded video");
    screen->Countdown = label(world, "FakeCountdown", "", rewarded, {0, -0.3f, -0.02f}, 0.4f);
    screen->Countdown->color = {0.25f, 0.16f, 0.08f, 1};
    screen->Countdown->outline = false;
    screen->Countdown->sortingOrder = kOrder + 4;
    caption(world, "Closing early pays nothing", rewarded, {0, -1.1f, -0.02f}, 0.24f);
    roundButton(world, "btn_CloseVideo", rewarded, {2.1f, 1.6f, -0.03f}, "ui/button_round_red", "icon/close", 0.8f)
        ->addListener(withClick([self] {
            if (self) self->CloseVideo();
        }));
    screen->Rewarded = rewarded;

    return std::make_unique<FakeAdBridge>(*screen);
}

}  // namespace content
