#pragma once
// Opens a vetted link with the desktop's opener (xdg-open), started directly with the link
// as its one argument: no shell ever sees it. The game does not wait for it.

#include <string>

namespace platform {

bool OpenWithDesktop(const std::string& url);

}  // namespace platform
