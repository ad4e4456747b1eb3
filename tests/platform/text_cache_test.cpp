// Fonts are read whole once and their glyphs loaded from memory: a text must come out pixel
// for pixel as it does from the font file itself, and bytes that are no font must leave the
// cache without a font rather than fail later.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/text_cache.hpp"

using platform::TextCache;

namespace {

// The renderer draws into the surface, so the surface is declared first: it is made before the
// renderer and destroyed after it.
struct Software {
    platform::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888)};
    platform::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// Copies a texture's pixels row by row, taking them as four bytes each. SDL locks only streaming
// textures; if the lock fails the result is empty.
std::vector<std::uint32_t> pixelsOf(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    void* data = nullptr;
    int pitch = 0;
    std::vector<std::uint32_t> out;
    if (SDL_LockTexture(t, nullptr, &data, &pitch) != 0) return out;
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so the step is made on a char pointer and
        // any padding is left out of the copy.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(data) + y * pitch);
        out.insert(out.end(), row, row + w);
    }
    SDL_UnlockTexture(t);
    return out;
}

TEST(TextCache, TextsFromTheFontReadWholeMatchTheFile) {
    Software sw;
    const platform::FontFiles found = platform::FindFonts();
    if (found.bold.empty() && found.regular.empty()) GTEST_SKIP() << "no font on this machine";
    for (const auto& [file, bytes] : {std::pair{found.regular, found.regularBytes}, std::pair{found.bold, found.boldBytes}}) {
        // One weight may be missing, as the test is skipped only when both are.
        if (file.empty()) continue;
        ASSERT_TRUE(bytes) << file;
        EXPECT_EQ(bytes->size(), std::filesystem::file_size(file)) << file;
    }
    platform::FontFiles byName = found;
    // With the bytes gone and the names kept, the second cache has only the files to load from.
    byName.regularBytes = byName.boldBytes = nullptr;
    TextCache fromMemory(sw.renderer.get(), found), fromFile(sw.renderer.get(), byName);
    // The default style and a small one that is neither bold nor outlined, so both weights are
    // asked for if the default is bold.
    for (const TextCache::Style& style : {TextCache::Style{}, TextCache::Style{.pixelHeight = 17, .bold = false, .outline = false}}) {
        const TextCache::Text* a = fromMemory.get("Level 12: 1,250", style);
        const TextCache::Text* b = fromFile.get("Level 12: 1,250", style);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
        EXPECT_EQ(pixelsOf(a->fill), pixelsOf(b->fill));
        // The rim texture must exist exactly when the style asks for an outline, in the cache fed
        // from memory.
        ASSERT_EQ(a->rim != nullptr, style.outline);
        if (a->rim) {
            EXPECT_EQ(pixelsOf(a->rim), pixelsOf(b->rim));
        }
    }
}

TEST(TextCache, BytesThatAreNoFontLeaveNoFont) {
    Software sw;
    platform::FontFiles junk;
    // The path leads nowhere, so falling back from the bytes to the file could not produce a font
    // either.
    junk.regular = junk.bold = "/nonexistent/font.ttf";
    junk.regularBytes = junk.boldBytes = std::make_shared<const std::vector<unsigned char>>(4096, 0x5a);
    TextCache cache(sw.renderer.get(), junk);
    EXPECT_FALSE(cache.hasFont());
    // Without a font, asking for a text gives null, so callers must check before using the result.
    EXPECT_EQ(cache.get("12", {}), nullptr);
}

}  // namespace
