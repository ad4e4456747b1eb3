/*
 * Swaps one environment variable for the object's lifetime, keeping unset apart from empty so that
 * the destructor restores either exactly.
 */
#include "platform/sdl/compose_table.hpp"

#include <cstdlib>

namespace platform {

ComposeTableSkipped::ComposeTableSkipped() {
    if (const char* v = std::getenv(kVariable)) before_ = v;
    setenv(kVariable, kEmptyTable, 1);
}

ComposeTableSkipped::~ComposeTableSkipped() {
    if (before_) {
        setenv(kVariable, before_->c_str(), 1);
    } else {
        unsetenv(kVariable);
    }
}

}  // namespace platform
