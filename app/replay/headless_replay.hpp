#pragma once
// `hexdrop-sim --replay FILE`: a recorded game played again without a window.

#include <ostream>
#include <string>

#include "app/replay/recording.hpp"

namespace replay {

enum ReplayExit { kReplayMatched = 0, kReplayBadFile = 2, kReplayDiverged = 4 };

// Reads the recording (its own level file unless `levels` names another), plays it, prints the
// final snapshot to `out` and says on stderr how the run compares with the recorded end.
int RunHeadlessReplay(const std::string& path, const std::string& levels, std::ostream& out);

// Reads a recording file and the level file it needs, registered as "gamedata". False (with
// `error`) when either is unreadable or malformed, or the level file is not the recorded one.
bool LoadRecording(const std::string& path, const std::string& levels, Recording& recording, std::string& error);

}  // namespace replay
