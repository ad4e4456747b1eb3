// The table of player-visible texts: every entry has its own English wording, numbers fill
// their place, and a catalogue translates by English message id, falling back to English for
// what it lacks.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/state/texts.hpp"

using namespace game;

TEST(Texts, EveryTextHasItsOwnEnglishWording) {
    std::set<std::string> seen;
    for (int i = 0; i < texts::Count(); ++i) {
        const std::string english(texts::English(static_cast<Text>(i)));
        EXPECT_FALSE(english.empty()) << i;
        EXPECT_TRUE(seen.insert(english).second) << "two texts share \"" << english << "\", one message id";
    }
    EXPECT_EQ(texts::Get(Text::LevelNumber, 12), "Level 12");
    EXPECT_EQ(texts::Get(Text::Percent, 70), "70%");
    EXPECT_EQ(texts::Get(Text::Paused, 3), "Paused") << "a text with no place for a number stays as it is";
}

TEST(Texts, ACatalogueTranslatesByMessageIdAndFallsBackToEnglish) {
    texts::UseCatalogue({{"Paused", "En pause"}, {"Level {}", "Niveau {}"}, {"Resume", ""}});
    EXPECT_EQ(texts::Get(Text::Paused), "En pause");
    EXPECT_EQ(texts::Get(Text::LevelNumber, 3), "Niveau 3");
    EXPECT_EQ(texts::Get(Text::Resume), "Resume") << "an empty translation is a missing one";
    EXPECT_EQ(texts::Get(Text::Music), "Music");
    texts::UseCatalogue({});
    EXPECT_EQ(texts::Get(Text::Paused), "Paused");
}
