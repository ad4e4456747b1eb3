#pragma once
// Tests that provoke an error the engine catches say how many they expect; any other caught
// error fails the test (see test_main.cpp).

#include <cstddef>

namespace test_support {

// Checks that exactly `count` errors were caught since the test began (or since the last
// check), and forgets them.
void ExpectCaughtErrors(std::size_t count);

}  // namespace test_support
