#pragma once
// The tutorial hints. Until the hints themselves are built, only the two flags that play reads
// and the hammer hint's object exist; with no tutorial in the scene, no hint is up.

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class Help : public engine::ComponentOf<Help> {
public:
    static inline engine::Ref<Help> HelpGame;

    bool isHelping = false;       // a hint is up: the back key is ignored
    bool isHelpSwapping = false;  // the swap hint is up: touches do not start aiming
    engine::ObjectRef HelpPencil;

    void awake() override { HelpGame = this; }
    void onDestroy() override {
        if (HelpGame.get() == this) HelpGame = nullptr;
    }

    static bool Helping() { return HelpGame && HelpGame->isHelping; }
    static bool HelpSwapping() { return HelpGame && HelpGame->isHelpSwapping; }
};
