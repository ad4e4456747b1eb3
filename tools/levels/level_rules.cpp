/*
 * Checks level tables against design rules and finds where each level stands in the source text.
 * CheckLevel gathers facts about the cells in one pass, then compares the totals with the
 * mission's goal; CheckDesign runs it over every level held and adds the missing ones. Faults are
 * collected as messages, so one broken rule does not hide the next. LevelLines works apart from
 * the tables, on the raw text.
 */
#include "tools/levels/level_rules.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "game/levels/bubble_ids.hpp"

using namespace game;

namespace levels {
namespace {

constexpr int kClearTop = 1, kDragon = 2, kRescue = 4, kTimer = 5;

bool CaptivePart(int id) {
    const BubbleKind k = kindOf(id);
    return k == BubbleKind::LeftPart || k == BubbleKind::Captive || k == BubbleKind::RightPart ||
           k == BubbleKind::BottomPart;
}

// Kinds that only the launcher makes, or that name nothing.
bool Placeable(int id) {
    if (id >= 1 && id <= 2 * kColours) return true;
    if (id < idOf(BubbleKind::Transparent) || id > kLastKind) return false;
    const BubbleKind k = kindOf(id);
    return k != BubbleKind::Hammer && k != BubbleKind::ColumnShot && k != BubbleKind::PowerShot;
}

// The six cells around (x, y) in the file's rows: the game lays even rows unshifted and odd rows
// half a cell to the right.
std::array<std::pair<int, int>, 6> Neighbours(int x, int y) {
    // In an even row the diagonal neighbours are x - 1 and x, in an odd row x and x + 1. So (3, 2)
    // touches (2, 1) and (3, 1) above it, while (3, 1) touches (3, 0) and (4, 0). Coordinates
    // outside the field can come out; Floating drops them because they are not in its cell set.
    const int u = y % 2 == 0 ? 1 : 0;
    return {{{x - 1, y}, {x + 1, y}, {x - u, y - 1}, {x + 1 - u, y - 1}, {x - u, y + 1}, {x + 1 - u, y + 1}}};
}

// Cells not joined to the top row through their neighbours: they would fall with the first shot.
int Floating(const std::vector<LevelCell>& cells) {
    std::set<std::pair<int, int>> all, hung;
    std::vector<std::pair<int, int>> todo;
    for (const LevelCell& c : cells) {
        all.insert({c.x, c.y});
        if (c.y == 0) todo.push_back({c.x, c.y});
    }
    while (!todo.empty()) {
        const auto cell = todo.back();
        todo.pop_back();
        // A cell can be queued by several neighbours before it is handled; the failed insert skips
        // the repeats, so the loop ends.
        if (!hung.insert(cell).second) continue;
        for (const auto& next : Neighbours(cell.first, cell.second)) {
            if (all.count(next) && !hung.count(next)) todo.push_back(next);
        }
    }
    return static_cast<int>(all.size() - hung.size());
}

// Absent entries read as 0, which is no mission, no hint bit and a goal of no captives.
int Lookup(const std::map<int, int>& table, int level) {
    const auto it = table.find(level);
    return it == table.end() ? 0 : it->second;
}

}  // namespace

std::vector<RuleFault> CheckLevel(const LevelTables& t, int level) {
    std::vector<RuleFault> out;
    const auto found = t.levelData.find(level);
    if (found == t.levelData.end()) return out;
    const std::vector<LevelCell>& cells = found->second;
    auto fault = [&](std::string message) { out.push_back({level, std::move(message)}); };
    const int mission = Lookup(t.missionData, level);
    if (mission != kClearTop && mission != kDragon && mission != kRescue && mission != kTimer) {
        fault("mission " + std::to_string(mission) + " is none of 1, 2, 4 and 5");
    }
    int rows = 0, captives = 0, topCells = 0, pieces = 0;
    for (const LevelCell& c : cells) {
        rows = std::max(rows, c.y + 1);
        if (!Placeable(c.id)) {
            // The id is shown as one character counted up from '0', so id 17 appears as 'A'.
            fault("cell " + std::to_string(c.x) + "," + std::to_string(c.y) + " holds '" +
                  std::string(1, static_cast<char>('0' + c.id)) + "', a kind no field holds");
        }
        if (CaptivePart(c.id) && mission != kRescue) {
            fault("a captive's part at " + std::to_string(c.x) + "," + std::to_string(c.y) + " outside a rescue level");
        }
        captives += kindOf(c.id) == BubbleKind::Captive ? 1 : 0;
        pieces += kindOf(c.id) == BubbleKind::DragonPiece ? 1 : 0;
        // Hidden colours count too: they show their colour before they can pop.
        topCells += c.y == 0 && (clearsTopCell(c.id) || isHidden(c.id)) ? 1 : 0;
        if (mission == kTimer && c.y == 0 && kindOf(c.id) == BubbleKind::Rock) {
            fault("a rock in the top row of a level against the clock can never leave");
        }
    }
    if (rows > kMaxDesignRows) {
        fault(std::to_string(rows) + " rows, more than the " + std::to_string(kMaxDesignRows) + " a field may have");
    }
    if (const int n = Floating(cells); n > 0) fault(std::to_string(n) + " bubble(s) hang from nothing");
    // The count must match exactly: six pieces are a fault just as four are.
    if (mission == kDragon && pieces != kDragonGoal) {
        fault(std::to_string(pieces) + " dragon piece(s); the dragon goal is " + std::to_string(kDragonGoal));
    } else if (mission != kDragon && pieces > 0) {
        fault("dragon pieces outside a dragon level");
    }
    if (mission != kDragon && (Lookup(t.hintData, level) & kHintRule2)) {
        fault("the dragon pieces' hint outside a dragon level");
    }
    if (mission == kRescue && captives != Lookup(t.animalData, level)) {
        fault(std::to_string(captives) + " captive(s) for a rescue goal of " + std::to_string(Lookup(t.animalData, level)));
    }
    // This goal is a minimum, so a top row with more than six such cells passes.
    if (mission == kClearTop && topCells < kTopGoal) {
        fault("only " + std::to_string(topCells) + " top-row cell(s) to clear; the goal is " + std::to_string(kTopGoal));
    }
    return out;
}

std::vector<RuleFault> CheckDesign(const LevelTables& tables) {
    std::vector<RuleFault> out;
    for (int level = 1; level <= kMapLevels; ++level) {
        if (!tables.levelData.count(level)) out.push_back({level, "missing: the map shows levels 1 to 100"});
    }
    for (const auto& [level, cells] : tables.levelData) {
        for (RuleFault& f : CheckLevel(tables, level)) out.push_back(std::move(f));
    }
    // Missing levels were added first, so the list is out of order here; with level 1 faulty and
    // level 3 missing it reads 3, 1. The stable sort puts 1 first and keeps each level's own
    // faults in the order CheckLevel found them.
    std::stable_sort(out.begin(), out.end(), [](const RuleFault& a, const RuleFault& b) { return a.level < b.level; });
    return out;
}

std::map<int, int> LevelLines(std::string_view text) {
    std::map<int, int> lines;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return lines;
    std::vector<std::pair<std::ptrdiff_t, int>> offsets;
    for (const pugi::xpath_node& n : doc.select_nodes("//level")) {
        offsets.push_back({n.node().offset_debug(), n.node().attribute("id").as_int()});
    }
    std::sort(offsets.begin(), offsets.end());
    int line = 1;
    std::ptrdiff_t at = 0;
    for (const auto& [offset, id] : offsets) {
        for (; at < offset && at < static_cast<std::ptrdiff_t>(text.size()); ++at) line += text[at] == '\n' ? 1 : 0;
        // emplace keeps the first line when an id is repeated.
        lines.emplace(id, line);
    }
    return lines;
}

}  // namespace levels
