#pragma once
// The home screen: menu music, the saved music and sound switches, the more-apps and
// promotion overlays (one at a time, the screen ignores touches while one is up), the user,
// privacy and store-link buttons, and the back key, which closes what is open or quits.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/ads/home_overlays.hpp"

namespace game {

class HomeScene : public engine::ComponentOf<HomeScene, HomeOverlays> {
public:
    static inline engine::Ref<HomeScene> instance;
    // The promotion opens by itself once a run, on the first visit that finds one ready.
    static inline bool isShow = false;
    static constexpr const char* kStoreLink = "market://details?id=";

    engine::ObjectRef MusicToggle;
    engine::ObjectRef SoundToggle;
    engine::ObjectRef canvas;  // carries the CanvasGroup of the screen's buttons
    bool ismoreapp = false;
    bool ispromote = false;
    engine::ObjectRef MoreAppPop;
    // The two overlays' roots; what they show is filled by the cross-promotion loaders.
    engine::ObjectRef MoreAppBoard;
    engine::ObjectRef PromoteBoard;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void SetToggleMusicSound();
    void ToggleMusic();
    void ToggleSound();
    void ShowMoreApp();
    void ShowPromte() override;
    void HideMoreApp() override;
    void HidePromote() override;
    void showUser();
    void showPrivacy();
    void OpenAds();
    void SetQuality();
    void ShowRate();

private:
    void BackKey();
    void SetInteractable(bool on);
};

}  // namespace game
