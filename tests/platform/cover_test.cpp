// A picture hiding the whole field, resampled and tinted black, as a level opens under its
// fade: a frame drawn whole from nothing makes no picture for what lies under it, a later
// frame does, and once the cover goes what was under it shows where it is by then.

#include <gtest/gtest.h>

#include "tests/platform/sdl_fixture.hpp"

using namespace sdltest;

namespace {

const Rgb kBlack{0, 0, 0};
const Rgb kField{platform::kFieldColor.r, platform::kFieldColor.g, platform::kFieldColor.b};

class Cover : public SdlScene {
protected:
    bool drawIfChanged() {
        const bool drew = renderer->drawIfChanged(world);
        SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
        return drew;
    }
};

TEST_F(Cover, WhatIsUnderAWholeFieldCoverIsMadeOnlyOnceItCanShow) {
    engine::SpriteRenderer* red = block("test/red", {1, 1, 0});  // x 280..359, y 280..359
    block("test/green", {-1, -1, 0});                            // x 120..199, y 440..519
    engine::SpriteRenderer* fade = block("test/field", {0, 0, -1}, 100);
    fade->size = {6.2f, 10.2f};  // 496 x 816 from (-8, -8): past every edge, so resampled
    fade->color = {0, 0, 0, 1};

    draw();
    EXPECT_EQ(art->paints, 1) << "only the cover's picture";
    for (const auto& [x, y] : {std::pair{0, 0}, {320, 320}, {160, 480}, {479, 799}}) EXPECT_EQ(at(x, y), kBlack) << x << "," << y;

    red->gameObject()->localPosition.edit().x += 1;  // x 360..439 now, still under the cover
    EXPECT_TRUE(drawIfChanged());
    EXPECT_EQ(art->paints, 3) << "what is under the cover is measured once a frame changes";
    EXPECT_EQ(at(400, 320), kBlack);
    EXPECT_EQ(at(160, 480), kBlack);

    fade->gameObject()->setActive(false);
    EXPECT_TRUE(drawIfChanged());
    EXPECT_EQ(at(400, 320), kRed);
    EXPECT_EQ(at(320, 320), kField) << "where the red one was before it moved";
    EXPECT_EQ(at(160, 480), kGreen);
}

}  // namespace
