#pragma once
// The few rules in which the two boards part ways inside the code they share: the classic
// board plays by the defaults, the endless board sets its own when it is made.

#include <algorithm>
#include <cstddef>
#include <span>

#include "game/levels/bubble_ids.hpp"

namespace game {

struct BoardRules {
    // "TouchBall" for a shot touching plain or transparent bubbles; otherwise it sounds for a
    // shot that pops nothing.
    bool touchSounds = true;
    bool blastSounds = true;  // "Bomb" for a fire or row blast
    bool cloudSounds = true;  // "CloudBreak" for a hidden colour uncovered by a shot beside it
    int doubleScoreCombo = 6;
    // Whether the combo of a fire or row blast can switch double score on.
    bool blastCombosDouble = true;
    // A rainbow's pops ripple out from it (reversed, rising delays), or all go at once.
    bool rainbowWave = true;
    // A column shot's bubbles count towards the power shot's blast.
    bool columnFeedsPower = false;
    // Kinds that every blast leaves in place and at which a power shot stops.
    std::span<const BubbleKind> blastProof;
    // How many top-row bubbles the hanging search starts from.
    std::size_t maxAnchors = 10;

    bool spares(BubbleKind kind) const { return std::find(blastProof.begin(), blastProof.end(), kind) != blastProof.end(); }
};

}  // namespace game
