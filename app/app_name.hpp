#pragma once
// The name the engine is given for messages and for the data folder, which the engine itself
// does not know.

namespace app {
inline constexpr const char* kName = "hexdrop";
}  // namespace app
