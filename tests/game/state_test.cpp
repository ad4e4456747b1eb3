/*
 * Checks that starting a game resets its state, and that game modes convert to names and numbers
 * and back.
 */
#include <gtest/gtest.h>

#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"

using namespace game;

TEST(GameManager, ANewGameReplacesTheLastOnesStateWithFreshValues) {
    GameManager& first = GameManager::StartNew();
    first.CurrentScore = 900;
    first.BonusScore = 8;
    GameManager& second = GameManager::StartNew();
    EXPECT_EQ(GameManager::currentInstance.get(), &second);
    EXPECT_EQ(second.CurrentScore, 0);
    // The fresh bonus value is 1 and not 0, so 8 must go back to 1.
    EXPECT_EQ(second.BonusScore, 1);
    EXPECT_FLOAT_EQ(second.speedFlyStatic, 1.0f);
    EXPECT_FLOAT_EQ(second.speedFlySupport, 1.0f);
}

TEST(GlobalData, ModeNamesAreTheSavedKeysAndRoundTrip) {
    using M = GlobalData::GameMode;
    for (M m : {M::CLEARTOP_MODE, M::DESTROYDRAGON_MODE, M::ENDLESS_MODE, M::RESCUEDRAGON_MODE, M::TIMER}) {
        EXPECT_EQ(GameModeFromName(GameModeName(m)), m);
        EXPECT_EQ(GameModeFromNumber(static_cast<int>(m)), m);
    }
    EXPECT_EQ(GameModeName(M::RESCUEDRAGON_MODE), "RESCUEDRAGON_MODE");
    // No mode has the number 0, and names must match in case, so both lookups come back empty.
    EXPECT_FALSE(GameModeFromNumber(0));
    EXPECT_FALSE(GameModeFromName("timer"));
}
