/*
 * Plays a recording without a window and reports by exit code whether it ended as recorded.
 * LoadRecording parses the file and puts the right level text in place; RunHeadlessReplay then
 * builds a world from the header, steps it until the replayer has no more to do, and compares the
 * end. The snapshot goes to `out` and messages go to standard error, so the two can be separated.
 */
#include "app/replay/headless_replay.hpp"

#include <iostream>

#include "app/replay/recording.hpp"
#include "app/shipped_files.hpp"
#include "app/replay/replayer.hpp"
#include "app/sim/snapshot.hpp"
#include "app/sim/state_hash.hpp"
#include "content/content.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/store/kv_store.hpp"
#include "game/levels/level_file.hpp"

using namespace game;

namespace replay {

bool LoadRecording(const std::string& path, const std::string& levels, Recording& recording, std::string& error) {
    std::string text;
    if (!engine::Resources::readFile(path, kMaxFileBytes, text, error)) return false;
    try {
        recording = ParseRecording(text);
    } catch (const RecordingError& e) {
        error = path + ": " + e.what();
        return false;
    }
    // A level file named by the caller wins over the one in the header; with neither, the
    // installed levels are used, and only an unreadable installed file is an error.
    const std::string levelFile = levels.empty() ? recording.header.levels : levels;
    if (!levelFile.empty()) {
        std::string levelText;
        if (!engine::Resources::readFile(levelFile, LevelLimits::kMaxFileBytes, levelText, error)) return false;
        engine::Resources::setText("gamedata", std::move(levelText), levelFile);
    } else if (app::UseInstalledLevels(error) == app::InstalledLevels::Unreadable) {
        return false;
    }
    // Comes after the level text is in place, because it is the levels now in use that have to fit
    // the header.
    if (std::string why = CheckLevels(recording.header); !why.empty()) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

int RunHeadlessReplay(const std::string& path, const std::string& levels, std::ostream& out) {
    Recording recording;
    std::string error;
    if (!LoadRecording(path, levels, recording, error)) {
        std::cerr << "hexdrop-sim: " << error << '\n';
        return kReplayBadFile;
    }
    engine::clearFaults();
    engine::World world(recording.header.seed);
    // Saved values live in memory only, so a replay neither reads nor changes the player's own.
    auto store = engine::KeyValueStore::openInMemory();
    PrepareWorld(world, recording.header, *store);
    content::RegisterScenes(world);
    content::RegisterSounds(world, {.synthesizeSounds = false});
    Replayer replayer(world, recording, true);
    // Scenes, sounds and the replayer are set up before this starts the game. The loop that
    // follows has no pacing and runs as fast as it can.
    if (!StartRecordedGame(world, recording.header, error)) {
        std::cerr << "hexdrop-sim: " << path << ": " << error << '\n';
        return kReplayBadFile;
    }
    while (replayer.beforeStep()) world.step();
    // One snapshot serves both the printed JSON and the hash, so the output shows exactly the
    // state that was judged. It is printed before the verdict, so a diverged run leaves one to
    // compare as well.
    const auto snapshot = sim::TakeSnapshot(world, "replay");
    out << snapshot.dump() << '\n';
    const std::uint64_t hash = sim::StateHash(snapshot);
    // State, frame and scripted steps must all agree. A run that stops at frame 899 when the
    // recording ends at 900 has diverged even if the hashes are equal.
    if (hash == recording.endHash && world.frameCount() == recording.endFrame && replayer.fault().empty()) return kReplayMatched;
    std::cerr << "hexdrop-sim: " << path << ": the replay diverged from the recorded game: it ends at frame "
              << world.frameCount() << " in state " << sim::HashText(hash) << ", the recording at frame "
              << recording.endFrame << " in " << sim::HashText(recording.endHash);
    if (!replayer.fault().empty()) std::cerr << "; a scripted step failed: " << replayer.fault();
    std::cerr << "; the recording was changed, or this build plays by other rules than " << recording.header.version
              << " did\n";
    return kReplayDiverged;
}

}  // namespace replay
