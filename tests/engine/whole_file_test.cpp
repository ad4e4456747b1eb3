// Files written whole: the parts in order, an old file replaced, and a failure said as one,
// with nothing half-written left beside the place.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/whole_file.hpp"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WholeFile, WritesThePartsReplacesAndSaysWhenItCannot) {
    char pattern[] = "/tmp/hexdrop-whole-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "a" / "b.bin";

    ASSERT_TRUE(engine::WriteFileWhole(file, {"head", std::string_view("\0body", 5)}));
    EXPECT_EQ(contents(file), std::string("head\0body", 9));
    ASSERT_TRUE(engine::WriteFileWhole(file, {"new"}));
    EXPECT_EQ(contents(file), "new");

    // A folder in the file's place: the rename fails, and the write says so.
    const fs::path taken = dir / "taken";
    fs::create_directories(taken / "inside");
    EXPECT_FALSE(engine::WriteFileWhole(taken, {"x"}));
    // A file where its folder should be.
    EXPECT_FALSE(engine::WriteFileWhole(file / "c.bin", {"x"}));
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
    }
    fs::remove_all(dir);
}

}  // namespace
