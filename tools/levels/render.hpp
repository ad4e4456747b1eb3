#pragma once
// Pictures of levels as the player first sees them, drawn by the game's own renderer in
// software, without a window.

#include <string>
#include <vector>

namespace levels {

// Level `level` of the tables already read, once the field has slid into view, as a 480 x 800
// PNG. False, with the reason, when it cannot be drawn or written.
bool RenderLevel(int level, const std::string& png, std::string& error);

// The PNGs side by side in rows of `columns`, each shrunk by `shrink` and labelled.
bool ContactSheet(const std::vector<std::string>& pngs, const std::vector<std::string>& labels, int columns,
                  int shrink, const std::string& out, std::string& error);

}  // namespace levels
