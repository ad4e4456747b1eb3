#include "content/clips/clips.hpp"

namespace content::clips {
namespace {

using engine::ClipBuilder;
using engine::WrapMode;

// Clips never change once built, so every object shares one copy.
template <class Build>
const ClipPtr& once(Build build) {
    static const ClipPtr clip = build();
    return clip;
}

}  // namespace

ClipPtr KillScore() {
    return once([] {
        return ClipBuilder("KillScore", 0.8f)
            .scale({{0, 0.5f}, {0.12f, 1.15f}, {0.22f, 1}}, "Text")
            .positionY({{0, 0}, {0.8f, 0.45f}}, "Text")
            .alpha({{0, 1}, {0.5f, 1}, {0.8f, 0}}, "Text")
            .event(0.8f, "DisableScoreText")
            .build();
    });
}

ClipPtr DropScore() {
    // Slot scores are the big ones: larger, slower, higher.
    return once([] {
        return ClipBuilder("DropScore", 1.0f)
            .scale({{0, 0.6f}, {0.15f, 1.35f}, {0.3f, 1.15f}}, "Text")
            .positionY({{0, 0}, {1.0f, 0.7f}}, "Text")
            .alpha({{0, 1}, {0.7f, 1}, {1.0f, 0}}, "Text")
            .event(1.0f, "DisableScoreTextDrop")
            .build();
    });
}

ClipPtr TransBubble() {
    return once([] {
        return ClipBuilder("TransBubble", 0.5f)
            .scale({{0, 1}, {0.3f, 1.25f}, {0.5f, 1.4f}}, "Render")
            .alpha({{0, 1}, {0.15f, 0.9f}, {0.5f, 0}}, "Render")
            .build();
    });
}

ClipPtr BombBubble() {
    return once([] {
        return ClipBuilder("BombBubble", 0.55f)
            .scale({{0, 1}, {0.15f, 1.35f}, {0.3f, 0.2f}}, "Render")
            .alpha({{0, 1}, {0.3f, 0}}, "Render")
            .active({{0, true}}, "Blast")
            .scale({{0, 0.4f}, {0.55f, 3.2f}}, "Blast")
            .alpha({{0, 1}, {0.55f, 0}}, "Blast")
            .build();
    });
}

ClipPtr SkillGreenBubble() {
    // The picture is moved to the middle of the row before this plays, so the bubble itself
    // vanishes at once and only the bolt, stretched to the row's width, is seen.
    return once([] {
        return ClipBuilder("SkillGreenBubble", 0.43f)
            .alpha({{0, 0}}, "Render")
            .active({{0, true}}, "Bolt")
            .scaleX({{0, 1}, {0.12f, 24}}, "Bolt")
            .scaleY({{0, 1}, {0.12f, 2.5f}, {0.43f, 0.5f}}, "Bolt")
            .alpha({{0, 1}, {0.3f, 1}, {0.43f, 0}}, "Bolt")
            .build();
    });
}

ClipPtr SkillGreenExplo() {
    return once([] {
        return ClipBuilder("SkillGreenExplo", 0.7f)
            .scale({{0, 1}, {0.2f, 1.6f}, {0.35f, 0}}, "Render")
            .active({{0, true}}, "Blast")
            .scale({{0, 0.5f}, {0.7f, 4.5f}}, "Blast")
            .alpha({{0, 1}, {0.7f, 0}}, "Blast")
            .build();
    });
}

ClipPtr Human() {
    return once([] {
        return ClipBuilder("Human", 0.3f)
            .scaleY({{0, 1}, {0.08f, 0.88f}, {0.18f, 1.06f}, {0.3f, 1}})
            .rotationZ({{0, 0}, {0.1f, -6}, {0.22f, 3}, {0.3f, 0}})
            .build();
    });
}

ClipPtr ShootState() {
    return once([] {
        return ClipBuilder("shoot", 0.25f)
            .scaleY({{0, 1}, {0.06f, 0.86f}, {0.25f, 1}}, "Base")
            .event(0, "AniArrowShoot")
            .event(0.02f, "AniShootLight")
            .build();
    });
}

ClipPtr ArrowShoot() {
    return once([] {
        return ClipBuilder("ArrowShoot", 0.3f)
            .scale({{0, 0.6f}, {0.3f, 1.5f}})
            .alpha({{0, 0.9f}, {0.3f, 0}})
            .build();
    });
}

ClipPtr ShootLight() {
    // Looping: hidden at the end of a cycle, it stands at the start of the next one, so
    // showing it again replays the flash.
    return once([] {
        return ClipBuilder("ShootLight", 0.2f)
            .wrap(WrapMode::Loop)
            .scale({{0, 0.6f}, {0.2f, 1.1f}})
            .alpha({{0, 1}, {0.2f, 0}})
            .event(0.2f, "ActiveObject")
            .build();
    });
}

ClipPtr FadeIn() {
    return once([] {
        return ClipBuilder("FadeIn", 0.6f)
            .alpha({{0, 1}, {0.6f, 0}})
            .active({{0, true}, {0.6f, false}})
            .build();
    });
}

ClipPtr LightDrop() {
    // Looping for the same reason as the muzzle flash: a light taken from the pool is only
    // activated, and must flash again.
    return once([] {
        return ClipBuilder("LightDrop", 0.45f)
            .wrap(WrapMode::Loop)
            .scale({{0, 0.4f}, {0.2f, 1.1f}, {0.45f, 1.3f}})
            .alpha({{0, 1}, {0.2f, 0.9f}, {0.45f, 0}})
            .event(0.45f, "DisableLightDropText")
            .build();
    });
}

ClipPtr PlumeSway() {
    return once([] {
        return ClipBuilder("PlumeSway", 1.2f)
            .wrap(WrapMode::Loop)
            .rotationZ({{0, -10}, {0.6f, 10}, {1.2f, -10}})
            .build();
    });
}

ClipPtr Rescued() {
    // Turning only: the rescue effect tweens the figure's scale meanwhile.
    return once([] {
        return ClipBuilder("Rescued", 0.6f)
            .wrap(WrapMode::Loop)
            .rotationZ({{0, 0}, {0.15f, -8}, {0.45f, 8}, {0.6f, 0}})
            .build();
    });
}

ClipPtr PencilOpacity() {
    // As long as the hammer's trip back to its button; nothing else removes the missed hammer.
    return once([] {
        return ClipBuilder("PencilOpacity", 1.65f)
            .alpha({{0, 1}, {1.2f, 0.6f}, {1.65f, 0}})
            .event(1.65f, "DestroyBubble")
            .build();
    });
}

ClipPtr BonusCenter() {
    // A badge in the middle of the field must not stay over the bubbles: it pops up, holds
    // and hides itself, standing ready to replay when shown again.
    return once([] {
        return ClipBuilder("BonusCenter", 1.4f)
            .wrap(WrapMode::Loop)
            .scale({{0, 0.2f}, {0.2f, 1.25f}, {0.35f, 1}, {1.1f, 1}, {1.4f, 1.4f}})
            .alpha({{0, 1}, {1.1f, 1}, {1.4f, 0}})
            .event(1.4f, "ActiveObject")
            .build();
    });
}

ClipPtr WarningBlink() {
    // Said once, not left over the field: it pops up, blinks three times, fades and hides
    // itself, ready to play again when shown again.
    return once([] {
        return ClipBuilder("WarningBlink", 2.4f)
            .scale({{0, 0.5f}, {0.18f, 1.15f}, {0.3f, 1}})
            .alpha({{0, 1}, {0.5f, 1}, {0.75f, 0.35f}, {1.0f, 1}, {1.25f, 0.35f}, {1.5f, 1}, {1.75f, 0.35f},
                    {2.0f, 1}, {2.4f, 0}})
            .event(2.4f, "ActiveObject")
            .build();
    });
}

ClipPtr StarLit() {
    return once([] {
        return ClipBuilder("StarLit", 0.45f)
            .scale({{0, 0.2f}, {0.2f, 1.6f}, {0.45f, 1}})
            .rotationZ({{0, -40}, {0.45f, 0}})
            .build();
    });
}

ClipPtr PopupIn() {
    return once([] {
        return ClipBuilder("PopupIn", 0.3f)
            .scale({{0, 0.3f}, {0.2f, 1.08f}, {0.3f, 1}})
            .alpha({{0, 0}, {0.15f, 1}})
            .build();
    });
}

ClipPtr PopupOut() {
    return once([] {
        return ClipBuilder("PopupOut", 0.25f)
            .scale({{0, 1}, {0.08f, 1.06f}, {0.25f, 0.3f}})
            .alpha({{0, 1}, {0.25f, 0}})
            .build();
    });
}

ClipPtr HelpOut() {
    return once([] {
        return ClipBuilder("HelpOut", 0.35f)
            .scale({{0, 1}, {0.35f, 0.85f}})
            .alpha({{0, 1}, {0.35f, 0}})
            .build();
    });
}

ClipPtr HelpBob() {
    return once([] {
        return ClipBuilder("HelpBob", 0.8f)
            .wrap(WrapMode::Loop)
            .positionY({{0, 0}, {0.4f, 0.12f}, {0.8f, 0}})
            .build();
    });
}

}  // namespace content::clips
