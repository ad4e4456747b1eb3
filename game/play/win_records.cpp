/*
 * Rates a win by its score and writes the level's records to the saved preferences.
 */
#include "game/play/win_records.hpp"

#include <algorithm>

#include "engine/store/prefs.hpp"
#include "game/state/saved_keys.hpp"

namespace game {

// The comparisons are strict: with targets of 1000 and 600, a score of 1000 earns two stars and
// 600 earns one.
int StarsFor(int score, StarTargets targets) {
    if (score > targets.threeStars) return 3;
    if (score > targets.twoStars) return 2;
    return 1;
}

int RewardFor(int stars) { return stars * 5; }

int RecordWin(int level, int score, StarTargets targets) {
    using engine::Prefs;
    const int stars = StarsFor(score, targets);
    Prefs::setInt(SavedKeys::Star(level), std::max(Prefs::getInt(SavedKeys::Star(level), 0), stars));
    if (score > Prefs::getInt(SavedKeys::HighScore(level), 0)) Prefs::setInt(SavedKeys::HighScore(level), score);
    Prefs::setInt(SavedKeys::LastLevel, level);
    Prefs::setInt(SavedKeys::Level(level + 1), 1);
    return stars;
}

}  // namespace game
