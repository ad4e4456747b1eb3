#pragma once
// Files that other runs read back (kept pictures and sounds): written beside their place and
// renamed into it, so that a reader never sees half of one.

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace engine {

// Writes `parts` one after another as `file`, making its folder if need be. False, with no
// part-written file left behind, when any step fails.
bool WriteFileWhole(const std::filesystem::path& file, std::initializer_list<std::string_view> parts);

}  // namespace engine
