#pragma once

namespace game {

// What a won level leaves behind, apart from any scene: its stars, its best score, the level
// last played and the next level opened.

// The scores a level's stars are measured against: more than `threeStars` is three stars, more
// than `twoStars` two, and a win is worth one anyway.
struct StarTargets {
    int threeStars = 0;
    int twoStars = 0;
};

int StarsFor(int score, StarTargets targets);

// The coins the stars of a win are worth.
int RewardFor(int stars);

// Saves the records of a win of `level` with `score`: its stars and best score where they beat
// the saved ones, `LastLevel`, and the next level opened. Returns the stars of this win.
int RecordWin(int level, int score, StarTargets targets);

}  // namespace game
