/*
 * Checks what RecordWin returns and saves for a level. It returns the stars of this win, while the
 * saved stars and high score only ever rise; it also records the level as the last one and opens
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/store/prefs.hpp"
#include "game/play/win_records.hpp"
#include "game/state/saved_keys.hpp"

using namespace game;

namespace {

constexpr int kLevel = 7;

// Gives -1 for a key that was never written, so a missing value can't pass for a saved 0.
int pref(const std::string& key) { return engine::Prefs::getInt(key, -1); }

TEST(RecordWin, StarsAndBestScoreKeepTheBetterOfThisWinAndTheSavedOnes) {
    const struct Case {
        const char* what;
        int score, storedStars, storedHigh;  // -1: nothing saved yet
        int stars, savedStars, savedHigh;
    } cases[] = {
        {"above the target", 1001, -1, -1, 3, 3, 1001},
        {"on the target", 1000, -1, -1, 2, 2, 1000},
        {"just above two stars", 501, -1, -1, 2, 2, 501},
        {"on two stars", 500, -1, -1, 1, 1, 500},
        {"a replay with fewer stars and a lower score", 600, 3, 12345, 2, 3, 12345},
        {"a replay with a better score", 2000, 1, 700, 3, 3, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prefs outlast a case, so all the keys checked below are deleted first.
        for (const std::string& key : {SavedKeys::Star(kLevel), SavedKeys::HighScore(kLevel), SavedKeys::Level(kLevel + 1),
                                       std::string(SavedKeys::LastLevel)}) {
            engine::Prefs::deleteKey(key);
        }
        if (c.storedStars >= 0) engine::Prefs::setInt(SavedKeys::Star(kLevel), c.storedStars);
        if (c.storedHigh >= 0) engine::Prefs::setInt(SavedKeys::HighScore(kLevel), c.storedHigh);

        // The limits are strict: above 1000 earns 3 stars, above 500 earns 2, anything else here
        // 1. So 1000 gives 2 and 500 gives 1.
        EXPECT_EQ(RecordWin(kLevel, c.score, {1000, 500}), c.stars);

        EXPECT_EQ(pref(SavedKeys::Star(kLevel)), c.savedStars);
        EXPECT_EQ(pref(SavedKeys::HighScore(kLevel)), c.savedHigh);
        EXPECT_EQ(pref(SavedKeys::LastLevel), kLevel);
        EXPECT_EQ(pref(SavedKeys::Level(kLevel + 1)), 1);
    }
}

}  // namespace
