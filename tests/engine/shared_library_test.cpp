// Libraries opened at first use: a call found works, and a missing file or call is said, by
// name, instead of leaving a null to be called.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/shared_library.hpp"

namespace {

TEST(SharedLibrary, FindsCallsAndNamesWhatIsMissing) {
    engine::SharedLibrary maths("libm.so.6");
    ASSERT_TRUE(maths.ok()) << maths.error();
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(maths.find("cos", cosine));
    EXPECT_EQ(cosine(0.0), 1.0);

    double (*missing)(double) = cosine;
    EXPECT_FALSE(maths.find("hexdrop_no_such_call", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(maths.error().find("libm.so.6 has no hexdrop_no_such_call"), std::string::npos) << maths.error();

    engine::SharedLibrary absent("libhexdrop-absent.so.0");
    EXPECT_FALSE(absent.ok());
    EXPECT_NE(absent.error().find("cannot open libhexdrop-absent.so.0"), std::string::npos) << absent.error();
    EXPECT_FALSE(absent.find("cos", cosine));
    EXPECT_EQ(cosine, nullptr);
}

}  // namespace
