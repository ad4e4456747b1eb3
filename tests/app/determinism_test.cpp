// The same recorded runs end in the same state on every machine and in every build: shots,
// boosters and falls on three shipped levels, through the real driver. The hash changes only
// when the rules do; then the new value goes in kPinnedHash, in the same commit, with the reason.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/state_hash.hpp"
#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kPinnedHash = 0x3b9b9e7adc4e506f;

}  // namespace

TEST(Determinism, RecordedRunsEndInThePinnedState) {
    std::string pattern = (fs::temp_directory_path() / "hexdrop-determinism-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::uint64_t hash = sim::kHashBasis;
    int landed = 0;
    for (const char* run : {"level_11.json", "level_12.json", "level_18.json"}) {
        SCOPED_TRACE(run);
        const auto r = test_support::RunChild(HEXDROP_SIM, {std::string(HEXDROP_TEST_DATA "/determinism/") + run}, dir);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto end = nlohmann::json::parse(r.out);
        EXPECT_EQ(end.at("hash"), sim::HashText(sim::StateHash(end))) << "the driver's hash is the shared one";
        hash = sim::StateHash(end, hash);
        for (const auto& sound : end.at("sounds")) landed += sound == "Drop";
    }
    // Physics is where machines part ways first, so the runs must keep bubbles falling into the
    // slots; a rule change that loses them needs a new recording, not just a new hash.
    EXPECT_GT(landed, 0) << "no bubble fell into a slot in the recorded runs";
    fs::remove_all(dir);
    EXPECT_EQ(sim::HashText(hash), sim::HashText(kPinnedHash)) << "the recorded runs end elsewhere; if the rules changed on purpose, "
                                           << "pin the new hash: kPinnedHash = " << sim::HashText(hash);
}
