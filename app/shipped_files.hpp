#pragma once
// The read-only files an installed copy of the game keeps under its prefix. They are found
// from where the running executable lies, so a prefix can be moved or unpacked anywhere (a
// package's contents, a `cmake --install --prefix` folder). A build tree has none of them and
// plays the copy of the level file built into the binary.

#include <string>

namespace app {

enum class InstalledLevels { Absent, Used, Unreadable };

// Makes the installed level file, when there is one, the "gamedata" resource; `error` says
// why when it is there but cannot be read.
InstalledLevels UseInstalledLevels(std::string& error);

}  // namespace app
