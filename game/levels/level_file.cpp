/*
 * Turns the level XML into the tables of LevelTables. ReadLevelFile checks the size and creates a
 * LevelFileReader for one call; its read() walks the tree and passes each level element to
 * readLevel, which gathers attributes, hints and cells in local variables and stores them after
 * the last check. A fault travels up as a false return, while failAt leaves its line and message
 * in the caller's error. The number and UTF-8 decoders report malformed input as an empty
 * optional.
 */
#include "game/levels/level_file.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "game/levels/bubble_ids.hpp"

namespace game {

namespace {
// Cell characters count up from this one: '1' is identifier 1, '9' is 9 and ':', the next
// character, is 10.
constexpr char32_t kEmptyCell = U'0';
constexpr int kTimerMission = 5;
constexpr int kRescueMission = 4;

// The four white space characters of XML. Unlike std::isspace this ignores the locale and accepts
// negative char values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The whole text must be one number, with blanks around it and a single sign allowed: " +12 "
// gives 12, while "12a", "1 2", "-" and an empty text give nothing.
std::optional<int> ParseInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // One past INT_MAX is the magnitude of INT_MIN; anything larger is out of range either way.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > kLimit) return std::nullopt;
    }
    if (negative) value = -value;
    // Only a positive 2147483648 is caught here; with a minus sign the same digits are INT_MIN and
    // pass.
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. `s` is
// NUL-terminated and NUL is never a continuation byte, so a cut sequence stops in time.
std::optional<char32_t> DecodeCodePoint(const unsigned char*& s) {
    const unsigned char lead = *s;
    if (lead < 0x80) {
        ++s;
        return lead;
    }
    int length = 0;
    // Bounds of the second byte, narrowed after four leads. E0 raises the start to A0 and F0 to
    // 90, which shuts out overlong forms; ED lowers the end to 9F, which shuts out surrogates; F4
    // lowers it to 8F, which stops at U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t cp = 0;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return std::nullopt;
    }
    if (s[1] < low || s[1] > high) return std::nullopt;
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(s[i])) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 starts as 3, becomes C0 after the shift and
        // E9 with the 29 added.
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    s += length;
    return cp;
}

bool IsElement(pugi::xml_node node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Pre-order successor of `node` inside the subtree of `top`, or null past its end. Without
// `descend` the children of `node` are passed over.
pugi::xml_node NextInSubtree(pugi::xml_node node, pugi::xml_node top, bool descend) {
    if (descend) {
        if (pugi::xml_node child = node.first_child()) return child;
    }
    // Climbs until some ancestor has a next sibling. Testing for `top` before asking for its
    // sibling is what keeps the walk from leaving the subtree.
    while (node && node != top) {
        if (pugi::xml_node sibling = node.next_sibling()) return sibling;
        node = node.parent();
    }
    return {};
}

// Refers to the caller's text, tables and error without owning them, so it must not outlive them.
class LevelFileReader {
public:
    LevelFileReader(std::string_view text, LevelTables& into, LevelReadError& error)
        : text_(text), into_(into), error_(error) {}

    bool read() {
        pugi::xml_document document;
        // load_buffer parses a copy, so text_ stays as it was for lineAt. Naming the encoding
        // stops pugixml from guessing one and keeps its offsets equal to byte positions in text_.
        const pugi::xml_parse_result parsed =
            document.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        // Has to come before the general test, since this status counts as a failure too and would
        // get the parser's own description.
        if (parsed.status == pugi::status_no_document_element) return failAt(0, rootMissing());
        if (!parsed) return failAt(parsed.offset, std::string("not XML: ") + parsed.description());

        const pugi::xml_node root = document.document_element();
        if (!IsElement(root, "bubbles")) return failAt(root.offset_debug(), rootMissing());
        // pugixml accepts several top-level elements, so a second one must be looked for here;
        // comments after the root are let through.
        for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling()) {
            if (other.type() == pugi::node_element) {
                return failAt(other.offset_debug(), "not XML: more than one root element");
            }
        }

        // Levels may sit at any depth and even inside one another; a level's subtree is walked
        // again only when it really holds another level, which keeps the common file one pass.
        for (pugi::xml_node node = root.first_child(); node;) {
            // Stays true for a node that is not a level, so elements wrapped around levels are
            // entered.
            bool holdsLevels = true;
            if (IsElement(node, "level") && !readLevel(node, holdsLevels)) return false;
            node = NextInSubtree(node, root, holdsLevels);
        }
        return true;
    }

private:
    static std::string rootMissing() { return "no root element \"bubbles\""; }

    bool readLevel(pugi::xml_node level, bool& holdsLevels) {
        int id = 0;
        // Read first because the later messages name the level by its id; until then the label is
        // plain "level".
        if (!readAttribute(level, "id", "level", 1, LevelLimits::kMaxLevelId, id)) return false;
        const std::string label = "level " + std::to_string(id);
        if (isKnown(id)) return fail(level, "duplicate level id " + std::to_string(id));

        int mission = 0;
        int timer = 0;
        int bubble = 0;
        int animals = 0;
        int maxScore = 0;
        if (!readAttribute(level, "mission", label, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                           mission)) {
            return false;
        }
        // A level is limited either by time or by shots. Mission 5 needs `timer` and its `bubble`
        // is not looked at; other missions need `bubble`, and mission 4 needs `number_animal` as
        // well.
        if (mission == kTimerMission) {
            if (!readAttribute(level, "timer", label, 1, LevelLimits::kMaxTimerSeconds, timer)) return false;
        } else {
            if (mission == kRescueMission &&
                !readAttribute(level, "number_animal", label, 1, LevelLimits::kMaxAnimals, animals)) {
                return false;
            }
            if (!readAttribute(level, "bubble", label, 1, LevelLimits::kMaxShots, bubble)) return false;
        }
        if (!readAttribute(level, "maxscore", label, 1, LevelLimits::kMaxScore, maxScore)) return false;
        int hints = 0;
        if (!readHints(level, label, hints)) return false;

        std::vector<LevelCell> cells;
        int pieces = 0;
        int y = 0;
        holdsLevels = false;
        for (pugi::xml_node node = level.first_child(); node;) {
            bool holdsElements = true;
            if (IsElement(node, "line")) {
                // y is the number of rows read so far, so rows 0 to 199 pass and the 201st line
                // fails.
                if (y == LevelLimits::kMaxRows) {
                    return fail(node, label + ": more than " + std::to_string(LevelLimits::kMaxRows) + " rows");
                }
                if (const char* fault = readLine(node, y, cells, pieces, holdsElements)) {
                    return fail(node, label + ": " + fault);
                }
                // A line without bubbles takes a row too; skipping it would swap the even and odd
                // widths of the rows below.
                ++y;
            } else if (IsElement(node, "level")) {
                // The walk goes on into the inner level, so its lines also count as rows of this
                // one; the flag makes read() visit it again as a level of its own.
                holdsLevels = true;
            }
            node = NextInSubtree(node, level, holdsElements);
        }
        // An empty field would leave the game waiting for a first shot that can never land.
        if (cells.empty()) return fail(level, label + ": no bubble in its lines");

        // The level goes in whole or not at all, so a fault never leaves half a level behind.
        into_.levelData.emplace(id, std::move(cells));
        into_.missionData.emplace(id, mission);
        if (mission == kTimerMission) {
            into_.timerData.emplace(id, timer);
        } else {
            if (mission == kRescueMission) into_.animalData.emplace(id, animals);
            into_.moveData.emplace(id, bubble);
        }
        // The target is not an attribute but the number of dragon pieces readLine found in the
        // field.
        into_.targetData.emplace(id, pieces);
        into_.maxScoreData.emplace(id, maxScore);
        if (hints != 0) into_.hintData.emplace(id, hints);
        return true;
    }

    // The optional `hint` attribute: known hint names separated by white space.
    bool readHints(pugi::xml_node level, const std::string& label, int& out) {
        // For a missing attribute pugixml gives an empty string, so the loop does not run and
        // `out` keeps its 0.
        std::string_view text = level.attribute("hint").value();
        while (!text.empty()) {
            if (IsBlank(text.front())) {
                text.remove_prefix(1);
                continue;
            }
            std::size_t end = 0;
            while (end < text.size() && !IsBlank(text[end])) ++end;
            const std::string_view word = text.substr(0, end);
            text.remove_prefix(end);
            const auto known = std::find_if(std::begin(kLevelHintNames), std::end(kLevelHintNames),
                                            [word](const LevelHintName& n) { return word == n.name; });
            if (known == std::end(kLevelHintNames)) {
                return fail(level, label + ": unknown hint \"" + engine::quoteShort(word) + "\"");
            }
            // Repeating a name changes nothing; "shoot rule" gives 1 | 4 = 5.
            out |= known->hint;
        }
        return true;
    }

    // The line's text is all text below it, as if markup inside it were not there. Returns
    // null, or what is wrong with the line.
    static const char* readLine(pugi::xml_node line, int y, std::vector<LevelCell>& cells, int& pieces,
                                bool& holdsElements) {
        const int width = y % 2 == 0 ? LevelLimits::kEvenRowCells : LevelLimits::kOddRowCells;
        // Runs on across text nodes, so a line split by markup or CDATA is still one row.
        int x = 0;
        holdsElements = false;
        for (pugi::xml_node node = line.first_child(); node; node = NextInSubtree(node, line, true)) {
            const pugi::xml_node_type type = node.type();
            if (type == pugi::node_element) holdsElements = true;
            if (type != pugi::node_pcdata && type != pugi::node_cdata) continue;
            // Unsigned, because DecodeCodePoint compares bytes of 0x80 and above, which a signed
            // char would turn negative.
            const auto* s = reinterpret_cast<const unsigned char*>(node.value());
            while (*s != 0) {
                const std::optional<char32_t> cp = DecodeCodePoint(s);
                if (!cp) return "line text is not valid UTF-8";
                // Tested before the cell is looked at, so empty cells past the edge are a fault
                // too: twelve zeros on row 0 fail. A shorter line is accepted, and the rest of its
                // row is empty.
                if (x == width) {
                    return y % 2 == 0 ? "line longer than its row (11 cells on even rows)"
                                      : "line longer than its row (10 cells on odd rows)";
                }
                // Empty cells are not stored but still move x on: "0120" on row 0 gives identifier
                // 1 at column 1 and 2 at column 2.
                if (*cp != kEmptyCell) {
                    const int id = static_cast<int>(*cp) - static_cast<int>(kEmptyCell);
                    cells.push_back({x, y, id});
                    if (kindOf(id) == BubbleKind::DragonPiece) ++pieces;
                }
                ++x;
            }
        }
        return nullptr;
    }

    // Both bounds are inclusive, and `out` is written only when the value passes.
    bool readAttribute(pugi::xml_node level, const char* name, const std::string& label, int min, int max, int& out) {
        const pugi::xml_attribute attribute = level.attribute(name);
        if (!attribute) return fail(level, label + ": missing attribute \"" + name + "\"");
        const std::optional<int> value = ParseInteger(attribute.value());
        if (!value) {
            return fail(level, label + ": attribute \"" + name + "\" is not an integer: \"" +
                                   engine::quoteShort(attribute.value()) + "\"");
        }
        if (*value < min || *value > max) {
            return fail(level, label + ": attribute \"" + name + "\" is " + std::to_string(*value) + ", outside " +
                                   std::to_string(min) + " to " + std::to_string(max));
        }
        out = *value;
        return true;
    }

    // Looks beyond levelData because the caller's tables may already hold entries, and emplace
    // would silently keep an old value where the new level's belongs.
    bool isKnown(int id) const {
        return into_.levelData.count(id) != 0 || into_.missionData.count(id) != 0 ||
               into_.moveData.count(id) != 0 || into_.timerData.count(id) != 0 ||
               into_.animalData.count(id) != 0 || into_.targetData.count(id) != 0 ||
               into_.maxScoreData.count(id) != 0;
    }

    bool fail(pugi::xml_node at, std::string message) { return failAt(at.offset_debug(), std::move(message)); }

    // The false it returns lets a caller record the fault and leave in one statement.
    bool failAt(std::ptrdiff_t offset, std::string message) {
        error_.line = lineAt(offset);
        error_.message = std::move(message);
        return false;
    }

    // Counted only when something went wrong, so a clean read never pays for it. A lone CR
    // ends a line as well, as the parser treats it.
    int lineAt(std::ptrdiff_t offset) const {
        const std::size_t end = offset < 0 ? 0 : std::min(static_cast<std::size_t>(offset), text_.size());
        int line = 1;
        for (std::size_t i = 0; i < end; ++i) {
            // A CR followed by LF is passed over and the LF counted, so the pair ends one line,
            // not two.
            if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 == text_.size() || text_[i + 1] != '\n'))) {
                ++line;
            }
        }
        return line;
    }

    std::string_view text_;
    LevelTables& into_;
    LevelReadError& error_;
};

}  // namespace

bool ReadLevelFile(std::string_view text, LevelTables& into, LevelReadError& error) {
    error = {};
    if (text.size() > LevelLimits::kMaxFileBytes) {
        error.line = 1;
        error.message = "the level file is " + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(LevelLimits::kMaxFileBytes) + " a level file may have";
        return false;
    }
    try {
        return LevelFileReader(text, into, error).read();
    } catch (const std::bad_alloc&) {
        // No element can be blamed here, so the error points at the first line.
        error.line = 1;
        error.message = "out of memory while reading the level file";
        return false;
    }
}

std::string FormatLevelError(const std::string& fileName, const LevelReadError& error) {
    return fileName + ":" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace game
