// Painted sprites kept on disk: read back as painted, painted again when the file is missing,
// damaged or of another density or key, and never in the way when the folder cannot be used.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_file_cache.hpp"

namespace {

namespace fs = std::filesystem;
using engine::ArtImage;
using engine::SpriteInfo;

// A 2 x 3 picture whose pixels tell the density it was painted at; counts its paints.
class CountingArt : public engine::SpriteSource {
public:
    // The count lives in the fixture, because each cache owns and destroys its own source while
    // the number must add up across several caches.
    explicit CountingArt(int* paints) : paints_(paints) {}
    const SpriteInfo* find(std::string_view name) const override { return name == info_.name ? &info_ : nullptr; }
    ArtImage paint(std::string_view name, float ppu) const override {
        // An unknown name gives an empty picture before the counter moves, so asking for "no/such"
        // leaves the count as it was.
        if (!find(name)) return {};
        ++*paints_;
        ArtImage img{2, 3, {}};
        // Opaque alpha, then the density in the second lowest byte and the pixel's index in the
        // lowest: at 80, pixel 5 is 0xff005005. Pictures of two densities thus never compare
        // equal, as long as densities stay below 256.
        for (int i = 0; i < 6; ++i) img.pixels.push_back(0xff000000u | static_cast<std::uint32_t>(ppu) << 8 | static_cast<std::uint32_t>(i));
        return img;
    }
    std::vector<std::string> names() const override { return {info_.name}; }

private:
    SpriteInfo info_{"bg/game", 6, 10, 0.5f, 0.5f};
    int* paints_;
};

// Gives each test an empty folder of its own and a paint count starting at 0, so the expected
// counts are exact.
class SpriteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sprite-files-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so it needs the writable buffer, and the folder's
        // name is only known afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override {
        // With an error code a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Every call builds a new cache over the same folder, as a later run would. Nothing kept in
    // memory can carry over, so a picture that comes back without a paint was read from disk.
    engine::SpriteFileCache cache(const std::string& key = "k1") {
        return engine::SpriteFileCache(std::make_unique<CountingArt>(&paints), dir, key);
    }

    fs::path dir;
    int paints = 0;
};

}  // namespace

TEST_F(SpriteFiles, APictureIsPaintedOnceAndReadBackAsPainted) {
    const ArtImage painted = cache().paint("bg/game", 80);
    const ArtImage again = cache().paint("bg/game", 80);  // a later run
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(again.width, 2);
    EXPECT_EQ(again.height, 3);
    EXPECT_EQ(again.pixels, painted.pixels);

    cache().paint("bg/game", 96);
    // The count goes from 1 to 3: one paint for density 96, one for key "k2" at a density "k1"
    // already has.
    cache("k2").paint("bg/game", 80);
    EXPECT_EQ(paints, 3) << "another density and another key are other pictures";
    EXPECT_TRUE(cache().paint("no/such", 80).pixels.empty());
    EXPECT_EQ(paints, 3);

    // Reading only: what is kept comes back, what is not is neither painted nor written.
    EXPECT_EQ(cache().read("bg/game", 80).pixels, painted.pixels);
    EXPECT_TRUE(cache().read("bg/game", 120).pixels.empty());
    EXPECT_FALSE(fs::exists(cache().fileOf("bg/game", 120)));
    EXPECT_EQ(paints, 3);
}

TEST_F(SpriteFiles, ADamagedFileIsPaintedAgainAndReplaced) {
    const ArtImage painted = cache().paint("bg/game", 80);
    const fs::path file = cache().fileOf("bg/game", 80);
    ASSERT_TRUE(fs::exists(file));
    // Each pass cuts the good file left by the paint before it down to the damaged bytes, so each
    // costs exactly one paint.
    for (const std::string& damage : std::vector<std::string>{"", "ARGB", std::string(12, '\xff')}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
        EXPECT_EQ(cache().paint("bg/game", 80).pixels, painted.pixels);
    }
    std::ofstream(file, std::ios::binary | std::ios::app) << "tail";  // longer than it says
    EXPECT_EQ(cache().paint("bg/game", 80).pixels, painted.pixels);
    // The first paint, three damaged files and the one with a tail: 1 + 3 + 1.
    EXPECT_EQ(paints, 5);
    cache().paint("bg/game", 80);
    EXPECT_EQ(paints, 5) << "the last paint replaced the file";
}

TEST_F(SpriteFiles, AFolderThatCannotBeMadeOnlyCostsThePaint) {
    // A regular file at the folder's own path stops the folder from being made whoever runs the
    // test, which permission bits would not do for root.
    const fs::path blocker = dir / "cache";
    std::ofstream(blocker) << "a file where the folder would go";
    engine::SpriteFileCache blocked(std::make_unique<CountingArt>(&paints), blocker, "k1");
    EXPECT_EQ(blocked.paint("bg/game", 80).width, 2);
    EXPECT_EQ(blocked.paint("bg/game", 80).width, 2);
    // Nothing could be kept, so both calls painted, and each still handed back its picture.
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

TEST_F(SpriteFiles, PreparingWritesTheFileOnceAndAnUnwritableFolderSaysSo) {
    EXPECT_TRUE(cache().prepare("bg/game", 80));
    // The second call finds the file of the first and reports success without painting.
    EXPECT_TRUE(cache().prepare("bg/game", 80));
    EXPECT_EQ(paints, 1);
    cache().paint("bg/game", 80);
    EXPECT_EQ(paints, 1) << "read back from what was prepared";
    EXPECT_FALSE(cache().prepare("no/such", 80));

    const fs::path blocker = dir / "cache";
    std::ofstream(blocker) << "a file where the folder would go";
    engine::SpriteFileCache blocked(std::make_unique<CountingArt>(&paints), blocker, "k1");
    EXPECT_FALSE(blocked.prepare("bg/game", 80));
    // The call before painted once and failed to write, taking the count from 1 to 2. This one is
    // refused before it paints, although its density is new.
    EXPECT_FALSE(blocked.prepare("bg/game", 96));
    EXPECT_EQ(paints, 2) << "once a write failed, preparing paints no more";
}

TEST_F(SpriteFiles, OnlyOtherRevisionsUnusedSinceTheCutOffAreRemoved) {
    const std::string ours = "0123456789abcdef";
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"fedcba9876543210", true, true},         // another revision, unused
        {"fedcba9876543210-plain", true, true},   // its variant
        {"00000000000000ff", false, false},       // another revision still in use
        {"0123456789abcdef-plain", true, false},  // ours, the other variant
        {"fedcba98765432", true, false},          // shaped otherwise: not ours to touch
        {"notes", true, false},
        {"fedcba9876543210-Plain", true, false},
    };
    const auto now = fs::file_time_type::clock::now();
    for (const Case& c : cases) {
        fs::create_directories(dir / c.name / "42a00000");
        std::ofstream(dir / c.name / "42a00000" / "bg.argb") << "pixels";
        // The time is set last, because making the subfolder refreshes the time of the folder
        // around it.
        fs::last_write_time(dir / c.name, c.old ? now - std::chrono::hours(48) : now);
    }
    // Old and named like a revision, but not a folder, so it has to stay.
    std::ofstream(dir / "fedcba9876543211") << "a file, not a folder";
    fs::last_write_time(dir / "fedcba9876543211", now - std::chrono::hours(48));

    // The cut-off lies between the two ages used: 48 hours is past it, now is not.
    engine::RemoveOtherRevisions(dir, ours, now - std::chrono::hours(24));
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(dir / "fedcba9876543211"));
}

TEST_F(SpriteFiles, AWriteClearsAwayOldRevisionsAndARunMarksItsOwnAsUsed) {
    const std::string ours = "0123456789abcdef", old = "fedcba9876543210";
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    // Both folders start equally old, so only what the caches do can tell them apart.
    for (const std::string& key : {ours, old}) {
        fs::create_directories(dir / key);
        fs::last_write_time(dir / key, longAgo);
    }
    {
        engine::SpriteFileCache reading(std::make_unique<CountingArt>(&paints), dir, ours);
        EXPECT_GT(fs::last_write_time(dir / ours), longAgo) << "in use from the start";
        EXPECT_TRUE(fs::exists(dir / old)) << "nothing written yet";
    }
    {
        engine::SpriteFileCache writing(std::make_unique<CountingArt>(&paints), dir, ours);
        writing.paint("bg/game", 80);
    }  // the clearing is done when the cache goes
    EXPECT_FALSE(fs::exists(dir / old));
    EXPECT_TRUE(fs::is_directory(dir / ours));
}
