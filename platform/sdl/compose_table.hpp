#pragma once
// On X11, SDL opens an input method when its video starts, and the input method reads the
// locale's whole compose table (thousands of lines) for key sequences that only typed text
// uses: some 12 ms of CPU on every start, before the first picture. The game takes no typed
// text. While a ComposeTableSkipped lives, the input method is pointed at an empty table;
// the variable's value before comes back when it ends, so a program the game starts later
// (a browser for a link) sees the user's own.
//
// It changes the process environment: make it before any other thread starts and end it
// after they have joined, since reading the environment is not safe against a change.

#include <optional>
#include <string>

namespace platform {

class ComposeTableSkipped {
public:
    static constexpr const char* kVariable = "XCOMPOSEFILE";
    static constexpr const char* kEmptyTable = "/dev/null";

    ComposeTableSkipped();
    ~ComposeTableSkipped();
    ComposeTableSkipped(const ComposeTableSkipped&) = delete;
    ComposeTableSkipped& operator=(const ComposeTableSkipped&) = delete;

private:
    std::optional<std::string> before_;
};

}  // namespace platform
