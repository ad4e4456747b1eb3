// A copy kept resampled must come out exactly as SDL's software renderer draws the same copy
// directly, and, unlike SDL's own resampled copy, a clip rectangle must cut it exactly. A
// readable picture is resampled by our own code instead, kept or drawn in parts alike.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/resampled_copies.hpp"
#include "platform/sdl/sdl_handles.hpp"

using platform::ResampledCopies;

namespace {

constexpr int kW = 160, kH = 120;
constexpr int kPictureW = 37, kPictureH = 23;
const int kPicture = 0;  // its address names the picture

// A software renderer drawing onto a picture in the screen's format, over a background with
// detail everywhere, so that any difference in blending shows.
struct Canvas {
    // Members are destroyed in reverse order: the picture goes before its renderer, and the
    // renderer before the surface it draws onto. Reordering them would break that.
    platform::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888)};
    platform::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    platform::TexturePtr picture;

    Canvas() {
        auto* px = static_cast<std::uint32_t*>(surface->pixels);
        for (int y = 0; y < kH; ++y) {
            // The pitch is in bytes, so a quarter of it is the step between rows of 32-bit pixels.
            // At x 10, y 20 the colour is red 70, green 100, blue 30.
            for (int x = 0; x < kW; ++x) px[y * surface->pitch / 4 + x] = static_cast<std::uint32_t>((x * 7 & 255) << 16 | (y * 5 & 255) << 8 | ((x ^ y) & 255));
        }
        // Straight alpha, from clear to opaque, with colour changing every pixel.
        std::vector<std::uint32_t> art(kPictureW * kPictureH);
        for (int y = 0; y < kPictureH; ++y) {
            for (int x = 0; x < kPictureW; ++x) {
                // Gives 0 at the top left, 255 at x 0, y 15, and 2 at the last pixel, where 396 +
                // 374 = 770 wraps.
                const std::uint32_t a = static_cast<std::uint32_t>((x * 11 + y * 17) % 256);
                art[static_cast<std::size_t>(y * kPictureW + x)] = a << 24 | static_cast<std::uint32_t>((x * 29) % 256) << 16 |
                                                                   static_cast<std::uint32_t>((y * 41) % 256) << 8 | 200u;
            }
        }
        picture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPictureW, kPictureH));
        SDL_UpdateTexture(picture.get(), nullptr, art.data(), kPictureW * 4);
        SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeLinear);
    }
    // The colours only: the fourth byte of the screen's format means nothing.
    std::vector<std::uint32_t> pixels() {
        std::vector<std::uint32_t> out(kW * kH);
        // A null rectangle reads the whole canvas, after SDL has carried out the queued draws. The
        // clip rectangle does not limit the read, so pixels outside it come back too.
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGB888, out.data(), kW * 4);
        for (std::uint32_t& p : out) p &= 0xffffff;
        return out;
    }
};

// The part is in the picture's own pixels, dst in the canvas's. The center is counted from the top
// left of dst, as SDL does, and the tint's alpha fades the copy.
struct Case {
    const char* what;
    SDL_Rect part;
    SDL_FRect dst;
    double angle;
    SDL_FPoint center;
    int flip;
    SDL_Color tint;
};

// Many places and sizes have fractions, so both ways of drawing must agree on how they become
// whole pixels. The second case, x 20 to 36, lies wholly left of the clip used below, which starts
// at 50, so its clipped canvas must stay pure background.
const Case kCases[] = {
    {"enlarged", {0, 0, kPictureW, kPictureH}, {10.6f, 7.3f, 61.9f, 40.2f}, 0, {}, SDL_FLIP_NONE, {255, 255, 255, 255}},
    {"a part, shrunk and tinted", {3, 2, 30, 18}, {20, 30, 17.8f, 11.5f}, 0, {}, SDL_FLIP_NONE, {200, 120, 255, 170}},
    {"hanging off the left edge", {0, 0, kPictureW, kPictureH}, {-9.5f, 50, 70, 44}, 0, {}, SDL_FLIP_NONE, {255, 255, 255, 255}},
    {"turned about its pivot", {0, 0, kPictureW, kPictureH}, {40.4f, 40.7f, 50, 31}, 27.5, {12.25f, 8.5f}, SDL_FLIP_NONE, {255, 255, 255, 255}},
    {"turned a little and faded", {0, 0, kPictureW, kPictureH}, {60, 20, 40, 60}, -1.9, {20, 60}, SDL_FLIP_NONE, {255, 255, 255, 90}},
    {"mirrored", {0, 0, kPictureW, kPictureH}, {30, 60, 37, 23}, 0, {18.5f, 11.5f}, SDL_FLIP_HORIZONTAL, {255, 255, 255, 255}},
    {"mirrored and turned", {0, 0, kPictureW, kPictureH}, {70, 50, 45, 30}, -140, {22.5f, 15}, SDL_FLIP_VERTICAL, {90, 255, 90, 255}},
};

void drawDirect(Canvas& c, const Case& k) {
    SDL_SetTextureColorMod(c.picture.get(), k.tint.r, k.tint.g, k.tint.b);
    SDL_SetTextureAlphaMod(c.picture.get(), k.tint.a);
    ASSERT_EQ(SDL_RenderCopyExF(c.renderer.get(), c.picture.get(), &k.part, &k.dst, k.angle, &k.center,
                                static_cast<SDL_RendererFlip>(k.flip)), 0);
}

void drawKept(Canvas& c, ResampledCopies& copies, const Case& k) {
    // The casts drop the fraction towards zero: 61.9 becomes 61 and -9.5 becomes -9. SDL gets the
    // uncut numbers in drawDirect, so a match needs it to land on the same whole pixels.
    const SDL_Rect at{static_cast<int>(k.dst.x), static_cast<int>(k.dst.y), static_cast<int>(k.dst.w), static_cast<int>(k.dst.h)};
    // Without a turn or a flip the pivot changes nothing, so the key carries a zero one. A
    // mirrored copy keeps its pivot even at angle 0.
    const bool upright = k.angle == 0 && k.flip == SDL_FLIP_NONE;
    const ResampledCopies::Key key{&kPicture, 0, c.picture.get(), k.part, at.w, at.h, k.angle, upright ? SDL_FPoint{} : k.center, k.flip};
    const ResampledCopies::Copy copy = copies.get(key);
    ASSERT_TRUE(copy.texture) << SDL_GetError();
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    // The tint is put on when the kept copy is drawn and is no part of the key, so one copy can
    // serve several tints.
    SDL_SetTextureColorMod(copy.texture, k.tint.r, k.tint.g, k.tint.b);
    SDL_SetTextureAlphaMod(copy.texture, k.tint.a);
    // The copy's rectangle is an offset from the wanted place, since a turned picture reaches
    // beyond its upright rectangle. Its own size is used, not that of the key.
    const SDL_Rect where{at.x + copy.rect.x, at.y + copy.rect.y, copy.rect.w, copy.rect.h};
    ASSERT_EQ(SDL_RenderCopy(c.renderer.get(), copy.texture, nullptr, &where), 0);
}

TEST(ResampledCopies, LookAsSdlDrawsThemAndClipExactly) {
    const SDL_Rect clip{50, 35, 33, 41};
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.what);
        Canvas direct, kept, clipped;
        ResampledCopies keptCopies(kept.renderer.get()), clippedCopies(clipped.renderer.get());
        const std::vector<std::uint32_t> background = direct.pixels();
        drawDirect(direct, k);
        drawKept(kept, keptCopies, k);
        // Set before the copy is first asked for, so the copy is also made under the clip.
        SDL_RenderSetClipRect(clipped.renderer.get(), &clip);
        drawKept(clipped, clippedCopies, k);
        const std::vector<std::uint32_t> want = direct.pixels(), got = kept.pixels(), cut = clipped.pixels();
        // Without this, a case that drew nothing anywhere would match and pass.
        ASSERT_NE(want, background) << "the case draws nothing";
        int wrong = 0, wrongCut = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * kW + x);
                wrong += got[i] != want[i];
                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                // The clip takes x 50 to 82 and y 35 to 75. Inside it the pixel must be SDL's
                // unclipped one, outside it the untouched background.
                wrongCut += cut[i] != (inside ? want[i] : background[i]);
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels unlike SDL's own copy";
        EXPECT_EQ(wrongCut, 0) << "pixels unlike SDL's own copy cut by the clip";
    }
}

// The pixels of a texture the canvas can read.
std::vector<std::uint32_t> readBack(SDL_Texture* t, const SDL_Rect& r) {
    void* px = nullptr;
    int pitch = 0;
    std::vector<std::uint32_t> out;
    if (SDL_LockTexture(t, nullptr, &px, &pitch) != 0) return out;
    for (int y = 0; y < r.h; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(px) + (r.y + y) * (pitch / 4) + r.x;
        out.insert(out.end(), row, row + r.w);
    }
    SDL_UnlockTexture(t);
    return out;
}

TEST(ResampledCopies, AReadablePictureIsOurOwnToResampleWholeOrInParts) {
    Canvas c;
    ResampledCopies copies(c.renderer.get());
    // Streaming access is what lets this texture be locked; the canvas's own picture is static,
    // and SDL refuses to lock it.
    platform::TexturePtr readable(SDL_CreateTexture(c.renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kPictureW, kPictureH));
    ASSERT_TRUE(readable);
    SDL_SetTextureBlendMode(readable.get(), SDL_BLENDMODE_BLEND);
    std::vector<std::uint32_t> art(kPictureW * kPictureH);
    // Scatters the colours by a multiplication cut to 32 bits. Setting bit 30 keeps alpha at 64 or
    // more: pixel 0 is 0x40000000, pixel 1 is 0xde3779b1.
    for (std::size_t i = 0; i < art.size(); ++i) art[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0x40000000u;
    SDL_UpdateTexture(readable.get(), nullptr, art.data(), kPictureW * 4);

    const ResampledCopies::Key turned{&kPicture, 0, readable.get(), {0, 0, kPictureW, kPictureH}, 50, 31, 27.5, {12.25f, 8.5f}, SDL_FLIP_NONE};
    const ResampledCopies::Key sdls{&kPicture, 0, c.picture.get(), {0, 0, kPictureW, kPictureH}, 50, 31, 27.5, {12.25f, 8.5f}, SDL_FLIP_NONE};
    EXPECT_TRUE(copies.ownResampling(turned));
    EXPECT_FALSE(copies.ownResampling(sdls)) << "a picture the canvas cannot read stays SDL's";
    // The key stays the same, so the answer has to follow the texture's blend mode at the time of
    // the call. It is set back before the copy is made.
    SDL_SetTextureBlendMode(readable.get(), SDL_BLENDMODE_NONE);
    EXPECT_FALSE(copies.ownResampling(turned)) << "an opaque picture stays SDL's";
    SDL_SetTextureBlendMode(readable.get(), SDL_BLENDMODE_BLEND);

    const ResampledCopies::Copy kept = copies.get(turned);
    ASSERT_TRUE(kept.texture);
    const SDL_Rect placed = ResampledCopies::placement(turned);
    EXPECT_EQ(kept.rect.w, placed.w);
    const std::vector<std::uint32_t> whole = readBack(kept.texture, {0, 0, placed.w, placed.h});
    // Areas are counted from the top left of the whole copy: all of it, a piece from inside, and
    // the last 3 x 2 pixels in the far corner.
    for (const SDL_Rect area : {SDL_Rect{0, 0, placed.w, placed.h}, SDL_Rect{5, 7, 19, 11}, SDL_Rect{placed.w - 3, placed.h - 2, 3, 2}}) {
        const ResampledCopies::Copy part = copies.part(turned, area);
        ASSERT_TRUE(part.texture);
        const std::vector<std::uint32_t> got = readBack(part.texture, part.rect);
        std::vector<std::uint32_t> want;
        for (int y = 0; y < area.h; ++y) {
            const auto row = whole.begin() + (area.y + y) * placed.w + area.x;
            want.insert(want.end(), row, row + area.w);
        }
        EXPECT_EQ(got, want) << "area " << area.x << "," << area.y << " " << area.w << "x" << area.h;
    }
}

TEST(ResampledCopies, MadeForWhatIsDrawnAgainAndKeptWhileShownWithinTheBudget) {
    Canvas c;
    ResampledCopies copies(c.renderer.get());
    // Copies of a sixteenth of the budget each, all different.
    const int side = 181;
    // A larger n makes the copy taller, which is enough for a different key. At n = 0 the copy
    // takes 181 x 181 x 4 = 131044 bytes.
    auto key = [&](int n) {
        return ResampledCopies::Key{&kPicture, 0, c.picture.get(), {0, 0, kPictureW, kPictureH}, side, side + n, 0, {}, SDL_FLIP_NONE};
    };
    // Worth a copy once asked for in a second frame.
    EXPECT_FALSE(copies.wanted(key(0)));
    EXPECT_FALSE(copies.wanted(key(0)));
    copies.endFrame();
    EXPECT_TRUE(copies.wanted(key(0)));

    const SDL_Texture* shown = copies.get(key(0)).texture;
    ASSERT_TRUE(shown);
    ResampledCopies::Held held;
    // Runs one frame longer than kKeepFrames, so a copy whose age was not renewed by keep would be
    // due to go. The handle from one frame is passed to the next.
    for (std::uint64_t f = 0; f <= ResampledCopies::kKeepFrames; ++f) {
        held = copies.keep(key(0), held);
        ASSERT_TRUE(held.entry);
        copies.endFrame();
    }
    EXPECT_EQ(copies.get(key(0)).texture, shown) << "a copy shown every frame is kept";

    // Over the budget: copies drawn once go before the one drawn again, and the budget holds
    // after each frame.
    for (int frame = 0; frame < 4; ++frame) {
        // Six new copies a frame beside key(0): 7 after the first frame and 13 after the second,
        // but 19 in the third, past the sixteen that fit.
        for (int n = 1; n <= 6; ++n) copies.get(key(frame * 6 + n));
        copies.get(key(0));
        copies.endFrame();
        EXPECT_LE(copies.bytes(), ResampledCopies::kBudgetBytes);
    }
    EXPECT_EQ(copies.get(key(0)).texture, shown);

    // Nothing is asked for here. The wait exceeds kKeepFrames by kSweepFrames, as old copies need
    // not go on the very frame they expire.
    for (std::uint64_t f = 0; f <= ResampledCopies::kKeepFrames + ResampledCopies::kSweepFrames; ++f) copies.endFrame();
    EXPECT_EQ(copies.size(), 0u) << "copies not shown for a while are dropped";
    // The handle still comes from the loop above and names a copy since dropped; keep must notice
    // that instead of following it.
    EXPECT_FALSE(copies.keep(key(0), held).entry) << "what was held before a drop is looked up again, not used";

    // 600 x 400 x 4 is 960000 bytes, about seven sixteenths of the budget, so a copy is refused
    // long before it would fill the budget alone. A caller then gets no texture.
    const ResampledCopies::Key huge{&kPicture, 0, c.picture.get(), {0, 0, kPictureW, kPictureH}, 600, 400, 0, {}, SDL_FLIP_NONE};
    EXPECT_FALSE(ResampledCopies::fits(huge));
    EXPECT_FALSE(copies.get(huge).texture);
}

}  // namespace
