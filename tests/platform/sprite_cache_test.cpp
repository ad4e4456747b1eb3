// Textures of the sprite cache: where the source keeps painted pictures, warming up makes no
// texture and a texture left undrawn (for a while, or since another scene came) is let go, to
// come back the same when drawn again, unless its picture is still on the screen; where it
// keeps none, what was painted stays. Texts on the screen are kept the same way.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/render/renderables.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "tests/platform/sdl_fixture.hpp"

namespace {

using sdltest::BlockArt;

// Blocks, kept as if on disk once prepared or painted.
class KeptBlocks : public BlockArt {
public:
    using BlockArt::BlockArt;
    bool prepare(std::string_view name, float) const override {
        if (!find(name)) return false;
        kept.emplace(name);
        return true;
    }
    mutable std::set<std::string, std::less<>> kept;
};

class Sprites : public sdltest::SdlScene {
protected:
    void frames(platform::SpriteCache& cache, int n) {
        for (int i = 0; i < n; ++i) cache.setPixelsPerUnit(80);
    }
};

TEST_F(Sprites, WithAKeepingSourceWarmingUpMakesNoTexturesAndUndrawnOnesGo) {
    auto source = std::make_unique<KeptBlocks>(art);
    const KeptBlocks& blocks = *source;
    platform::SpriteCache cache(window->renderer(), std::move(source));
    cache.setPixelsPerUnit(80);
    while (cache.warmUpOne()) {
    }
    EXPECT_EQ(blocks.kept.size(), blocks.names().size());
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(art->paints, 0);

    ASSERT_NE(cache.get("test/red"), nullptr);
    ASSERT_NE(cache.get("test/green"), nullptr);
    EXPECT_EQ(art->paints, 2);
    // Red stays on the screen, green is not drawn again.
    for (int i = 0; i < platform::SpriteCache::kUnusedFrames + platform::SpriteCache::kSweepFrames; ++i) {
        frames(cache, 1);
        ASSERT_NE(cache.get("test/red"), nullptr);
    }
    EXPECT_EQ(cache.textureCount(), 1u);
    const platform::SpriteCache::Sprite* green = cache.get("test/green");
    ASSERT_NE(green, nullptr);
    ASSERT_NE(green->texture, nullptr);
    EXPECT_TRUE(green->opaque);
    EXPECT_EQ(art->paints, 3) << "drawn again, it is made again";
    EXPECT_EQ(cache.generation(), 0u) << "a picture that comes back the same is no change on the screen";
}

TEST_F(Sprites, AnotherSceneLetsGoWhatItDoesNotDrawInItsFirstFrames) {
    platform::SpriteCache cache(window->renderer(), std::make_unique<KeptBlocks>(art));
    auto frame = [&](const char* scene) {
        cache.setPixelsPerUnit(80);
        cache.setScene(scene);
    };
    frame("Home");
    cache.get("test/red");
    cache.get("test/green");
    frame("Home");
    frame("Map");
    cache.get("test/red");  // shown on both screens
    frame("Map");
    EXPECT_EQ(cache.textureCount(), 2u) << "not in the very frame of the change";
    for (int i = 0; i < platform::SpriteCache::kSceneFrames; ++i) frame("Map");
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(art->paints, 2);
    cache.get("test/red");
    EXPECT_EQ(art->paints, 2);
}

TEST_F(Sprites, APictureOrTextThatStaysOnTheScreenIsKeptThoughNothingDrawsItAgain) {
    renderer = std::make_unique<platform::SceneRenderer>(window->renderer(), std::make_unique<KeptBlocks>(art),
                                                         platform::FindFonts());
    // Red and a label beside it are never crossed until the end.
    block("test/red", {-2, 3, 0});
    engine::GameObject* labelled = world.createObject("label");
    labelled->localPosition = engine::Vec3{-1, 3, 0};
    labelled->addComponent<engine::TextLabel>()->text = "12";  // in the text cache's own style
    engine::GameObject* mover = block("test/green", {2, -3, 0}, 200)->gameObject();
    renderer->drawIfChanged(world);
    ASSERT_EQ(art->paints, 2);
    const platform::TextCache::Text* text = renderer->texts().get("12", {});
    const std::uint64_t textMade = text ? text->serial : 0;
    // Frames go by, unchanged ones and ones in which green moves in its own corner, enough of
    // them drawn for the text cache to drop what it was not asked for.
    constexpr int kFrames = platform::SpriteCache::kUnusedFrames + 2 * platform::SpriteCache::kSweepFrames;
    for (int i = 1; i <= 2 * kFrames; ++i) {
        if (i % 2 == 0) mover->localPosition = engine::Vec3{2, -3 + 0.002f * static_cast<float>(i), 0};
        renderer->drawIfChanged(world);
    }
    EXPECT_EQ(renderer->sprites().textureCount(), 2u);
    // Green crosses red and the label: both are drawn again from the textures they kept.
    mover->localPosition = engine::Vec3{-1.5f, 3.2f, 0};
    renderer->drawIfChanged(world);
    EXPECT_EQ(art->paints, 2);
    if (text) {
        text = renderer->texts().get("12", {});
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->serial, textMade) << "the label's text is not made again";
    }

    // Green leaves the screen: once it has been gone a while, its texture goes.
    mover->setActive(false);
    for (int i = 0; i < kFrames; ++i) renderer->drawIfChanged(world);
    EXPECT_EQ(renderer->sprites().textureCount(), 1u);
}

TEST_F(Sprites, WithoutAKeepingSourceWhatWasPaintedStays) {
    platform::SpriteCache cache(window->renderer(), std::make_unique<BlockArt>(art));
    cache.setPixelsPerUnit(80);
    while (cache.warmUpOne()) {
    }
    const std::size_t all = cache.textureCount();
    EXPECT_GT(all, 0u);
    frames(cache, 3 * platform::SpriteCache::kUnusedFrames);
    EXPECT_EQ(cache.textureCount(), all);
    const int paints = art->paints;
    cache.get("test/red");
    EXPECT_EQ(art->paints, paints);
}

}  // namespace

// A picture read ahead while the window opened stands in for the first read, and only at the
// density it was read for.
TEST_F(Sprites, APictureReadAheadIsTakenOnceAtItsDensity) {
    platform::SpriteCache cache(window->renderer(), std::make_unique<KeptBlocks>(art));
    const BlockArt reader(std::make_shared<BlockArt::Log>());
    cache.giveReadAhead("test/red", 80, platform::PreparePicture(reader.paint("test/red", 80)));
    cache.giveReadAhead("test/green", 40, platform::PreparePicture(reader.paint("test/green", 40)));
    cache.setPixelsPerUnit(80);
    const platform::SpriteCache::Sprite* red = cache.get("test/red");
    ASSERT_NE(red, nullptr);
    EXPECT_NE(red->texture, nullptr);
    EXPECT_TRUE(red->opaque);
    EXPECT_EQ(art->paints, 0) << "the red one was read ahead";
    cache.get("test/green");
    EXPECT_EQ(art->paints, 1) << "the green one was read for another density";
}
