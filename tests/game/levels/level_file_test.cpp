/*
 * Feeds level XML to ReadLevelFile and checks the tables it fills or the error it reports. Most
 * inputs are small documents built by Document() or Level(), whose fixed layout makes the expected
 * error lines predictable; others come from test data and from the shipped level file. Tables and
 * error are passed in by the caller and the tables accumulate, so the tests start each read with
 * fresh ones unless an existing entry is the point. The last part damages the shipped file and
 * feeds in random bytes to show that a read always ends in success or a usable error.
 */
#include "game/levels/level_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace game;

namespace {

using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are on disk, so nothing is translated before the reader sees
// it. A file that cannot be opened is recorded as a failure, but the caller still carries on with
// empty text.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<bubbles>\n" + body + "\n</bubbles>\n";
}

// Reducing a table to its keys lets one comparison catch both a missing level and a stray one.
template <typename Table>
std::set<int> Keys(const Table& table) {
    std::set<int> keys;
    for (const auto& entry : table) keys.insert(entry.first);
    return keys;
}

// Keeps "no entry" apart from an entry of 0, which operator[] would blur, and does not add the key
// to the table.
std::optional<int> Find(const std::map<int, int>& table, int key) {
    const auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Every table holds the same levels, except the ones only some missions fill.
void ExpectLevelsExactly(const LevelTables& tables, const std::set<int>& ids) {
    EXPECT_EQ(Keys(tables.levelData), ids);
    EXPECT_EQ(Keys(tables.missionData), ids);
    EXPECT_EQ(Keys(tables.targetData), ids);
    EXPECT_EQ(Keys(tables.maxScoreData), ids);
    // These tables depend on the mission, so a level may be absent from them. What must not happen
    // is an entry for a level that the other tables lack.
    for (const auto* table : {&tables.moveData, &tables.timerData, &tables.animalData}) {
        for (int key : Keys(*table)) EXPECT_TRUE(ids.count(key)) << "stray level " << key;
    }
}

// An expected reading of one level. Cells are written as column, row, identifier, and an empty
// optional means the table must have no entry at all for the level.
struct GoodCase {
    const char* name;
    std::string body;
    int id;
    int mission;
    std::vector<LevelCell> cells;
    int target;
    std::optional<int> move;
    std::optional<int> timer;
    std::optional<int> animals;
};

// A mission needs only some attributes, and those it does not need are not even parsed: mission 5
// accepts bubble="x" because it uses the timer, and mission 1 accepts timer="?".
TEST(LevelFileRead, ReadsCellsAndMissionTables) {
    // A cell's identifier is its character's code point minus 48, and '0' leaves the cell empty.
    // So 'b' (98) gives 50, 'g' (103) gives 55 and ':' (58) gives 10. In "0b0b" the pieces stand
    // in columns 1 and 3, and their number, 2, becomes the target.
    const std::vector<GoodCase> cases = {
        {"empty row still counts",
         R"(<level id="1" mission="1" bubble="20" maxscore="100"><line>000</line><line>01</line></level>)",
         1, 1, {{1, 1, 1}}, 0, 20, {}, {}},
        {"empty element still counts",
         R"(<level id="1" mission="1" bubble="20" maxscore="100"><line/><line>1</line></level>)",
         1, 1, {{0, 1, 1}}, 0, 20, {}, {}},
        {"dragon pieces",
         R"(<level id="1" mission="2" bubble="20" maxscore="100"><line>0b0b</line></level>)",
         1, 2, {{1, 0, 50}, {3, 0, 50}}, 2, 20, {}, {}},
        {"timer mission ignores a malformed bubble",
         R"(<level id="1" mission="5" timer="90" bubble="x" maxscore="100"><line>1</line></level>)",
         1, 5, {{0, 0, 1}}, 0, {}, 90, {}},
        {"rescue mission",
         R"(<level id="1" mission="4" bubble="25" number_animal="2" maxscore="100"><line>g0g</line></level>)",
         1, 4, {{0, 0, 55}, {2, 0, 55}}, 0, 25, {}, 2},
        {"clear-top mission ignores timer and animals",
         R"(<level id="1" mission="1" bubble="20" timer="?" number_animal="" maxscore="100"><line>1</line></level>)",
         1, 1, {{0, 0, 1}}, 0, 20, {}, {}},
        {"identifiers from characters",
         R"(<level id="1" mission="1" bubble="20" maxscore="100"><line>12345au:</line></level>)",
         1, 1, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 5}, {5, 0, 49}, {6, 0, 69}, {7, 0, 10}},
         0, 20, {}, {}},
        {"code points, not bytes",
         "<level id=\"1\" mission=\"1\" bubble=\"20\" maxscore=\"100\"><line>\xC3\xA9&#x263A;1</line></level>",
         1, 1, {{0, 0, 0xE9 - 48}, {1, 0, 0x263A - 48}, {2, 0, 1}}, 0, 20, {}, {}},
        {"text split by markup is one line",
         R"(<level id="1" mission="1" bubble="20" maxscore="100"><line>1<!-- note -->2<![CDATA[3]]></line></level>)",
         1, 1, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}}, 0, 20, {}, {}},
        {"signs and white space",
         "<level id=\" 12 \" mission=\"\t+1\n\" bubble=\"+3\" maxscore=\" 7 \"><line>1</line></level>", 12, 1,
         {{0, 0, 1}}, 0, 3, {}, {}},
        {"level below another element",
         R"(<pack><level id="7" mission="1" bubble="999" maxscore="100000000"><line>1</line></level></pack>)", 7, 1,
         {{0, 0, 1}}, 0, 999, {}, {}},
        {"rows as long as they may be",
         R"(<level id="1" mission="1" bubble="20" maxscore="100"><line>00000000001</line><line>0000000001</line></level>)",
         1, 1, {{10, 0, 1}, {9, 1, 1}}, 0, 20, {}, {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh tables for each case, since nearly all of them use level id 1 and a second one
        // would be refused as a duplicate.
        LevelTables tables;
        LevelReadError error;
        ASSERT_TRUE(ReadLevelFile(Document(c.body), tables, error)) << error.message;
        // Must come before the lookups below: operator[] adds a missing key, which would hide a
        // level that was never stored.
        ExpectLevelsExactly(tables, {c.id});
        EXPECT_EQ(tables.levelData[c.id], c.cells);
        EXPECT_EQ(tables.missionData[c.id], c.mission);
        EXPECT_EQ(tables.targetData[c.id], c.target);
        EXPECT_EQ(Find(tables.moveData, c.id), c.move);
        EXPECT_EQ(Find(tables.timerData, c.id), c.timer);
        EXPECT_EQ(Find(tables.animalData, c.id), c.animals);
    }
}

TEST(LevelFileRead, KeepsReadingOrderAcrossRowsAndLevels) {
    // Level 2 stands first in the text on purpose. Its cells must come out row by row and left to
    // right, while the tables themselves are ordered by id.
    const std::string text = Document(R"(<level id="2" mission="1" bubble="20" maxscore="10">
    <line>1020</line>
    <line>0b3</line>
  </level>
  <level id="1" mission="5" timer="60" maxscore="20"><line>4</line></level>)");
    LevelTables tables;
    LevelReadError error;
    ASSERT_TRUE(ReadLevelFile(text, tables, error)) << error.message;
    EXPECT_EQ(tables.levelData[2], (std::vector<LevelCell>{{0, 0, 1}, {2, 0, 2}, {1, 1, 50}, {2, 1, 3}}));
    EXPECT_EQ(tables.levelData[1], (std::vector<LevelCell>{{0, 0, 4}}));
    EXPECT_EQ(tables.maxScoreData, (std::map<int, int>{{1, 20}, {2, 10}}));
}

// Odd nesting is read literally: a level's lines are all lines below it, a line's text is all
// text below it, and a level inside another is read as well, after it.
TEST(LevelFileRead, ReadsEveryLevelAndLineBelowTheirParents) {
    // The outer line's text joins to "123" and fills row 0. The line nested in it is read again as
    // row 1, and the inner level's line counts as row 2 of level 1 as well as row 0 of level 2.
    const std::string text = Document(R"(<level id="1" mission="1" bubble="20" maxscore="10">
    <line>1<x>2</x><line>3</line></line>
    <level id="2" mission="1" bubble="20" maxscore="10"><line>4</line></level>
  </level>)");
    LevelTables tables;
    LevelReadError error;
    ASSERT_TRUE(ReadLevelFile(text, tables, error)) << error.message;
    EXPECT_EQ(tables.levelData[1], (std::vector<LevelCell>{{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {0, 1, 3}, {0, 2, 4}}));
    EXPECT_EQ(tables.levelData[2], (std::vector<LevelCell>{{0, 0, 4}}));
}

// A file that must be refused. The line counts from 1, and kept lists the levels completed before
// the error, which stay in the tables.
struct BadCase {
    const char* name;
    std::string text;
    int line;
    std::string message;
    std::set<int> kept;
};

TEST(LevelFileRead, RejectsMalformedFiles) {
    const std::string dir = std::string(HEXDROP_TEST_DATA) + "/levels/";
    // Errors found inside a level carry its id, while those about the root element or the id
    // itself cannot. The levels without lines here still expect the attribute's message, so
    // attributes are checked before cells.
    const std::vector<BadCase> cases = {
        {"empty file", ReadWholeFile(dir + "empty.xml"), 1, "no root element \"bubbles\"", {}},
        {"wrong root", ReadWholeFile(dir + "wrong_root.xml"), 2, "no root element \"bubbles\"", {}},
        {"not XML", ReadWholeFile(dir + "not_xml.xml"), 5, "not XML", {}},
        {"plain text", "just some words\n", 1, "no root element \"bubbles\"", {}},
        {"second root", "<bubbles/>\n<bubbles/>\n", 2, "more than one root element", {}},
        {"missing needed attribute", ReadWholeFile(dir + "missing_attribute.xml"), 9,
         "level 3: missing attribute \"number_animal\"", {1, 2}},
        {"missing id", Document(R"(<level mission="1" bubble="20" maxscore="10"><line>1</line></level>)"), 3,
         "missing attribute \"id\"", {}},
        {"missing timer", Document(R"(<level id="4" mission="5" bubble="20" maxscore="10"/>)"), 3,
         "level 4: missing attribute \"timer\"", {}},
        {"missing maxscore", Document(R"(<level id="4" mission="1" bubble="20"/>)"), 3,
         "level 4: missing attribute \"maxscore\"", {}},
        {"not an integer", ReadWholeFile(dir + "not_integer.xml"), 6,
         "level 2: attribute \"bubble\" is not an integer: \"1.5\"", {1}},
        {"duplicate id", ReadWholeFile(dir + "duplicate_id.xml"), 9, "duplicate level id 1", {1, 2}},
        {"unknown hint", Document(R"(<level id="4" mission="1" bubble="20" maxscore="10" hint="shoot jump"><line>1</line></level>)"),
         3, "level 4: unknown hint \"jump\"", {}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTables tables;
        LevelReadError error;
        EXPECT_FALSE(ReadLevelFile(c.text, tables, error));
        EXPECT_EQ(error.line, c.line);
        // Compared as a part of the message, so that wording around it, such as a parser's own
        // detail after "not XML", may differ.
        EXPECT_THAT(error.message, HasSubstr(c.message));
        // Reading stops at the first error without undoing earlier levels, and the failing level
        // must leave nothing behind in any table.
        ExpectLevelsExactly(tables, c.kept);
    }
}

// The hints a level teaches: names in any order and spacing, kept as bits; a level without the
// attribute teaches nothing and has no entry.
TEST(LevelFileRead, ReadsTheHintsALevelTeaches) {
    // The character reference for a tab separates "rule2" from "hammer", so white space other than
    // blanks divides names too. Level 3 has the attribute but names nothing, and like level 4 it
    // gets no entry.
    const std::string text = Document(
        R"(<level id="1" mission="1" bubble="20" maxscore="10" hint=" swap  shoot "><line>1</line></level>)"
        R"(<level id="2" mission="2" bubble="20" maxscore="10" hint="rule rule2&#9;hammer"><line>1</line></level>)"
        R"(<level id="3" mission="1" bubble="20" maxscore="10" hint=""><line>1</line></level>)"
        R"(<level id="4" mission="1" bubble="20" maxscore="10"><line>1</line></level>)");
    LevelTables tables;
    LevelReadError error;
    ASSERT_TRUE(ReadLevelFile(text, tables, error)) << error.message;
    EXPECT_EQ(tables.hintData, (std::map<int, int>{{1, kHintShoot | kHintSwap}, {2, kHintRule | kHintRule2 | kHintHammer}}));
}

TEST(LevelFileRead, RejectsEveryNonInteger) {
    // The two ten-digit values lie one step outside the range of a 32-bit int on either side. The
    // last value is a digit in Unicode but not in ASCII, so only '0' to '9' may count.
    for (const char* value :
         {"", " ", "+", "-", "12a", "1.5", "0x10", "1 2", "++1", "- 1", "2147483648", "-2147483649",
          "99999999999999999999", "\xD9\xA3"}) {
        SCOPED_TRACE(value);
        const std::string text =
            Document(std::string(R"(<level id="3" mission="1" bubble="20" maxscore=")") + value + "\"/>");
        LevelTables tables;
        LevelReadError error;
        EXPECT_FALSE(ReadLevelFile(text, tables, error));
        EXPECT_EQ(error.line, 3);
        EXPECT_THAT(error.message, HasSubstr("level 3: attribute \"maxscore\" is not an integer: \""));
    }
}

// The defaults give a level that is complete apart from what a case changes, so the error seen
// comes from that change. Attributes are inserted as written, and callers supply their own quotes.
std::string Level(const std::string& attributes, const std::string& lines = "<line>1</line>") {
    return Document("<level " + attributes + ">" + lines + "</level>");
}

// Each row holds a single bubble, so only the number of rows can break a limit.
std::string Lines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "<line>1</line>";
    return lines;
}

// Each bound refused with the level's line, and the value just inside it read.
TEST(LevelFileRead, RefusesValuesOutsideTheirRanges) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // empty: reads cleanly
    };
    // Rows count from 0, so the first line is an even row with room for 11 cells and the second an
    // odd row with room for 10. The cases with an empty message sit exactly on a bound, such as
    // 200 rows or 3600 seconds, and must still be read.
    const std::vector<Case> cases = {
        {"no lines", Level(R"(id="1" mission="1" bubble="20" maxscore="100")", ""), "level 1: no bubble in its lines"},
        {"only empty cells", Level(R"(id="1" mission="1" bubble="20" maxscore="100")", "<line>000</line><line/>"),
         "level 1: no bubble in its lines"},
        {"even row of 12", Level(R"(id="1" mission="1" bubble="20" maxscore="100")", "<line>000000000001</line>"),
         "level 1: line longer than its row (11 cells on even rows)"},
        {"odd row of 11",
         Level(R"(id="1" mission="1" bubble="20" maxscore="100")", "<line>1</line><line>00000000001</line>"),
         "level 1: line longer than its row (10 cells on odd rows)"},
        {"ten million cells",
         Level(R"(id="1" mission="1" bubble="20" maxscore="100")", "<line>" + std::string(10000000, '1') + "</line>"),
         "the level file is"},
        {"200 rows", Level(R"(id="1" mission="1" bubble="20" maxscore="100")", Lines(200)), ""},
        {"201 rows", Level(R"(id="1" mission="1" bubble="20" maxscore="100")", Lines(201)), "level 1: more than 200 rows"},
        {"no shots", Level(R"(id="1" mission="1" bubble="0" maxscore="100")"),
         "level 1: attribute \"bubble\" is 0, outside 1 to 999"},
        {"two billion shots", Level(R"(id="1" mission="1" bubble="2147483647" maxscore="100")"),
         "attribute \"bubble\" is 2147483647, outside 1 to 999"},
        {"endless timer", Level(R"(id="1" mission="5" timer="2147483647" maxscore="100")"),
         "attribute \"timer\" is 2147483647, outside 1 to 3600"},
        {"an hour", Level(R"(id="1" mission="5" timer="3600" maxscore="100")"), ""},
        {"no time", Level(R"(id="1" mission="5" timer="0" maxscore="100")"), "attribute \"timer\" is 0"},
        {"no dragons to rescue", Level(R"(id="1" mission="4" bubble="20" number_animal="0" maxscore="100")"),
         "attribute \"number_animal\" is 0, outside 1 to 99"},
        {"negative score target", Level(R"(id="1" mission="1" bubble="20" maxscore="-2147483648")"),
         "attribute \"maxscore\" is -2147483648, outside 1 to 100000000"},
        {"level 0", Level(R"(id="0" mission="1" bubble="20" maxscore="100")"), "attribute \"id\" is 0, outside 1 to 9999"},
        {"level 10000", Level(R"(id="10000" mission="1" bubble="20" maxscore="100")"), "outside 1 to 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTables tables;
        LevelReadError error;
        const bool read = ReadLevelFile(c.text, tables, error);
        // A case that should succeed ends here, because the checks below are about the error.
        if (c.message.empty()) {
            EXPECT_TRUE(read) << error.message;
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_THAT(error.message, HasSubstr(c.message));
        EXPECT_EQ(error.line, c.message.rfind("the level file", 0) == 0 ? 1 : 3);
        EXPECT_TRUE(tables.levelData.empty());
    }
}

TEST(LevelFileRead, QuotesOnlyAShortPrintablePartOfBadValues) {
    LevelTables tables;
    LevelReadError error;
    const std::string digits(5000, '7');
    // The value opens with a control byte and runs on for thousands of digits. The byte must
    // appear as '?' and the digits must be cut off, so that an error printed to a terminal stays
    // short and harmless to its display.
    ASSERT_FALSE(ReadLevelFile(Level("id=\"1\" mission=\"1\" bubble=\"20\" maxscore=\"\x1b[2J" + digits + "\""), tables, error));
    EXPECT_LT(error.message.size(), 120u) << error.message;
    EXPECT_THAT(error.message, HasSubstr("is not an integer: \"?[2J777"));
    // Holds whether char is signed or not: a byte above 0x7f is either negative or too large, and
    // fails in both cases.
    for (char c : error.message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error.message;
}

TEST(LevelFileRead, RejectsInvalidUtf8InLines) {
    // Cut sequences, stray continuation, bad lead, overlong, surrogate, beyond U+10FFFF.
    for (const char* bytes :
         {"\xC3(", "\xE2\x82(", "\x80", "\xFF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        // Printed in escaped form, because the raw bytes are not valid text for a test log.
        SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
        const std::string text = Document(R"(<level id="1" mission="1" bubble="20" maxscore="10"><line>1</line>
<line>2)" + std::string(bytes) + "</line></level>");
        LevelTables tables;
        LevelReadError error;
        EXPECT_FALSE(ReadLevelFile(text, tables, error));
        EXPECT_EQ(error.line, 4);
        EXPECT_EQ(error.message, "level 1: line text is not valid UTF-8");
        // The first line of the level was sound, yet nothing is stored: a level enters the tables
        // whole or not at all.
        EXPECT_TRUE(tables.levelData.empty());
    }
}

TEST(LevelFileRead, RefusesAnIdAlreadyInTheTables) {
    LevelTables tables;
    // Only the timer table knows level 5, which shows that the duplicate check looks beyond
    // levelData. The level in the text has no lines either, so the duplicate must be noticed
    // before the missing cells.
    tables.timerData[5] = 60;
    LevelReadError error;
    EXPECT_FALSE(ReadLevelFile(Document(R"(<level id="5" mission="1" bubble="20" maxscore="10"/>)"), tables, error));
    EXPECT_EQ(error.message, "duplicate level id 5");
    EXPECT_TRUE(tables.levelData.empty());
}

TEST(LevelFileRead, FormatsErrorsForTools) {
    // The shape path:line: message is the one many editors and build tools turn into a jump to the
    // place.
    EXPECT_EQ(FormatLevelError("gamedata.xml", {7, "level 3: missing attribute \"bubble\""}),
              "gamedata.xml:7: level 3: missing attribute \"bubble\"");
}

int CountCells(const std::vector<LevelCell>& cells, int id) {
    int count = 0;
    for (const LevelCell& cell : cells) count += cell.id == id ? 1 : 0;
    return count;
}

// Guards the game's real level data against edits that still parse but break its rules. A read
// failure stops the test at once, with the error in the form an editor understands.
TEST(LevelFileShipped, ReadsCleanlyWithPlayableLevels) {
    LevelTables tables;
    LevelReadError error;
    ASSERT_TRUE(ReadLevelFile(ReadWholeFile(HEXDROP_SHIPPED_LEVELS), tables, error))
        << FormatLevelError(HEXDROP_SHIPPED_LEVELS, error);

    std::set<int> ids;
    // The shipped ids must run from 1 to 100 without a gap.
    for (int id = 1; id <= 100; ++id) ids.insert(id);
    ExpectLevelsExactly(tables, ids);

    std::set<int> missions;
    std::set<int> kinds;
    for (const auto& [id, cells] : tables.levelData) {
        SCOPED_TRACE("level " + std::to_string(id));
        // at() throws for an absent level, whereas operator[] would quietly add a 0 and let the
        // checks go on with it.
        const int mission = tables.missionData.at(id);
        missions.insert(mission);
        EXPECT_FALSE(cells.empty());
        for (const LevelCell& cell : cells) {
            kinds.insert(cell.id);
            // The same row widths as the reader enforces: columns 0 to 10 on even rows and 0 to 9
            // on odd ones.
            EXPECT_LT(cell.x, cell.y % 2 == 0 ? 11 : 10) << "row " << cell.y << " too long";
            if (id <= 3) {
                EXPECT_TRUE(cell.id >= 1 && cell.id <= 5) << "early levels use colours only";
            }
        }
        // The target is the number of pieces found in the cells, so each mission 2 level must hold
        // exactly five and the others none.
        EXPECT_EQ(tables.targetData.at(id), mission == 2 ? 5 : 0);
        if (mission == 4) {
            // The attribute is written by hand or by a tool, independently of the cells. If it
            // exceeded the cells with id 55, the level could not be completed.
            EXPECT_EQ(tables.animalData.at(id), CountCells(cells, 55));
        }
        // Budgets are tuned against the bot (scripts/make-levels), never below a few shots.
        if (mission == 5) {
            EXPECT_TRUE(tables.timerData.at(id) >= 15 && tables.timerData.at(id) <= 120);
        } else {
            EXPECT_TRUE(tables.moveData.at(id) >= 6 && tables.moveData.at(id) <= 60);
        }
    }
    // An exact comparison: it fails when one of the four missions is no longer used and also when
    // another number turns up.
    EXPECT_EQ(missions, (std::set<int>{1, 2, 4, 5}));
    // These kinds must each occur somewhere in the shipped levels; further kinds are allowed.
    for (int kind : {6, 7, 8, 9, 49, 51, 52, 53, 58, 59, 60, 61, 62, 64, 67, 68, 69}) {
        EXPECT_TRUE(kinds.count(kind)) << "kind " << kind << " appears in no level";
    }
}

// Whatever the bytes, a read ends with either success or a located, worded error.
void ExpectGracefulRead(const std::string& text) {
    LevelTables tables;
    LevelReadError error;
    if (!ReadLevelFile(text, tables, error)) {
        EXPECT_GE(error.line, 1);
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(LevelFileFuzz, SurvivesTruncatedAndRandomInput) {
    const std::string shipped = ReadWholeFile(HEXDROP_SHIPPED_LEVELS);
    // Cuts the file after every possible byte, including none and all, so a break inside a tag, an
    // attribute or a character is covered. The work grows with the square of the file's size.
    for (std::size_t length = 0; length <= shipped.size(); ++length) ExpectGracefulRead(shipped.substr(0, length));

    // A fixed seed makes a failure repeatable with the same standard library. The distributions
    // may map the numbers differently in another one.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> anyLength(0, 300);
    // Drawn from markup characters, letters of the element names and partial UTF-8, so the random
    // text gets further into the parser than plain random bytes would.
    const std::string alphabet = "<>/=\"' \n\t&;#x0123456789abgbubbleslevelline!?[]-CDATA\xC3\xA9\x80\xFF";
    std::uniform_int_distribution<std::size_t> anyLetter(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> anyPlace(0, shipped.size() - 1);
    for (int i = 0; i < 500; ++i) {
        // Every round starts from an undamaged copy. Otherwise the changes would pile up and later
        // rounds would fail early on the same broken spot.
        std::string damaged = shipped;
        // At most eight bytes change, as two draws may hit the same place, so most of the
        // structure survives and deeper checks are reached.
        for (int k = 0; k < 8; ++k) damaged[anyPlace(random)] = static_cast<char>(anyByte(random));
        ExpectGracefulRead(damaged);

        std::string bytes;
        std::string markup;
        // The length is drawn once, when the loop starts; a draw of 0 gives an empty text, which
        // must also be handled.
        for (std::size_t k = anyLength(random); k > 0; --k) bytes += static_cast<char>(anyByte(random));
        for (std::size_t k = anyLength(random); k > 0; --k) markup += alphabet[anyLetter(random)];
        ExpectGracefulRead(bytes);
        ExpectGracefulRead(markup);
    }
}

}  // namespace
