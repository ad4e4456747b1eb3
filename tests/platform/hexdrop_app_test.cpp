// The `hexdrop` program as a child process, on SDL's dummy video and audio drivers.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/kv_store.hpp"
#include "engine/store/folder_lock.hpp"
#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;

using Result = test_support::ChildResult;

// The game is built next to the tests: build/tests/hexdrop_tests and build/app/hexdrop.
fs::path gameBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hexdrop"; }

// Gives each test a temporary folder of its own, which is the child's HOME and holds its data, so
// that runs neither see each other's progress nor touch that of the user running the tests.
class SdlApp : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexdrop-app-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so dir is taken from pattern only
        // afterwards. A failed assertion here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        ASSERT_TRUE(fs::exists(gameBinary())) << gameBinary();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }

    // Runs the game to its end with the dummy drivers, so that no display or sound device is
    // needed. Tests about the drivers themselves call RunChild with their own list instead.
    Result run(std::vector<std::string> args) {
        return test_support::RunChild(gameBinary().string(), std::move(args), dir,
                                      std::vector<std::string>{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                                               "XDG_DATA_HOME=" + (dir / "xdg").string(),
                                                               "HOME=" + dir.string()});
    }

    fs::path dir;
};

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const std::string& png) {
    // The name sits at bytes 1 to 3, the header chunk's type at 12 to 15, the width at 16 to 19
    // and the height at 20 to 23, hence at least 24 bytes. Anything else gives {0, 0}, which
    // matches no size asked for.
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0 || png.compare(12, 4, "IHDR") != 0) return {0, 0};
    // Big-endian: a height of 400 is stored as 00 00 01 90, so 1 << 8 | 0x90 = 400. The casts
    // matter where char is signed, as 0x90 would otherwise extend its sign over the higher bytes.
    auto be32 = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

}  // namespace

TEST_F(SdlApp, ScreenshotWritesAPngOfTheWindowSize) {
    const fs::path shot = dir / "shot.png";
    const Result r = run({"--size", "240x400", "--data-dir", (dir / "data").string(), "--screenshot", shot.string(),
                          "--frames", "3"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(pngSize(test_support::ReadWholeFile(shot)), (std::pair{240, 400}));
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3")) << "progress lives in --data-dir";
}

TEST_F(SdlApp, LevelStartsTheGameSceneAtOnce) {
    const fs::path shot = dir / "level.png";
    const Result r = run({"--level", "2", "--seed", "5", "--data-dir", (dir / "data").string(), "--screenshot",
                          shot.string(), "--frames", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    // No --size is given here, so this also pins the default window size.
    EXPECT_EQ(pngSize(test_support::ReadWholeFile(shot)), (std::pair{480, 800}));
}

TEST_F(SdlApp, BadArgumentsExitWithTwoAndSayWhy) {
    // A well-formed file that holds level 1 alone, so that asking it for level 9 fails for the
    // missing level and not for the file.
    std::ofstream(dir / "levels.xml") << "<bubbles><level id=\"1\" mission=\"1\" bubble=\"30\" maxscore=\"10\"><line>11</line></level></bubbles>";
    const std::string levels = (dir / "levels.xml").string();
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each case pairs arguments with a piece of the message expected on stderr. What the user
    // typed is quoted back tamed: 5000 digits are cut short with dots, and the escape and bell
    // characters each come out as a question mark.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--size", "480"}, "--size"},
        {{"--size", "20x800"}, "--size"},
        {{"--size"}, "--size needs"},
        {{"--level", "0"}, "--level"},
        {{"--seed", "-3"}, "--seed"},
        {{"--frames", "4"}, "--frames only goes with --screenshot"},
        {{"--screenshot", "x.png", "--frames", "0"}, "--frames"},
        {{"--levels", (dir / "missing.xml").string()}, "missing.xml"},
        {{"--levels", std::string(HEXDROP_TEST_DATA) + "/levels/not_xml.xml"}, "not_xml.xml:"},
        {{"--levels", levels, "--level", "9"}, "level 9 is not in " + levels},
        {{"--level", std::string(5000, '9')}, "--level \"999999999999999999999999...\" is not"},
        {{"--size", "\x1b]0;x\a"}, "--size \"?]0;x?\" is not"},
        {{"--steps", "s.json"}, "--steps only goes with --screenshot, --measure or --record"},
        {{"--record", "a.jsonl", "--replay", "b.jsonl"}, "do not go together"},
        {{"--replay", "b.jsonl", "--seed", "4"}, "takes the level, seed"},
        {{"--replay", (dir / "missing.jsonl").string()}, "missing.jsonl"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        // Exit code 2 is for arguments that can't be used; the tests below expect 1 when the
        // arguments are fine but the game can't start.
        EXPECT_EQ(r.code, 2) << c.args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(SdlApp, OnlyTheFakeAdsOptionMakesAVideoPay) {
    // The clicks must come in this order, each button being reached through the one before it, and
    // the first waits until the level is playing. The last 200 frames leave time for the video to
    // end and pay.
    std::ofstream(dir / "video.json") << R"({"steps": [{"until": "playing", "max_frames": 400}, {"click": "plusbutton"},
        {"click": "btn_ShowBuyCoin"}, {"frames": 30}, {"click": "btn_WatchVideo"}, {"frames": 200}]})";
    for (const bool fake : {false, true}) {
        // A data folder for each pass, so that gold earned in one can't be counted in the other.
        const fs::path data = dir / (fake ? "fake" : "plain");
        std::vector<std::string> args{"--level", "1", "--data-dir", data.string(), "--screenshot", (dir / "v.png").string(),
                                      "--steps", (dir / "video.json").string()};
        if (fake) args.push_back("--fake-ads");
        const Result r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // Read from the store after the child has exited, so the 20 gold must have reached the
        // disk and not just the screen. Without the option the default of 0 covers a key that was
        // never written.
        EXPECT_EQ(engine::KeyValueStore::open(data)->getInt("gold", 0), fake ? 20 : 0) << (fake ? "--fake-ads" : "plain");
    }
}

TEST_F(SdlApp, WithoutADisplayItSaysSoAndStops) {
    // Like the list in run(), but without SDL_VIDEODRIVER, so that SDL has to look for a real
    // display.
    const std::vector<std::string> bare{"HOME=" + dir.string(), "XDG_DATA_HOME=" + (dir / "xdg").string(),
                                        "SDL_AUDIODRIVER=dummy"};
    const Result r = test_support::RunChild(gameBinary().string(), {"--data-dir", (dir / "data").string()}, dir, bare);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;

    // A window-less driver asked for by name is not a missing display.
    std::vector<std::string> offscreen = bare;
    offscreen.push_back("SDL_VIDEODRIVER=offscreen");
    const fs::path shot = dir / "shot.png";
    // The same surroundings apart from the driver's name, so the different exit code comes from
    // that alone. The screenshot lets the run end by itself.
    const Result ok = test_support::RunChild(
        gameBinary().string(), {"--data-dir", (dir / "data").string(), "--screenshot", shot.string()}, dir, offscreen);
    EXPECT_EQ(ok.code, 0) << ok.err;
}

TEST_F(SdlApp, HelpAndVersion) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
    const Result version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(version.out.rfind("hexdrop ", 0), 0u) << version.out;
}

TEST_F(SdlApp, BackOnTheHomeScreenEndsTheGameWithItsProgressSaved) {
    const fs::path steps = dir / "steps.json";
    // Waits for the home screen for at most 120 frames before pressing back, since the key means
    // something else in other scenes.
    std::ofstream(steps) << R"({"steps": [{"until": "scene:HomeScene", "max_frames": 120}, {"key": "back"}]})";
    const fs::path shot = dir / "home.png";
    const Result r = run({"--data-dir", (dir / "data").string(), "--steps", steps.string(), "--screenshot",
                          shot.string(), "--frames", "600"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(shot));
    auto store = engine::KeyValueStore::open(dir / "data");
    ASSERT_TRUE(store);
    // The default of -1 tells a missing key from a stored value: reading 1 proves that the child
    // wrote it before it ended.
    EXPECT_EQ(store->getInt("MUSIC", -1), 1);
    EXPECT_EQ(store->getInt("First", -1), 1);
}

// One copy of the game owns a data folder; a second one says so and stops before its window.
TEST_F(SdlApp, ASecondCopyOnTheSameDataFolderStops) {
    // This process plays the first copy. The lock must be taken before the child starts and stay
    // held until it has ended, which it does because first lives to the end of the test.
    engine::DataFolderLock first;
    std::string why;
    ASSERT_EQ(first.acquire(dir / "data", why), engine::DataFolderLock::Result::Held) << why;
    const Result r = run({"--data-dir", (dir / "data").string(), "--screenshot", (dir / "x.png").string(), "--frames", "1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("already running with this data folder"), std::string::npos) << r.err;
    // The missing picture shows that the second copy stopped before it got as far as a screenshot.
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

// A store that cannot be written is not a reason to move the player's file aside; the game
// runs and says once that progress is not being saved.
TEST_F(SdlApp, AnUnwritableStoreRunsInMemoryAndSaysSo) {
    // A folder under the file's name stops the store from opening even for root, whom permission
    // bits would not hold back.
    fs::create_directories(dir / "data" / "prefs.sqlite3");  // in the way of the file
    const Result r = run({"--data-dir", (dir / "data").string(), "--screenshot", (dir / "x.png").string(), "--frames", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("progress is kept in memory"), std::string::npos) << r.err;
    // Still a folder under its old name, so the game neither renamed nor replaced it.
    EXPECT_TRUE(fs::is_directory(dir / "data" / "prefs.sqlite3"));
}

TEST_F(SdlApp, MeasureReportsAPacedRunAsJson) {
    const Result r = run({"--level", "1", "--mute", "--data-dir", (dir / "data").string(), "--measure", "0.5",
                          "--shots-per-second", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    // parse() throws on anything before or after the JSON value, so this also requires that stdout
    // carries the report and nothing else.
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j.at("level"), 1);
    EXPECT_GE(j.at("seconds").get<double>(), 0.5);
    EXPECT_GT(j.at("cpu_ms_per_s").get<double>(), 0);
    const int frames = j.at("frames"), presents = j.at("presents");
    // Half a second at 60 a second is about 30 frames. The wide bounds allow for a busy machine,
    // yet 40 still catches a loop that runs without pacing.
    EXPECT_GT(frames, 10) << "paced at 60 a second";
    EXPECT_LE(frames, 40);
    EXPECT_GE(presents, 1);
    // A frame that changes nothing need not be presented, so there may be fewer presents than
    // frames but not more.
    EXPECT_LE(presents, frames);
    const auto& interval = j.at("interval_ms");
    EXPECT_LE(interval.at("p50").get<double>(), interval.at("p99").get<double>());
    EXPECT_LE(interval.at("p99").get<double>(), interval.at("worst").get<double>());
    EXPECT_GT(j.at("first_present_ms").get<double>(), 0);
    EXPECT_GT(j.at("first_present_monotonic_s").get<double>(), 0);

    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case bad[] = {
        {{"--measure", "2"}, "--measure needs --level"},
        {{"--level", "1", "--measure", "0"}, "--measure"},
        {{"--level", "1", "--measure", "many"}, "--measure"},
        {{"--level", "1", "--shots-per-second", "2"}, "--shots-per-second only goes with --measure"},
        {{"--level", "1", "--measure", "1", "--shots-per-second", "-1"}, "--shots-per-second"},
        {{"--level", "1", "--measure", "1", "--screenshot", "x.png"}, "do not go together"},
    };
    for (const Case& c : bad) {
        const Result e = run(c.args);
        // Names the last argument, since nearly all of these cases begin with the same --level.
        EXPECT_EQ(e.code, 2) << c.args.back() << ": " << e.err;
        EXPECT_NE(e.err.find(c.says), std::string::npos) << e.err;
    }
}
