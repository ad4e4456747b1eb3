// The same recorded runs end in the same state on every machine and in every build: shots,
// boosters and falls on three shipped levels, through the real driver. The hash changes only
// when the rules do; then the new value goes in kPinnedHash, in the same commit, with the reason.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kPinnedHash = 0x85e5cef57b2db891;

// FNV-1a: small, and the same everywhere.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash) {
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

std::string Hex(std::uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

TEST(Determinism, RecordedRunsEndInThePinnedState) {
    std::string pattern = (fs::temp_directory_path() / "hexdrop-determinism-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    int landed = 0;
    for (const char* run : {"level_2.json", "level_5.json", "level_9.json"}) {
        SCOPED_TRACE(run);
        const auto r = test_support::RunChild(HEXDROP_SIM, {std::string(HEXDROP_TEST_DATA "/determinism/") + run}, dir);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto end = nlohmann::json::parse(r.out);
        // The state of play, not the presentation (labels, sounds), which changes more often.
        for (const char* part : {"frame", "global", "game", "controller", "board", "bar", "prefs"}) {
            hash = Fnv1a(end.at(part).dump(), hash);
        }
        for (const auto& sound : end.at("sounds")) landed += sound == "Drop";
    }
    // Physics is where machines part ways first, so the runs must keep bubbles falling into the
    // slots; a rule change that loses them needs a new recording, not just a new hash.
    EXPECT_GT(landed, 0) << "no bubble fell into a slot in the recorded runs";
    fs::remove_all(dir);
    EXPECT_EQ(Hex(hash), Hex(kPinnedHash)) << "the recorded runs end elsewhere; if the rules changed on purpose, "
                                           << "pin the new hash: kPinnedHash = " << Hex(hash);
}
