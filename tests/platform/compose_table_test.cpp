/*
 * Checks that a scoped object swaps one environment variable for as long as it lives and then puts
 * back what was there, whether that was a path or no variable at all.
 */
#include "platform/sdl/compose_table.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> composeFile() {
    // Copied at once, since a later setenv or unsetenv may invalidate the pointer; unset stays
    // distinct from empty.
    const char* v = std::getenv(platform::ComposeTableSkipped::kVariable);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// The user's own setting, or none, is what a program started after the window opened sees.
TEST(ComposeTable, EmptyWhileSkippedAndTheUsersOwnAfter) {
    const std::optional<std::string> outside = composeFile();
    for (const std::optional<std::string>& users : {std::optional<std::string>(), std::optional<std::string>("/home/a/.XCompose")}) {
        if (users) {
            setenv(platform::ComposeTableSkipped::kVariable, users->c_str(), 1);
        } else {
            unsetenv(platform::ComposeTableSkipped::kVariable);
        }
        {
            platform::ComposeTableSkipped skipped;
            // An unset variable fails here too: an empty optional equals no string.
            EXPECT_EQ(composeFile(), std::string(platform::ComposeTableSkipped::kEmptyTable));
        }
        EXPECT_EQ(composeFile(), users);
    }
    if (outside) {
        setenv(platform::ComposeTableSkipped::kVariable, outside->c_str(), 1);
    } else {
        unsetenv(platform::ComposeTableSkipped::kVariable);
    }
}

}  // namespace
