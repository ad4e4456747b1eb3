// The design rules hexdrop-levels check holds the shipped levels to, over small level files:
// each bad field breaks one rule and is named for it, a sound one of every mission passes.

#include <gtest/gtest.h>

#include <string>

#include "game/levels/level_file.hpp"
#include "tools/levels/level_rules.hpp"

using namespace game;

namespace {

// Feeds level text through the real reader and then the rule checks, and compares the messages
// that come back. Most tests go by way of Faults, which reads one level wrapped in the root
// element and joins what CheckLevel says of it; the last test reads a whole file itself and runs
// CheckDesign and LevelLines over it. Text the reader refuses fails the test at the read, so a
// level meant to break a design rule must still be readable.
LevelTables Read(const std::string& levels) {
    LevelTables tables;
    LevelReadError error;
    EXPECT_TRUE(ReadLevelFile("<bubbles>" + levels + "</bubbles>", tables, error)) << error.message;
    return tables;
}

// Looks only at level 1, so the text passed in must hold a level with id 1. Each message ends in a
// newline; an empty result means that the level broke no rule.
std::string Faults(const std::string& level) {
    std::string all;
    for (const auto& f : levels::CheckLevel(Read(level), 1)) all += f.message + "\n";
    return all;
}

// The rows are 11 cells wide when even and 10 when odd. The dragon level carries exactly five b
// cells, the rescue level as many g cells as its number_animal, and the level against the clock
// has a timer in place of a bubble count and keeps its rock, c, out of the top row.
TEST(LevelRules, SoundLevelsOfEveryMissionPass) {
    for (const char* level : {
             R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>11223344556</line><line>1122334455</line></level>)",
             R"(<level id="1" mission="2" bubble="20" maxscore="1"><line>11223344556</line><line>1b2b3b4b5b</line></level>)",
             R"(<level id="1" mission="4" number_animal="2" bubble="20" maxscore="1"><line>11223344556</line><line>1g22334g55</line></level>)",
             R"(<level id="1" mission="5" timer="60" maxscore="1"><line>112233</line><line>11c2334455</line></level>)",
         }) {
        EXPECT_EQ(Faults(level), "") << level;
    }
}

TEST(LevelRules, EachBrokenRuleIsNamed) {
    // An empty fault marks a level that must pass, placed beside a near neighbour that must not.
    // Five rocks in the top row leave 11 - 5 = 6 cells to clear, which meets the goal of 6; seven
    // leave 4, which does not.
    const struct {
        const char* level;
        const char* fault;
    } cases[] = {
        {R"(<level id="1" mission="3" bubble="20" maxscore="1"><line>11111111111</line></level>)", "mission 3"},
        // A bubble two rows below the field with an empty row between.
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>11111111111</line><line>0</line><line>1</line></level>)",
         "1 bubble(s) hang from nothing"},
        // Odd rows sit half a cell to the right: the last cell of row 1 touches only row 0's last.
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>1111111111</line><line>0000000001</line><line>00000000001</line></level>)",
         ""},
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>11111111110</line><line>0000000000</line><line>00000000001</line></level>)",
         "1 bubble(s) hang from nothing"},
        {R"(<level id="1" mission="2" bubble="20" maxscore="1"><line>11111111111</line><line>1b2b3b4b55</line></level>)",
         "4 dragon piece(s); the dragon goal is 5"},
        {R"(<level id="1" mission="2" bubble="20" maxscore="1"><line>11111111111</line><line>bbbbbb1111</line></level>)",
         "6 dragon piece(s)"},
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>11111111111</line><line>b111111111</line></level>)",
         "dragon pieces outside a dragon level"},
        {R"(<level id="1" mission="1" bubble="20" maxscore="1" hint="rule rule2"><line>11111111111</line></level>)",
         "the dragon pieces' hint outside a dragon level"},
        {R"(<level id="1" mission="4" number_animal="3" bubble="20" maxscore="1"><line>11111111111</line><line>g11111111g</line></level>)",
         "2 captive(s) for a rescue goal of 3"},
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>11111111111</line><line>g111111111</line></level>)",
         "a captive's part at 0,1 outside a rescue level"},
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>11111ccccc1</line></level>)",
         ""},  // six are enough
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>1111ccccccc</line></level>)",
         "only 4 top-row cell(s) to clear; the goal is 6"},
        {R"(<level id="1" mission="5" timer="60" maxscore="1"><line>1c111111111</line></level>)",
         "a rock in the top row of a level against the clock"},
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>1111111111q</line></level>)", "holds 'q', a kind no field holds"},
        {R"(<level id="1" mission="1" bubble="20" maxscore="1"><line>11111111111</line><line>1111;11111</line></level>)",
         "holds ';'"},
    };
    // A fault is looked for as a part of the joined messages, so a level may break other rules as
    // well and its row still holds. Only the rows with an empty fault demand that nothing at all
    // is reported.
    for (const auto& c : cases) {
        const std::string faults = Faults(c.level);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(faults, "") << c.level;
        } else {
            EXPECT_NE(faults.find(c.fault), std::string::npos) << c.level << "\ngave: " << faults;
        }
    }
}

// One row past the limit of 20. Column 0 is filled in every row, and each of those cells touches
// the one above in spite of the half-cell shift, so the field hangs together and its depth is what
// is at fault.
TEST(LevelRules, AFieldDeeperThanTheWindowOfAreaEffectsIsRefused) {
    std::string level = R"(<level id="1" mission="1" bubble="20" maxscore="1">)";
    for (int y = 0; y < 21; ++y) level += "<line>1</line>";
    EXPECT_NE(Faults(level + "</level>").find("21 rows, more than the 20"), std::string::npos);
}

// Level 2 stands before level 1 and a blank line lies between them, so neither the order in the
// file nor a count of levels could give the right line numbers.
TEST(LevelRules, TheWholeFileNeedsEveryLevelOfTheMapAndNamesLinesOfLevels) {
    const std::string text =
        "<bubbles>\n"
        "  <level id=\"2\" mission=\"1\" bubble=\"20\" maxscore=\"1\"><line>11111111111</line></level>\n"
        "\n"
        "  <level id=\"1\" mission=\"1\" bubble=\"20\" maxscore=\"1\"><line>11111111111</line></level>\n"
        "</bubbles>\n";
    LevelTables tables;
    LevelReadError error;
    ASSERT_TRUE(ReadLevelFile(text, tables, error));
    const auto faults = levels::CheckDesign(tables);
    // The map has 100 levels and the file holds two sound ones, which leaves one fault for each of
    // levels 3 to 100, in that order. The count is asserted first because front and back need a
    // list that is not empty.
    ASSERT_EQ(faults.size(), 98u);
    EXPECT_EQ(faults.front().level, 3);
    EXPECT_EQ(faults.back().level, 100);
    EXPECT_EQ(levels::LevelLines(text), (std::map<int, int>{{1, 4}, {2, 2}}));
}

}  // namespace
