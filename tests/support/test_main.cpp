// The main of the test binaries: a test fails when the engine caught an error during it (an
// exception out of a component, routine or callback that the frame went on past), unless the
// test said it expects it with ExpectCaughtErrors. gtest cannot fail a test once it has ended,
// so such a test is named and the binary exits non-zero, which fails its ctest entry.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/support/caught_errors.hpp"

namespace {

std::vector<std::string>& faulty() {
    static std::vector<std::string> names;
    return names;
}

class CaughtErrorCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::clearFaults(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (engine::faultCount() == 0) return;
        faulty().push_back(std::string(test.test_suite_name()) + "." + test.name() + ": " +
                           std::to_string(engine::faultCount()) + " caught error(s), the first: " +
                           engine::firstFault());
        engine::clearFaults();
    }
};

}  // namespace

namespace test_support {

void ExpectCaughtErrors(std::size_t count) {
    EXPECT_EQ(engine::faultCount(), count) << "the first: " << engine::firstFault();
    engine::clearFaults();
}

}  // namespace test_support

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaughtErrorCheck);
    const int result = RUN_ALL_TESTS();
    for (const std::string& line : faulty()) std::fprintf(stderr, "FAILED by a caught error: %s\n", line.c_str());
    return faulty().empty() ? result : 1;
}
