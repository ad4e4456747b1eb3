// hexdrop-levels: the level designer's tool.
//   hexdrop-levels check FILE [--seeds K] [--jobs J]
//   hexdrop-levels render FILE LEVELS OUT.png [--jobs J]
//   hexdrop-levels play FILE LEVELS --seeds K [--first-seed S] [--jobs J]
// LEVELS is a level number, a range A-B or "all". See hexdrop-levels(6).

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "game/levels/level_file.hpp"
#include "tools/levels/bot.hpp"
#include "tools/levels/forks.hpp"
#include "tools/levels/level_rules.hpp"
#include "tools/levels/tool_input.hpp"

using namespace game;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace levels;

// Levels of this mission are budgeted in seconds, the others in shots.
constexpr int kTimerMission = 5;
// What the bot's quickest win must leave over: a level never asks for the bot's best game.
constexpr int kShotMargin = 2;
constexpr float kSecondsMargin = 5;

// `render` is a program of its own beside this one (see render_main.cpp).
int RunRenderer(int argc, char** argv) {
    std::error_code ec;
    // The renderer is sought in the directory of the running program, because execv does not
    // search PATH.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const std::string renderer = (self.parent_path() / "hexdrop-levels-render").string();
    // The renderer's path takes the place of argv[0], and copying from 2 drops this program's name
    // and the word render. The list points into renderer and argv, and execv needs the null at its
    // end.
    std::vector<char*> args{const_cast<char*>(renderer.c_str())};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execv(renderer.c_str(), args.data());
    // execv returns only when it fails, so a started renderer supplies the exit status itself.
    std::cerr << "hexdrop-levels: cannot start " << renderer << '\n';
    return kFaults;
}

int Usage() {
    std::cerr << "usage: hexdrop-levels check FILE [--seeds K] [--jobs J]\n"
                 "       hexdrop-levels render FILE LEVELS OUT.png [--jobs J]\n"
                 "       hexdrop-levels play FILE LEVELS --seeds K [--first-seed S] [--jobs J]\n"
                 "LEVELS: a level number, a range A-B, or all\n";
    return kUsage;
}

struct Options {
    std::vector<std::string> words;  // the command and its operands
    // At 0, check runs no games and play shows the usage.
    int seeds = 0;
    int firstSeed = 1;
    // hardware_concurrency may report 0 when the count is unknown, hence the floor of 1.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// Sorts arguments into option values and plain words, which keep their order: play F 3-5 --seeds 8
// gives the words play, F and 3-5 and seeds 8. An unknown -- option, or an option without a valid
// number after it, gives no result. A repeated option keeps its last value.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        int* target = a == "--seeds" ? &o.seeds : a == "--first-seed" ? &o.firstSeed : a == "--jobs" ? &o.jobs : nullptr;
        if (target) {
            const auto v = i + 1 < argc ? Number(argv[i + 1]) : std::nullopt;
            if (!v) return std::nullopt;
            *target = *v;
            ++i;
        } else if (a.rfind("--", 0) == 0) {
            return std::nullopt;
        } else {
            o.words.push_back(a);
        }
    }
    return o;
}

// Takes a copy because it sorts. An even count averages the middle two: 9, 1, 4, 2 sorts to 1, 2,
// 4, 9 and gives 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

json Spread(const std::vector<double>& v) {
    return {{"mean", Mean(v)}, {"median", Median(v)}, {"max", v.empty() ? 0 : *std::max_element(v.begin(), v.end())}};
}

// One JSON object a level: how the bot did over the seeds.
std::vector<json> PlayAll(const LevelTables& tables, const std::vector<int>& levels, const Options& o) {
    const std::size_t seeds = static_cast<std::size_t>(o.seeds);
    // Level and seed are packed into one task index: with 2 levels and 3 seeds, task 4 plays the
    // second level with firstSeed + 1. Each game gets its own process because it spends the
    // process's game state. With 0 seeds there are no tasks, so the division never runs.
    const auto results = levels::RunForked<levels::GameResult>(levels.size() * seeds, o.jobs, [&](std::size_t i) {
        return levels::PlayLevel(levels[i / seeds], static_cast<std::uint64_t>(o.firstSeed) + i % seeds);
    });
    std::vector<json> out;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const int level = levels[l];
        // at() throws for an absent level, so each one passed in needs a mission here, and a
        // maxscore and budget entry below.
        const int mission = tables.missionData.at(level);
        const bool timer = mission == kTimerMission;
        int wins = 0, stuck = 0, errors = 0;
        std::vector<int> stars(4, 0);
        std::vector<double> starsWon, shots, seconds, scores;
        json games = json::array();
        for (std::size_t s = 0; s < seeds; ++s) {
            const auto& r = results[l * seeds + s];
            const std::uint64_t seed = static_cast<std::uint64_t>(o.firstSeed) + s;
            errors += r ? r->errors : 0;
            // A process that died without an answer counts as stuck. Its entry has no won field,
            // which Check reads as false.
            if (!r || r->stuck) {
                ++stuck;
                games.push_back({{"seed", seed}, {"stuck", true}});
                continue;
            }
            games.push_back({{"seed", seed}, {"won", r->won}, {"stars", r->stars}, {"score", r->score},
                             {"shots", r->shots}, {"seconds", r->seconds}});
            // Losses stay in the games list, but the star, shot, time and score figures describe
            // wins only.
            if (!r->won) continue;
            ++wins;
            ++stars[static_cast<std::size_t>(std::clamp(r->stars, 0, 3))];
            starsWon.push_back(r->stars);
            shots.push_back(r->shots);
            seconds.push_back(r->seconds);
            scores.push_back(r->score);
        }
        // The win rate divides by all seeds, stuck games included: 6 wins, 3 losses and 1 stuck
        // give 0.6. The three star counts cover wins with 1, 2 and 3 stars.
        json j = {{"level", level},
                  {"mission", mission},
                  {"budget", timer ? tables.timerData.at(level) : tables.moveData.at(level)},
                  {"maxscore", tables.maxScoreData.at(level)},
                  {"seeds", seeds},
                  {"wins", wins},
                  {"win_rate", seeds ? static_cast<double>(wins) / static_cast<double>(seeds) : 0.0},
                  {"stars_mean", Mean(starsWon)},
                  {"stars", {stars[1], stars[2], stars[3]}},
                  {"shots_used", Spread(shots)},
                  {"seconds_used", Spread(seconds)},
                  {"score", Spread(scores)},
                  {"stuck", stuck},
                  {"errors", errors},
                  {"games", std::move(games)}};
        out.push_back(std::move(j));
    }
    return out;
}

int Check(const std::string& path, const Options& o) {
    std::string text;
    LevelTables tables;
    if (!ReadTables(path, text, tables)) return kFaults;
    const auto lines = levels::LevelLines(text);
    auto where = [&](int level) {
        const auto it = lines.find(level);
        return path + ":" + std::to_string(it == lines.end() ? 1 : it->second) + ": level " + std::to_string(level) + ": ";
    };
    int faults = 0;
    for (const auto& f : levels::CheckDesign(tables)) {
        std::cerr << where(f.level) << f.message << '\n';
        ++faults;
    }
    // One rule fault in any level is enough to skip the games for all.
    if (o.seeds > 0 && faults == 0) {
        if (!UseForGames(path, text)) return kFaults;
        std::vector<int> all;
        for (const auto& [level, cells] : tables.levelData) all.push_back(level);
        for (const json& r : PlayAll(tables, all, o)) {
            const int level = r["level"].get<int>();
            const bool timer = r["mission"].get<int>() == kTimerMission;
            const double budget = r["budget"].get<double>();
            if (r["stuck"].get<int>() > 0 || r["errors"].get<int>() > 0) {
                std::cerr << where(level) << "the game met " << r["errors"] << " caught error(s) and stuck " << r["stuck"]
                          << " time(s) in " << o.seeds << " games\n";
                ++faults;
            }
            if (r["wins"].get<int>() == 0) {
                std::cerr << where(level) << "the bot won none of " << o.seeds << " games\n";
                ++faults;
                continue;
            }
            // Starting from the budget, need drops to the quickest win. With a budget of 30 shots
            // and wins in 26 and 29, need is 26 and 26 + 2 fits; had 29 been the best, 31 would be
            // a fault.
            double need = budget;
            for (const json& g : r["games"]) {
                if (g.value("won", false)) need = std::min(need, g[timer ? "seconds" : "shots"].get<double>());
            }
            const double margin = timer ? kSecondsMargin : kShotMargin;
            if (need + margin > budget) {
                std::cerr << where(level) << "the bot's quickest win needs " << need << (timer ? " s" : " shots")
                          << " of " << budget << ": less than " << margin << " to spare\n";
                ++faults;
            }
        }
    }
    if (faults) std::cerr << path << ": " << faults << " fault(s)\n";
    return faults ? kFaults : kOk;
}

int Play(const std::string& path, const std::string& range, const Options& o) {
    std::string text;
    LevelTables tables;
    if (!ReadTables(path, text, tables)) return kFaults;
    const auto levels = Levels(range, tables);
    if (!levels || o.seeds < 1) return Usage();
    if (!UseForGames(path, text)) return kFaults;
    // PlayAll returns after the last game, so nothing is printed until then.
    for (const json& r : PlayAll(tables, *levels, o)) std::cout << r.dump() << '\n';
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogPrefix("hexdrop-levels");
    const auto o = Parse(argc, argv);
    if (!o || o->words.empty()) return Usage();
    const auto& w = o->words;
    if (w[0] == "check" && w.size() == 2) return Check(w[1], *o);
    if (w[0] == "play" && w.size() == 3) return Play(w[1], w[2], *o);
    // Parse has already had to accept the arguments, but the operand count is not checked here;
    // the raw argv goes on.
    if (w[0] == "render") return RunRenderer(argc, argv);
    return Usage();
}
