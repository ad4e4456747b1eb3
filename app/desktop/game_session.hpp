#pragma once
// The windowed game from start to quit: saved progress, content, window, sound, first scene.

#include "app/desktop/command_line.hpp"

namespace desktop {

enum ExitCode { kOk = 0, kFailed = 1, kBadArguments = 2, kDiverged = 4 };

int RunGame(const Options& options);

}  // namespace desktop
