#include "app/shipped_files.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/resources.hpp"
#include "game/levels/level_file.hpp"

using namespace game;

namespace app {
namespace {

// From the folder of the installed executables to the game's data folder, as the build was
// configured (e.g. "../share/hexdrop"); relative, so no build machine path ends up in the binary.
constexpr const char* kDataFromBin = HEXDROP_DATA_FROM_BIN;

std::filesystem::path executablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

// The installed level file beside this executable, or an empty path when there is none. Any
// entry of that name counts, so that a broken one is reported rather than passed over.
std::filesystem::path installedLevelFile() {
    const auto exe = executablePath();
    if (exe.empty()) return {};
    const auto file = (exe.parent_path() / kDataFromBin / "levels" / "gamedata.xml").lexically_normal();
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec)) ? file : std::filesystem::path();
}

}  // namespace

InstalledLevels UseInstalledLevels(std::string& error) {
    const auto file = installedLevelFile();
    if (file.empty()) return InstalledLevels::Absent;
    std::string text;
    if (!engine::Resources::readFile(file.string(), LevelLimits::kMaxFileBytes, text, error)) {
        return InstalledLevels::Unreadable;
    }
    engine::Resources::setText("gamedata", std::move(text), file.string());
    return InstalledLevels::Used;
}

}  // namespace app
