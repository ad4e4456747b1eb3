#pragma once
// The game scene's animation clips, built once and shared by every object that plays them.
// Clip and event names are the ones the game code asks for; end events are named after the
// operations of the effect helpers (DisableAnimation, LightDropScript) that hand an object
// back to its pool or hide it.
//
// Position curves set local positions outright, so the clips move children ("Text", "Bolt")
// and never the root an effect was placed at.

#include <memory>

#include "engine/anim/clip.hpp"

namespace content::clips {

using ClipPtr = std::shared_ptr<const engine::Clip>;

// Floating score texts: pop in, rise, fade; the end event returns the text to its pool.
ClipPtr KillScore();
ClipPtr DropScore();

// Bubble pictures that go off when popped. Their lengths are the waits of the pop routine.
ClipPtr TransBubble();       // transparent bubble bursts
ClipPtr BombBubble();        // fire bubble blast
ClipPtr SkillGreenBubble();  // row lightning across the row
ClipPtr SkillGreenExplo();   // power shot explosion

// The launcher.
ClipPtr Human();        // the character tosses the next bubble
ClipPtr ShootState();   // "shoot" state of the launcher's animator; its events fire the guide's helpers
ClipPtr ArrowShoot();   // the muzzle ring
ClipPtr ShootLight();   // muzzle flash; hides itself and replays when shown again

// Screen and effects.
ClipPtr FadeIn();
ClipPtr LightDrop();      // slot flash; hands itself back and replays when taken again
ClipPtr PlumeSway();      // the plume marker's idle sway
ClipPtr Rescued();        // a freed captive waves
ClipPtr PencilOpacity();  // the hammer fading as it returns after a miss
ClipPtr BonusCenter();    // centre badge pops up, then hides until shown again
ClipPtr WarningBlink();   // few-shots warning; hides itself when done
ClipPtr StarLit();        // a score meter star lights up

// Popups open and close on their first child.
ClipPtr PopupIn();
ClipPtr PopupOut();
ClipPtr HelpOut();  // a tutorial hint fading away
ClipPtr HelpBob();  // a tutorial pointer nodding towards what it points at, over and over

}  // namespace content::clips
