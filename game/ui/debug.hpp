#pragma once
// The home screen's play menu: classic play opens the level map, endless play the game
// scene. Both show the loading picture and load the next scene in the background, letting it
// in a moment after it is ready so the picture is seen.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace game {

class HomeScene;

class debug : public engine::ComponentOf<debug> {
public:
    static inline engine::Ref<debug> instance;

    engine::ObjectRef Loading;
    engine::Ref<HomeScene> home;

    void awake() override;
    void onDestroy() override;

    void ClassicMode();
    void EndlessMode();

    engine::Routine PreloadSelectLevel();
    engine::Routine EndlessStart();

private:
    void LeaveHome();
    bool leaving_ = false;
};

}  // namespace game
