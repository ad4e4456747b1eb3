// Recorded games: made by the windowed game (SDL's dummy drivers), played again headless and
// in the window; changed recordings and other level files are told apart from a match.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"
#include "engine/store/kv_store.hpp"
#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Result = test_support::ChildResult;

// Resolves the running test binary through /proc, climbs two levels and descends into app, so
// build/tests/replay_test would lead to build/app/hexdrop. This works only on Linux, and only
// while the test binary sits exactly one folder below the root that holds app.
fs::path gameBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hexdrop"; }

// getline drops each newline and yields nothing after a final one, so back() on a recording is its
// last record and not an empty string. Blank lines in the middle are kept, which keeps index and
// line number in step.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class Replays : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique suffix over the X's in place, so dir may only be taken from
        // pattern after the call.
        std::string pattern = (fs::temp_directory_path() / "hexdrop-replay-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override {
        // The error_code overload does not throw, so a failed cleanup, or an empty dir after a
        // failed SetUp, cannot fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the windowed game without needing a display or sound device. XDG_DATA_HOME and HOME
    // point into the test's folder, so runs that pass no --data-dir do not look for saved progress
    // in the home of whoever runs the tests.
    Result game(std::vector<std::string> args) {
        return test_support::RunChild(gameBinary().string(), std::move(args), dir,
                                      std::vector<std::string>{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                                               "XDG_DATA_HOME=" + (dir / "xdg").string(),
                                                               "HOME=" + dir.string()});
    }
    Result sim(std::vector<std::string> args) { return test_support::RunChild(HEXDROP_SIM, std::move(args), dir); }

    // Records the steps of tests/data/replays/NAME.json in the window; the recording's path.
    fs::path record(const std::string& name, std::optional<int> level, std::vector<std::string> extra = {}) {
        // Both the recording and its data folder are named after the steps file. Two calls with
        // the same name in one test therefore share saved progress and write to the same .jsonl
        // path, so finish with the first recording before making the second.
        const fs::path file = dir / (name + ".jsonl");
        std::vector<std::string> args = {"--data-dir", (dir / ("data-" + name)).string(), "--seed", "7", "--record",
                                          file.string(), "--steps", std::string(HEXDROP_TEST_DATA "/replays/") + name + ".json"};
        if (level) args.insert(args.end(), {"--level", std::to_string(*level)});
        args.insert(args.end(), extra.begin(), extra.end());
        const Result r = game(args);
        // A function that returns a value cannot use ASSERT, so a failed recording is noted here
        // and its path is still returned; the caller then goes on with whatever is at that path.
        EXPECT_EQ(r.code, 0) << r.err;
        return file;
    }

    fs::path write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, before a child
        // process opens the file. Binary mode keeps the bytes exactly as given.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    fs::path dir;
};

// The end record is the last line of a recording and carries the hash as text. An empty file has
// no last line, so this needs a recording that was written to its end.
std::string endHash(const fs::path& recording) {
    return json::parse(lines(test_support::ReadWholeFile(recording)).back()).at("hash").get<std::string>();
}

}  // namespace

TEST_F(Replays, AGameOfEveryModeReplaysToItsRecordedHashHeadlessAndInTheWindow) {
    const struct {
        const char* name;
        std::optional<int> level;  // none: from the home screen's endless button
        const char* mode;
    } games[] = {{"clear_top", 1, "CLEARTOP_MODE"}, {"dragon", 4, "DESTROYDRAGON_MODE"},
                 {"rescue", 6, "RESCUEDRAGON_MODE"}, {"timer", 8, "TIMER"}, {"endless", std::nullopt, "ENDLESS_MODE"},
                 {"controls", 1, "CLEARTOP_MODE"}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.name);
        // The files stay in dir under their names after each round: controls.jsonl and
        // rescue.jsonl are read again below the loop.
        const fs::path file = record(g.name, g.level);
        const std::string recorded = endHash(file);

        const Result headless = sim({"--replay", file.string()});
        ASSERT_EQ(headless.code, 0) << headless.err;
        const json end = json::parse(headless.out);
        EXPECT_EQ(end["hash"], recorded);
        // A matching hash alone would not show that the intended game was played, since a
        // recording stuck on the home screen could match itself as well. The mode and GameStarted
        // rule that out.
        EXPECT_EQ(end["global"]["gameMode"], g.mode);
        EXPECT_EQ(end["controller"]["GameStarted"], true) << "the recording reached play";

        const fs::path png = dir / (std::string(g.name) + ".png");
        const Result window = game({"--replay", file.string(), "--screenshot", png.string()});
        EXPECT_EQ(window.code, 0) << window.err;
        EXPECT_NE(window.err.find("ended as recorded"), std::string::npos) << window.err;
        EXPECT_TRUE(fs::exists(png));
    }
    // The keys, the pad's buttons and stick and the window's focus are recorded as they came.
    std::set<std::pair<int, bool>> seen;  // kind, and for keys whether a pad button
    for (const std::string& line : lines(test_support::ReadWholeFile(dir / "controls.jsonl"))) {
        const json o = json::parse(line);
        // The header, step and end lines carry no input and are passed over.
        if (!o.contains("input")) continue;
        const int kind = o["input"][0].get<int>();
        // Element 0 is the event kind. For a key event element 6 is the key's index, where values
        // from kKeyCount up are pad buttons; for other kinds the flag stays false, so element 6 is
        // not even read.
        seen.insert({kind, kind == engine::InputEvent::KeyEvent && o["input"][6].get<int>() >= engine::kKeyCount});
    }
    for (const auto& want : {std::pair{int(engine::InputEvent::KeyEvent), false}, std::pair{int(engine::InputEvent::KeyEvent), true},
                             std::pair{int(engine::InputEvent::Stick), false}, std::pair{int(engine::InputEvent::FocusEvent), false}}) {
        EXPECT_TRUE(seen.count(want)) << "no input of kind " << want.first << (want.second ? " (pad)" : "") << " recorded";
    }
    // Paced, as a player watches it (the shortest game): the window closes at the recording's end.
    const Result paced = game({"--replay", (dir / "rescue.jsonl").string()});
    EXPECT_EQ(paced.code, 0) << paced.err;
    EXPECT_NE(paced.err.find("ended as recorded"), std::string::npos) << paced.err;
}

TEST_F(Replays, SavedProgressAtTheStartIsPartOfTheRecording) {
    // A player with spent boosters: the replay must not fall back to a fresh stock.
    const fs::path data = dir / "data-clear_top";
    // A scenario without steps just stores its prefs. It must run before record() and use the
    // folder name record() builds from "clear_top", or the recording would start from other
    // progress.
    ASSERT_EQ(sim({write("spend.json", R"({"data_dir": ")" + data.string() +
                                           R"(", "prefs": {"First": 1, "NumberRainbow": 3, "NumberColumn": 0}, "steps": []})")
                       .string()})
                  .code,
              0);
    const fs::path file = record("clear_top", 1);
    const json header = json::parse(lines(test_support::ReadWholeFile(file)).front());
    EXPECT_EQ(header["prefs"]["NumberColumn"], 0);
    // Only the recording is named on the command line, so the spent NumberColumn has to come from
    // the prefs in its header.
    const Result r = sim({"--replay", file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["bar"]["NumberColumn"], 0);
}

TEST_F(Replays, AChangedInputDivergesHeadlessAndInTheWindow) {
    const fs::path file = record("rescue", 6);
    std::vector<std::string> text = lines(test_support::ReadWholeFile(file));
    // The first shot's press and release a little further to the left.
    int moved = 0;
    for (std::string& line : text) {
        json o = json::parse(line);
        // Only the first two input lines change; later ones, and the end line with the original
        // hash, stay as recorded, so the replay still has the old result to be measured against.
        if (!o.contains("input") || moved == 2) continue;
        // Element 1 is x, so a press at 240 becomes one at 200. Press and release move by the same
        // amount and stay one click.
        o["input"][1] = o["input"][1].get<double>() - 40;
        line = o.dump();
        ++moved;
    }
    // With fewer than two inputs moved, the file could be nearly unchanged and the checks below
    // would prove little.
    ASSERT_EQ(moved, 2);
    std::string changed;
    for (const auto& line : text) changed += line + "\n";
    const fs::path tampered = write("tampered.jsonl", changed);

    const Result headless = sim({"--replay", tampered.string()});
    // Exit code 4 means the game was played and ended differently; 2 means it was refused. The end
    // state is printed even on 4, which is why it can be parsed below.
    EXPECT_EQ(headless.code, 4) << headless.err;
    EXPECT_NE(headless.err.find("diverged"), std::string::npos) << headless.err;
    EXPECT_NE(json::parse(headless.out)["hash"], endHash(file));
    const Result window = game({"--replay", tampered.string(), "--screenshot", (dir / "t.png").string()});
    EXPECT_EQ(window.code, 4) << window.err;
}

TEST_F(Replays, ARecordingForAnotherLevelFileIsRefused) {
    const fs::path file = record("clear_top", 1);
    const std::string other = HEXDROP_TEST_DATA "/levels/game/missions.xml";
    for (const Result& r : {sim({"--replay", file.string(), "--levels", other}),
                            game({"--replay", file.string(), "--levels", other})}) {
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find("another level file"), std::string::npos) << r.err;
    }
    // A game recorded on a level file of its own finds it again, and only it.
    const fs::path own = record("clear_top", 1, {"--levels", other});
    // No --levels is given here, so the level file must be found through the recording itself.
    const Result r = sim({"--replay", own.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(sim({"--replay", own.string(), "--levels", HEXDROP_SHIPPED_LEVELS}).code, 2);
}

TEST_F(Replays, MalformedRecordingsAreRefusedWithTheirLine) {
    const std::string header = lines(test_support::ReadWholeFile(record("dragon", 4))).front();
    // Frame 10 lies after the frames 4 and 5 used in the cases, so this line does not break the
    // frame order itself.
    const std::string end = R"({"end": 10, "hash": "0x0000000000000000"})";
    const struct {
        const char* why;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "empty"},
        {"no end", header + "\n", "no end line"},
        {"not json", header + "\n{frame\n" + end + "\n", "line 2: not a JSON object"},
        {"a later format", R"({"recording": 2})" "\n" + end + "\n", "format 2"},
        {"not a recording", R"({"seed": 1})" "\n" + end + "\n", "not a recorded game"},
        {"frames going back", header + "\n" R"({"frame": 5, "input": [0, 1, 1, 0, 0, 0, 0, 0]})" "\n" R"({"frame": 4, "input": [0, 1, 1, 0, 0, 0, 0, 0]})" "\n" + end + "\n", "line 3"},
        {"an unknown event kind", header + "\n" R"({"frame": 5, "input": [99, 1, 1, 0, 0, 0, 0, 0]})" "\n" + end + "\n", "input kind"},
        {"a coordinate out of range", header + "\n" R"({"frame": 5, "input": [0, 1e30, 1, 0, 0, 0, 0, 0]})" "\n" + end + "\n", "input x"},
        {"an end beyond any game", header + "\n" R"({"end": 99999999999, "hash": "0x0000000000000000"})" "\n", "line 2"},
        {"a step that is no click or call", header + "\n" R"({"frame": 5, "step": {"frames": 9}})" "\n" + end + "\n", "a step is"},
        {"a long line", header + "\n" + std::string(70000, ' ') + "\n" + end + "\n", "longer than"},
        {"lines after the end", header + "\n" + end + "\n" + end + "\n", "after the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Result r = sim({"--replay", write("bad.jsonl", c.text).string()});
        // A malformed file must give 2 and not 4, which would report it as a game that played
        // differently.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(Replays, TheShippedDemoPlaysByTheRulesOfThisBuild) {
    // The demo is found from the level file: two levels up from it, then demo/home_demo.jsonl.
    const fs::path demo = fs::path(HEXDROP_SHIPPED_LEVELS).parent_path().parent_path() / "demo" / "home_demo.jsonl";
    const Result r = sim({"--replay", demo.string()});
    EXPECT_EQ(r.code, 0) << r.err << "\nthe rules changed since the demo was recorded: run scripts/make-demo";
}

TEST_F(Replays, TheWindowsDemoLeavesThePlayersProgressAlone) {
    // 4100 frames: the home screen a minute, then the demo past its first booster.
    const fs::path data = dir / "player";
    // At 60 frames a second the minute takes 3600 frames, which leaves 500 for the demo. Changing
    // the wait or the demo's opening means choosing this count anew.
    const Result r = game({"--data-dir", data.string(), "--screenshot", (dir / "demo.png").string(), "--frames", "4100"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "demo.png"));
    auto store = engine::KeyValueStore::open(data);
    // The default of -1 makes a missing key fail too, instead of passing for an untouched stock.
    EXPECT_EQ(store->getInt("NumberRainbow", -1), 3) << "the demo's booster came out of the player's stock";
    EXPECT_FALSE(store->hasKey("Star-3"));
}
