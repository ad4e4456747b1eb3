/*
 * Turns command-line words into a level file loaded for use and a list of level numbers. The text
 * is parsed first into tables the caller owns, which serve to check the requested range, and the
 * same text is then registered as the game's own resource and read again by the game. Faults in
 * the file are printed here, while a bad number or range comes back as an empty optional for the
 * caller to report.
 */
#include "tools/levels/tool_input.hpp"

#include <cstdlib>
#include <iostream>

#include "content/content.hpp"
#include "engine/core/resources.hpp"
#include "game/levels/map_data.hpp"

using namespace game;

namespace levels {

std::optional<int> Number(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // "12x" leaves end at the x and is refused. An empty string leaves end on the terminator, so
    // it needs its own test.
    if (s.empty() || *end != '\0' || v < 0 || v > 1000000) return std::nullopt;
    return static_cast<int>(v);
}

// Reads FILE strictly; prints the reader's FILE:LINE fault.
bool ReadTables(const std::string& path, std::string& text, LevelTables& tables) {
    std::string error;
    if (!engine::Resources::readFile(path, LevelLimits::kMaxFileBytes, text, error)) {
        std::cerr << path << ":1: " << error << '\n';
        return false;
    }
    LevelReadError fault;
    if (!ReadLevelFile(text, tables, fault)) {
        std::cerr << FormatLevelError(path, fault) << '\n';
        return false;
    }
    return true;
}

// Makes FILE the game's level file for the games played here.
bool UseForGames(const std::string& path, std::string text) {
    // The text must be in place before ReadLevelTables below reads the game's tables.
    engine::Resources::setText("gamedata", std::move(text), path);
    content::RegisterShippedResources();
    return MapData::ReadLevelTables();
}

std::optional<std::vector<int>> Levels(const std::string& range, const LevelTables& tables) {
    std::vector<int> out;
    int first = 0, last = 0;
    if (range == "all") {
        for (const auto& [level, cells] : tables.levelData) out.push_back(level);
        return out;
    }
    if (const auto dash = range.find('-'); dash != std::string::npos) {
        // "3-7" splits into 3 and 7. "-5" has an empty first half, which Number refuses, and "7-3"
        // fails the order test.
        const auto a = Number(range.substr(0, dash)), b = Number(range.substr(dash + 1));
        if (!a || !b || *a > *b) return std::nullopt;
        first = *a, last = *b;
    } else {
        const auto a = Number(range);
        if (!a) return std::nullopt;
        first = last = *a;
    }
    for (int level = first; level <= last; ++level) {
        // One gap refuses the whole range rather than skipping a level.
        if (!tables.levelData.count(level)) return std::nullopt;
        out.push_back(level);
    }
    return out;
}

}  // namespace levels
