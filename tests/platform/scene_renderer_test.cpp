// What the SDL renderer puts on screen, read back pixel by pixel from the software renderer.
// The output is 480 x 800 unless a test reopens it: 80 pixels a world unit, the world origin
// at pixel (240, 400), y growing downwards on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

#include "engine/input/input.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "tests/platform/sdl_fixture.hpp"

using namespace engine;
using namespace sdltest;

namespace {

const Rgb kField{platform::kFieldColor.r, platform::kFieldColor.g, platform::kFieldColor.b};
const Rgb kBar{platform::kBarColor.r, platform::kBarColor.g, platform::kBarColor.b};

// Compares channel by channel, since blending rounds. A difference of 3 in a channel still passes
// by default, 4 does not.
bool near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

using SdlRenderer = SdlScene;

}  // namespace

TEST_F(SdlRenderer, SpriteCoversItsWorldRectangleAroundItsPivot) {
    block("test/red", {1, 2, 0});       // centred pivot: x 280..359, y 200..279
    block("test/corner", {-2, -1, 0});  // bottom-left pivot: x 80..159, y 400..479
    draw();
    // One world unit is 80 pixels, so (1, 2) puts the red pivot at x 240 + 80 = 320, y 400 - 160 =
    // 240. The probes lie a pixel or two off its edges, so the rounding of an edge does not decide
    // the result.
    EXPECT_EQ(at(281, 201), kRed);
    EXPECT_EQ(at(358, 278), kRed);
    EXPECT_EQ(at(278, 240), kField);
    EXPECT_EQ(at(361, 240), kField);
    EXPECT_EQ(at(320, 198), kField);
    EXPECT_EQ(at(320, 281), kField);

    EXPECT_EQ(at(81, 479), kRed);  // just above and right of the pivot
    EXPECT_EQ(at(158, 401), kRed);
    EXPECT_EQ(at(81, 481), kField);  // below the pivot: nothing
    EXPECT_EQ(at(78, 440), kField);
}

TEST_F(SdlRenderer, TurnsMirrorsAndScalesAboutThePivot) {
    // A 2 x 0.5 bar whose pivot is the middle of its left end, at the origin.
    struct Case {
        float degrees;
        bool flipX;
        float scaleX;
        int inX, inY;    // a pixel the bar must cover
        int outX, outY;  // one it must not
    };
    // The bar is 160 x 40 pixels. Unturned it covers x 240 to 399, so 390 is inside; at half scale
    // it ends at 319, between the probes 310 and 330. In the last case the flip first points it
    // left, and the quarter turn then swings that end down.
    const Case cases[] = {
        {0, false, 1, 390, 400, 220, 400},   // points right
        {90, false, 1, 240, 250, 240, 430},  // counter-clockwise: points up
        {-90, false, 1, 240, 550, 240, 370}, // points down
        {0, true, 1, 90, 400, 260, 400},     // mirrored: points left
        {0, false, -1, 90, 400, 260, 400},   // a negative scale mirrors too
        {0, false, 0.5f, 310, 400, 330, 400},
        {90, true, 1, 240, 550, 240, 370},   // mirrored, then turned
    };
    for (const Case& c : cases) {
        World fresh{1};
        GameObject* o = fresh.createObject("bar");
        o->localEuler.setPart(&engine::Vec3::z, c.degrees);
        o->localScale.setPart(&engine::Vec3::x, c.scaleX);
        auto* s = o->addComponent<SpriteRenderer>();
        s->sprite = "test/bar";
        s->flipX = c.flipX;
        draw(&fresh);
        SCOPED_TRACE(::testing::Message() << "degrees " << c.degrees << " flipX " << c.flipX << " scaleX " << c.scaleX);
        EXPECT_EQ(at(c.inX, c.inY), kRed);
        EXPECT_EQ(at(c.outX, c.outY), kField);
    }
}

// A value that is no number must drop its own object without stopping the frame. 1e30 is finite,
// so a check for NaN and infinity lets it through, yet at 80 pixels a unit it is far beyond an
// int, and C++ leaves such a conversion undefined.
TEST_F(SdlRenderer, ValuesNoNumberOrPastAnyScreenDrawNothingAndTheRestOfTheFrameDraws) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(GameObject&)> spoil;  // on an object at the origin
    };
    // Returned by reference so that a case can spoil the colour as well. The unspoilt bar would
    // cover x 240 to 399, and so the pixel probed at x 300.
    const auto sprite = [](GameObject& o) -> SpriteRenderer& {
        auto* s = o.addComponent<SpriteRenderer>();
        s->sprite = "test/bar";
        return *s;
    };
    const auto image = [](GameObject& o, FillMethod method, float fill) {
        auto* img = o.addComponent<Image>();
        img->sprite = "test/white";
        img->size = {2, 1};
        img->fillMethod = method;
        img->fillAmount = fill;
    };
    const Case cases[] = {
        {"a turn that is no number", [&](GameObject& o) { o.localEuler.setPart(&engine::Vec3::z, nan); sprite(o); }},
        {"an endless turn", [&](GameObject& o) { o.localEuler.setPart(&engine::Vec3::z, inf); sprite(o); }},
        {"a scale that is no number", [&](GameObject& o) { o.localScale.setPart(&engine::Vec3::x, nan); sprite(o); }},
        {"a place that is no number", [&](GameObject& o) { o.localPosition = {nan, 0, 0}; sprite(o); }},
        {"a colour that is no number", [&](GameObject& o) { sprite(o).color = {nan, nan, nan, nan}; }},
        {"a straight fill that is no number", [&](GameObject& o) { image(o, FillMethod::Horizontal, nan); }},
        {"a round fill that is no number", [&](GameObject& o) { image(o, FillMethod::Radial360, nan); }},
        {"a text turned by no number",
         [&](GameObject& o) {
             o.localEuler.setPart(&engine::Vec3::z, nan);
             o.addComponent<TextLabel>()->text = "12";
         }},
        {"a text of a size that is no number",
         [&](GameObject& o) {
             auto* l = o.addComponent<TextLabel>();
             l->text = "12";
             l->fontSize = nan;
         }},
        {"a text past any screen",
         [&](GameObject& o) {
             auto* l = o.addComponent<TextLabel>();
             l->text = "12";
             l->fontSize = 1e30f;
         }},
        {"a scale past any screen", [&](GameObject& o) { o.localScale = {1e30f, 1e30f, 1}; sprite(o); }},
        {"particles past any screen",
         [&](GameObject& o) {
             auto* e = o.addComponent<ParticleEmitter>();
             e->startSize = 1e30f;
             e->startSpeedMin = e->startSpeedMax = 0;
             e->emit(3);
         }},
        {"particles of a size that is no number",
         [&](GameObject& o) {
             auto* e = o.addComponent<ParticleEmitter>();
             e->startSize = nan;
             e->startSpeedMin = e->startSpeedMax = 0;
             e->emit(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World fresh{1};
        c.spoil(*fresh.createObject("spoilt"));
        GameObject* other = fresh.createObject("other");
        other->localPosition = {0, 2, 0};
        other->addComponent<SpriteRenderer>()->sprite = "test/red";
        draw(&fresh);
        EXPECT_EQ(at(300, 400), kField);
        EXPECT_EQ(at(240, 240), kRed) << "the rest of the frame is drawn";
    }
}

TEST_F(SdlRenderer, FartherZFirstThenSortingOrderThenCreation) {
    struct Case {
        const char* what;
        float redZ, greenZ;
        int redOrder, greenOrder;
        Rgb top;
    };
    // A larger z is farther away. In the third case green has the higher order, 5 against 0, but
    // lies at z 1 behind red's 0, so red wins: the order counts only between equal z.
    const Case cases[] = {
        {"higher order on top", 0, 0, 0, 5, kGreen},
        {"lower order under", 0, 0, 5, 0, kRed},
        {"farther z under whatever its order", 0, 1, 0, 5, kRed},
        {"nearer z on top whatever its order", 1, 0, 9, 0, kGreen},
        {"same z and order: the newer on top", 0, 0, 3, 3, kGreen},
    };
    for (const Case& c : cases) {
        World fresh{1};
        for (auto [name, z, order] : {std::tuple{"test/red", c.redZ, c.redOrder}, std::tuple{"test/green", c.greenZ, c.greenOrder}}) {
            GameObject* o = fresh.createObject(name);
            o->localPosition = {0, 0, z};
            auto* s = o->addComponent<SpriteRenderer>();
            s->sprite = name;
            s->sortingOrder = order;
        }
        draw(&fresh);
        EXPECT_EQ(at(240, 400), c.top) << c.what;
    }
}

TEST_F(SdlRenderer, ParentZCountsAndHiddenOrDisabledDrawNothing) {
    block("test/red", {0, 0, 0}, 0);
    // The child's own z is left alone; the -1 comes from the parent, so sorting has to use the
    // world position, not the local one.
    GameObject* front = world.createObject("front");
    front->localPosition = {0, 0, -1};
    GameObject* child = world.createObject("child", front);
    auto* green = child->addComponent<SpriteRenderer>();
    green->sprite = "test/green";
    green->sortingOrder = -50;  // nearer through its parent, so over the red one anyway
    auto* blue = block("test/blue", {2, 0, 0});
    draw();
    EXPECT_EQ(at(240, 400), kGreen);
    EXPECT_EQ(at(400, 400), kBlue);

    // Two separate switches: the child vanishes because its parent is inactive, the blue block
    // because its component is off while its object stays active.
    front->setActive(false);
    blue->enabled = false;
    draw();
    EXPECT_EQ(at(240, 400), kRed);
    EXPECT_EQ(at(400, 400), kField);
}

TEST_F(SdlRenderer, ANewObjectInAReusedSlotStillDrawsOverOlderOnes) {
    GameObject* first = block("test/red", {0, 0, 0})->gameObject();
    block("test/green", {0, 0, 0});
    // The renderer has to see both objects before one is destroyed, so that it knows a place for
    // the red one that the new object could wrongly inherit.
    draw();
    EXPECT_EQ(at(240, 400), kGreen);
    world.destroy(first);
    // Completes the destruction, so the slot is free when the blue block is made. The draw order
    // therefore cannot be taken from slot numbers.
    world.step();
    block("test/blue", {0, 0, 0});  // takes the freed slot before the green one's
    draw();
    EXPECT_EQ(at(240, 400), kBlue);
}

TEST_F(SdlRenderer, ImageFillShowsThatShareOfThePicture) {
    // A 2 x 1 white image at the origin covers x 160..319, y 360..439.
    struct Case {
        FillMethod method;
        float fill;
        std::vector<std::pair<int, int>> covered, bare;
    };
    // Half of 160 pixels ends at x 239, between the probes 235 and 245. A quarter of 80 pixels
    // from below starts at y 420, between 422 and 415. The round fill is cut from the whole
    // rectangle, not from a disc: at 1 the corners are covered too.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, {{165, 400}, {235, 365}}, {{245, 400}, {315, 435}}},
        {FillMethod::Vertical, 0.25f, {{200, 435}, {300, 422}}, {{200, 415}, {300, 365}}},
        // Clockwise from twelve o'clock.
        {FillMethod::Radial360, 0.25f, {{300, 365}, {250, 380}}, {{180, 365}, {300, 435}, {180, 435}}},
        {FillMethod::Radial360, 0.75f, {{300, 365}, {300, 435}, {180, 435}}, {{180, 365}}},
        {FillMethod::Horizontal, 0, {}, {{165, 400}, {315, 400}}},
        {FillMethod::Radial360, 1, {{165, 365}, {315, 435}}, {}},
    };
    for (const Case& c : cases) {
        World fresh{1};
        auto* img = fresh.createObject("meter")->addComponent<Image>();
        img->sprite = "test/white";
        img->size = {2, 1};
        img->fillMethod = c.method;
        img->fillAmount = c.fill;
        draw(&fresh);
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " fill " << c.fill);
        for (auto [x, y] : c.covered) EXPECT_EQ(at(x, y), kWhite) << x << "," << y;
        for (auto [x, y] : c.bare) EXPECT_EQ(at(x, y), kField) << x << "," << y;
    }
}

TEST_F(SdlRenderer, TintAlphaAndPremultipliedArtBlendOverWhatIsBelow) {
    block("test/white", {-1, 0, 0})->color = {1, 0, 0, 0.5f};
    // Its colour channels are already multiplied by the coverage, so blending must add them as
    // they are. Multiplied by alpha again, white would add about 64 to a channel in place of 128
    // and fail the check.
    block("test/halfwhite", {1, 0, 0});  // half-covered white, painted premultiplied
    auto* plain = world.createObject("plate")->addComponent<Image>();
    plain->gameObject()->localPosition = {0, 2, 0};
    plain->color = {0, 0, 1, 1};  // no picture: a plain coloured rectangle
    draw();
    // The expected value of a blend at half coverage, rounded up: 255 over 40 gives (255 + 40 + 1)
    // / 2 = 148. The tolerance is needed because 0.5 has no exact byte for alpha.
    auto half = [](int top, int under) { return (top + under + 1) / 2; };
    EXPECT_TRUE(near(at(160, 400), {half(255, kField.r), half(0, kField.g), half(0, kField.b)})) << at(160, 400);
    EXPECT_TRUE(near(at(320, 400), {half(255, kField.r), half(255, kField.g), half(255, kField.b)})) << at(320, 400);
    EXPECT_EQ(at(240, 240), kBlue);
}

TEST_F(SdlRenderer, ParticlesShowAsTintedDots) {
    auto* e = world.createObject("fx")->addComponent<ParticleEmitter>();
    e->gameObject()->localPosition = {-1, 1, 0};
    e->startColor = {0, 1, 0, 1};
    e->startSize = 0.5f;
    // Without speed the dot stays on the emitter, at pixel (160, 320). Its size of 0.5 is 40
    // pixels across, so the rim is 20 pixels out and the last probe, 40 below the centre, misses
    // it.
    e->startSpeedMin = e->startSpeedMax = 0;
    e->emit(1);
    draw();
    const Rgb centre = at(160, 320);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.r, 60);
    EXPECT_EQ(at(160, 360), kField);  // half a unit away, past the dot's rim
}

TEST_F(SdlRenderer, WideWindowGetsBarsLeftAndRight) {
    // 800 pixels for 10 units of height give 80 pixels a unit, so the 6-unit field takes 480 and
    // leaves (1000 - 480) / 2 = 260 for a bar on either side. The field runs from x 260 to 739.
    open(1000, 800);
    block("test/field", {0, 0, 0});
    draw();
    EXPECT_EQ(at(255, 400), kBar);
    EXPECT_EQ(at(262, 400), kWhite);
    EXPECT_EQ(at(737, 400), kWhite);
    EXPECT_EQ(at(745, 400), kBar);
    // The camera holds the size of the whole window, bars included. Its orthographic size is half
    // the height seen: 800 / 80 / 2 = 5.
    const auto& camera = world.service<Camera>();
    EXPECT_EQ(camera.screenWidth, 1000);
    EXPECT_EQ(camera.screenHeight, 800);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5);
}

TEST_F(SdlRenderer, NarrowWindowGetsBarsAboveAndBelowAndTheCameraSeesMore) {
    // Now the width decides: 480 / 6 is 80 pixels a unit, the field needs 800 of the 1000 pixels
    // in height, and 100 are left for a bar at either end. The camera counts the bars in, hence
    // 1000 / 80 / 2 = 6.25.
    open(480, 1000);
    block("test/field", {0, 0, 0});
    draw();
    EXPECT_EQ(at(240, 95), kBar);
    EXPECT_EQ(at(240, 105), kWhite);
    EXPECT_EQ(at(240, 895), kWhite);
    EXPECT_EQ(at(240, 905), kBar);
    const auto& camera = world.service<Camera>();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6.25f);
    // The field's bottom-left corner, in engine screen pixels (origin bottom left).
    const Vec3 corner = camera.screenToWorld({0, 100});
    // Measured from the window's middle: (0 - 240) / 80 = -3 and (100 - 500) / 80 = -5.
    EXPECT_NEAR(corner.x, -3, 1e-4);
    EXPECT_NEAR(corner.y, -5, 1e-4);
}

TEST_F(SdlRenderer, TextIsPlacedByItsAlignment) {
    if (!renderer->texts().hasFont()) GTEST_SKIP() << "no font on this machine";
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        World fresh{1};
        auto* l = fresh.createObject("label")->addComponent<TextLabel>();
        l->text = "HEXDROP";
        l->fontSize = 0.5f;
        l->align = align;
        draw(&fresh);
        // Starts inside out, so the first pixel found sets the four bounds, and maxX stays -1 if
        // there is none.
        int minX = 480, maxX = -1, minY = 800, maxY = -1;
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < 480; ++x) {
                if (at(x, y) == kField) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        SCOPED_TRACE(::testing::Message() << "align " << static_cast<int>(align));
        ASSERT_GE(maxX, 0) << "nothing drawn";
        EXPECT_GT(maxX - minX, 120);  // seven capitals 40 pixels high
        EXPECT_NEAR((minY + maxY) / 2, 400, 8);
        // The edge that the alignment ties to the object's x: the left end, the right end or the
        // middle. Side bearings and the rim can move an end by some pixels; in the middle they
        // nearly cancel, hence the tighter 4.
        const int edge = align == TextAlign::Left ? minX : align == TextAlign::Right ? maxX : (minX + maxX) / 2;
        EXPECT_NEAR(edge, 240, align == TextAlign::Center ? 4 : 8);
    }
}

TEST_F(SdlRenderer, OutlineRimsTheTextInDarkInk) {
    if (!renderer->texts().hasFont()) GTEST_SKIP() << "no font on this machine";
    // A white ground, so that dark pixels can come from the rim alone.
    block("test/field", {0, 0, 0});
    auto* l = world.createObject("label")->addComponent<TextLabel>();
    l->text = "88";
    l->fontSize = 1;
    l->color = {1, 1, 0, 1};
    auto darkPixels = [this] {
        int n = 0;
        // Blue is left out: yellow has none of it but is high in red and green, as white is, so
        // these two channels tell the ink from both.
        for (std::uint32_t p : pixels) n += ((p >> 16) & 255) < 90 && ((p >> 8) & 255) < 90;
        return n;
    };
    auto yellowPixels = [this] { return std::count(pixels.begin(), pixels.end(), 0xffffff00u); };
    draw();
    EXPECT_GT(darkPixels(), 200);
    EXPECT_GT(yellowPixels(), 200) << "the strokes keep the label's colour";
    l->outline = false;
    draw();
    EXPECT_EQ(darkPixels(), 0);
    EXPECT_GT(yellowPixels(), 200);
}

TEST_F(SdlRenderer, SpritesArePaintedOnceAndAgainOnceANewDensityHolds) {
    // A cache of its own, apart from the renderer's. The painter handed over is built from art,
    // and paints are counted through art, so the test can still read the count after giving the
    // painter away.
    platform::SpriteCache cache(window->renderer(), std::make_unique<BlockArt>(art));
    cache.setPixelsPerUnit(80);
    ASSERT_NE(cache.get("test/red"), nullptr);
    ASSERT_NE(cache.get("test/red"), nullptr);
    EXPECT_EQ(art->paints, 1);
    auto textureWidth = [](const platform::SpriteCache::Sprite* s) {
        int w = 0;
        SDL_QueryTexture(s->texture, nullptr, nullptr, &w, nullptr);
        return w;
    };
    // A window being resized: the old picture stands in, scaled, while the size keeps changing.
    for (int ppu = 81; ppu < 120; ++ppu) cache.setPixelsPerUnit(static_cast<float>(ppu));
    // After 39 different densities in a row the red picture is still the one painted at 80 pixels
    // a unit, one unit wide.
    EXPECT_EQ(textureWidth(cache.get("test/red")), 80);
    ASSERT_NE(cache.get("test/green"), nullptr);  // a new one is painted at the density of now
    EXPECT_FLOAT_EQ(art->lastPixelsPerUnit, 119);
    EXPECT_FALSE(cache.warmUpOne()) << "no warming up while the size still moves";
    // Repeating one value lets the density settle, and red is then painted anew, 119 wide. That
    // makes three paints: red at 80, green at 119 and red at 119.
    for (int i = 0; i < platform::SpriteCache::kSettleFrames; ++i) cache.setPixelsPerUnit(119);
    EXPECT_EQ(textureWidth(cache.get("test/red")), 119);
    EXPECT_EQ(art->paints, 3);
    EXPECT_TRUE(cache.warmUpOne());
    EXPECT_EQ(cache.get("no/such"), nullptr);
}

TEST_F(SdlRenderer, DrawsInTheRenderPhaseWhileOnAndOutlivesNothing) {
    block("test/red", {0, 0, 0});
    // From here a world step draws by itself through the hook left in the world, and the draw
    // count keeps its value over steps that do not draw.
    renderer->attach(world);
    world.step();
    EXPECT_EQ(renderer->lastDrawCount(), 1u);
    world.createObject("more")->addComponent<SpriteRenderer>()->sprite = "test/green";
    renderer->setDrawing(false);
    world.step();
    EXPECT_EQ(renderer->lastDrawCount(), 1u) << "a catch-up step draws nothing";
    renderer->setDrawing(true);
    world.step();
    EXPECT_EQ(renderer->lastDrawCount(), 2u);
    // The world still holds the hook, so the next step runs it with the renderer gone and must not
    // touch the old one.
    renderer.reset();
    world.step();  // the hook outlives the renderer harmlessly
}

TEST_F(SdlRenderer, TheFieldHasTheShapeTheGameStartedWith) {
    // Started for a 3:4 screen: a 600 x 800 window shows 7.5 units across without bars...
    auto& screen = world.service<Screen>();
    screen.width = 600;
    screen.height = 800;
    // 10 units of height on 800 pixels are 80 pixels a unit, so 600 pixels show 7.5. The 6-unit
    // white block covers x 60 to 539; the probes at 2 and 597 see bare field, where bars would be
    // if the shape were 6 x 10.
    open(600, 800);
    block("test/field", {0, 0, 0});
    draw();
    EXPECT_EQ(at(2, 400), kField);
    EXPECT_EQ(at(597, 400), kField);
    EXPECT_FLOAT_EQ(world.service<Camera>().orthographicSize, 5);

    // ...and, resized to 3:5, keeps that shape with bars above and below.
    open(480, 800);
    // 7.5 units must now fit into 480 pixels: 64 pixels a unit, 640 for the height and bars of 80.
    // The camera sees 800 / 64 / 2 = 6.25.
    block("test/field", {0, 0, 0});
    draw();
    EXPECT_EQ(at(240, 10), kBar);
    EXPECT_EQ(at(240, 90), kWhite);
    EXPECT_EQ(at(240, 790), kBar);
    EXPECT_FLOAT_EQ(world.service<Camera>().orthographicSize, 6.25f);
}

// Each change a frame can show, made between two frames, has the next frame drawn; a frame
// after no change is not drawn.
TEST_F(SdlRenderer, DrawsAgainOnEveryChangeItShowsAndOnlyThen) {
    struct Change {
        const char* what;
        std::function<void(GameObject& parent, SpriteRenderer&, TextLabel&, Image&, ParticleEmitter&)> make;
    };
    // The values are written in several ways, by plain assignment, through edit() and through
    // setPart, and a change has to be noticed by each route. The particle case adds one to an
    // emitter that has none yet.
    const std::vector<Change> changes = {
        {"parent moved", [](GameObject& p, auto&, auto&, auto&, auto&) { p.localPosition.edit().x += 0.25f; }},
        {"parent turned", [](GameObject& p, auto&, auto&, auto&, auto&) { p.localEuler.setPart(&engine::Vec3::z, 30); }},
        {"parent scaled", [](GameObject& p, auto&, auto&, auto&, auto&) { p.localScale = {1.5f, 1.5f, 1}; }},
        {"child moved", [](auto&, SpriteRenderer& s, auto&, auto&, auto&) { s.gameObject()->localPosition.edit().y -= 0.5f; }},
        {"sprite", [](auto&, SpriteRenderer& s, auto&, auto&, auto&) { s.sprite = "test/blue"; }},
        {"colour", [](auto&, SpriteRenderer& s, auto&, auto&, auto&) { s.color = {1, 1, 1, 0.5f}; }},
        {"size", [](auto&, SpriteRenderer& s, auto&, auto&, auto&) { s.size = {2, 0.5f}; }},
        {"flip", [](auto&, SpriteRenderer& s, auto&, auto&, auto&) { s.flipX = true; }},
        {"sorting order", [](auto&, SpriteRenderer& s, auto&, auto&, auto&) { s.sortingOrder = 10; }},
        {"hidden", [](auto&, SpriteRenderer& s, auto&, auto&, auto&) { s.gameObject()->setActive(false); }},
        {"disabled", [](auto&, SpriteRenderer& s, auto&, auto&, auto&) { s.enabled = false; }},
        {"text", [](auto&, auto&, TextLabel& l, auto&, auto&) { l.text = "88"; }},
        {"font size", [](auto&, auto&, TextLabel& l, auto&, auto&) { l.fontSize = 0.6f; }},
        {"fill", [](auto&, auto&, auto&, Image& i, auto&) { i.fillAmount = 0.25f; }},
        {"fill method", [](auto&, auto&, auto&, Image& i, auto&) { i.fillMethod = FillMethod::Radial360; }},
        {"particles", [](auto&, auto&, auto&, auto&, ParticleEmitter& e) { e.emit(1); }},
    };
    for (const Change& change : changes) {
        World w{1};
        GameObject* parent = w.createObject("parent");
        GameObject* child = w.createObject("child", parent);
        child->localPosition = {0.5f, 0.5f, 0};
        auto* sprite = child->addComponent<SpriteRenderer>();
        sprite->sprite = "test/red";
        // The two one-unit squares are 0.4 units apart each way and overlap. The order decides
        // which shows there, so raising it to 10 has something to change.
        sprite->sortingOrder = -1;
        GameObject* other = w.createObject("other", parent);
        other->localPosition = {0.9f, 0.9f, 0};
        other->addComponent<SpriteRenderer>()->sprite = "test/green";
        auto* label = w.createObject("label")->addComponent<TextLabel>();
        label->text = "12";
        label->gameObject()->localPosition = {-1, -2, 0};
        auto* img = w.createObject("meter")->addComponent<Image>();
        img->sprite = "test/white";
        img->fillAmount = 0.5f;
        img->gameObject()->localPosition = {-1, 2, 0};
        auto* fx = w.createObject("fx")->addComponent<ParticleEmitter>();
        fx->startSize = 0.3f;
        fx->startSpeedMin = fx->startSpeedMax = 0;
        fx->gameObject()->localPosition = {1, -2, 0};
        // The sole step: with no time passing between the draws, the change made below is the only
        // difference.
        w.step();

        EXPECT_TRUE(renderer->drawIfChanged(w)) << change.what << ": the first frame";
        EXPECT_FALSE(renderer->drawIfChanged(w)) << change.what << ": nothing changed";
        change.make(*parent, *sprite, *label, *img, *fx);
        EXPECT_TRUE(renderer->drawIfChanged(w)) << change.what;
        EXPECT_FALSE(renderer->drawIfChanged(w)) << change.what << ": after the change";
    }
}

// Between equals, what was seen first is drawn first, hidden or not: a popup made hidden keeps
// its place under what was made after it, also when it was made after the first frames.
TEST_F(SdlRenderer, AHiddenObjectKeepsItsPlaceInTheOrderOfFirstSight) {
    block("test/blue", {-2, 0, 0});
    draw();
    draw();
    SpriteRenderer* popup = block("test/red", {0, 0, 0});
    // Hidden before a frame has shown it, yet it must get its place in the two draws below, ahead
    // of green. If hidden objects were passed over, the popup would first be seen at the last
    // draw, come after green and cover it in red.
    popup->gameObject()->setActive(false);
    block("test/green", {0, 0, 0});
    draw();
    draw();
    popup->gameObject()->setActive(true);
    draw();
    EXPECT_EQ(at(240, 400), kGreen) << "the popup, seen first, is drawn under";
}
