// One rendered frame of a busy game screen (a full field of bubbles, the HUD with its texts and
// meters, particles and floating scores) with SDL's software renderer at 480 x 800, the
// slowest way the desktop game draws.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/art/art.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/renderables.hpp"
#include "game/state/number_text.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "bench/software_screen.hpp"
#include "platform/sdl/window.hpp"

using namespace game;

namespace {

using namespace engine;

// The name is used twice, for the object and for its picture, so many objects share a name; one
// that must be found again needs a name of its own. With a parent, `at` is relative to that
// parent.
GameObject* sprite(World& w, const std::string& name, Vec3 at, int order = 0, GameObject* parent = nullptr) {
    GameObject* o = w.createObject(name, parent);
    o->localPosition = at;
    auto* s = o->addComponent<SpriteRenderer>();
    s->sprite = name;
    s->sortingOrder = order;
    return o;
}

void label(World& w, const std::string& text, Vec3 at, float size, Color color, TextAlign align = TextAlign::Center) {
    auto* l = w.createObject("label")->addComponent<TextLabel>();
    l->gameObject()->localPosition = at;
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->align = align;
    l->sortingOrder = 120;  // over the HUD plates
}

// Sorted at 110, between the HUD plates (100 to 102) and the labels (120), so a meter covers its
// plate but not the text on it.
void image(World& w, const std::string& name, Vec3 at, Vec2 size, float fill, FillMethod method) {
    auto* i = w.createObject(name)->addComponent<Image>();
    i->gameObject()->localPosition = at;
    i->sprite = name;
    i->size = size;
    i->fillAmount = fill;
    i->fillMethod = method;
    i->sortingOrder = 110;
}

// Puts out all `count` particles at once, with maxParticles set to the same number so the burst
// fits. The lifetime has no spread, and the timed loops never step the world, so the particles
// stay as SetUp left them while frames are measured.
void emitter(World& w, Vec3 at, Color color, int count) {
    auto* e = w.createObject("fx")->addComponent<ParticleEmitter>();
    e->gameObject()->localPosition = at;
    e->startColor = color;
    e->startSize = 0.12f;
    e->startSpeedMin = 0.5f;
    e->startSpeedMax = 2.5f;
    e->lifetimeMin = e->lifetimeMax = 5;
    e->maxParticles = count;
    e->shape = EmitterShape::Circle;
    e->radius = 0.3f;
    e->emit(count);
}

// Lays the screen out by sorting order rather than by order of creation: background at -100,
// walls, ceiling and floor at -10 and -5, the field at 0, the guide dots at 5, the launcher from
// 10 to 12, the slots at 20, and the HUD from 100 up. Something added here needs an order that
// fits between these.
void buildBusyScreen(World& w) {
    sprite(w, "bg/game", {0, 0, 0}, -100);
    sprite(w, "field/wall_left", {-2.88f, 0, 0}, -10);
    sprite(w, "field/wall_right", {2.88f, 0, 0}, -10);
    sprite(w, "field/ceiling", {0, 4.0f, 0}, -5);
    sprite(w, "field/floor", {0, -4.15f, 0}, -5);
    GameObject* board = w.createObject("board");
    const char* specials[] = {"bubble/ice", "bubble/rock", "bubble/fire", "bubble/rainbow", "bubble/x2", "bubble/hidden"};
    Random& rng = w.random();
    for (int row = 0; row < 14; ++row) {
        // Seven rows of 11 and seven of 10 make 147 bubbles.
        const int n = row % 2 == 0 ? 11 : 10;
        for (int col = 0; col < n; ++col) {
            // Odd rows are shifted by half a bubble: row 0 runs from -2.5 to 2.5, row 1 from -2.25
            // to 2.25.
            const float x = -2.5f + col * 0.5f + (row % 2) * 0.25f;
            // 0.433 is 0.5 times half the square root of 3, the row distance at which circles 0.5
            // wide touch in a hexagonal packing.
            const float y = 3.55f - row * 0.433f;
            const int pick = rng.range(0, 12);
            // 0 to 4 is a colour, 5 to 10 one of the six specials (7 gives specials[2], the fire
            // bubble), and anything higher falls back to color0, which keeps the index inside the
            // array. A longer list of specials needs the 11 raised with it.
            const std::string name = pick < 5 ? "bubble/color" + std::to_string(pick) : pick < 11 ? specials[pick - 5] : "bubble/color0";
            sprite(w, name, {x, y, 0}, 0, board);
        }
    }
    // The dots climb from (0, -3.2) to (1.5, 0.55), so the upper ones lie over the lowest rows of
    // the field.
    for (int i = 0; i < 16; ++i) sprite(w, "guide/dot2", {0.1f * i, -3.2f + 0.25f * i, 0}, 5);
    sprite(w, "launcher/base", {0, -3.75f, 0}, 10);
    sprite(w, "launcher/character", {0.9f, -3.7f, 0}, 11);
    GameObject* loaded = sprite(w, "bubble/color3", {0, -3.45f, 0}, 12);
    // Renamed from its picture's name so that find("loaded") in loadedBubble() gets this bubble
    // and not one on the board with the same picture.
    loaded->name = "loaded";
    // Changes z alone. The tilt means OneBubbleMoves shifts a bubble that is already turned, and
    // OneBubbleTurns goes on from 20 degrees.
    loaded->localEuler.setPart(&engine::Vec3::z, 20);
    sprite(w, "launcher/swap_ring", {-0.9f, -3.8f, 0}, 11);
    for (int i = 0; i < 7; ++i) sprite(w, i % 2 ? "slot/500" : "slot/200", {-2.4f + 0.8f * i, -4.55f, 0}, 20);

    sprite(w, "hud/top_bar", {0, 4.42f, 0}, 100);
    sprite(w, "hud/score_panel", {-1.7f, 4.45f, 0}, 101);
    sprite(w, "goal/top", {1.9f, 4.45f, 0}, 101);
    sprite(w, "icon/pause", {2.6f, 4.45f, 0}, 102);
    image(w, "hud/star_bar_frame", {-0.1f, 4.1f, 0}, {2.8f, 0.36f}, 1, FillMethod::Horizontal);
    image(w, "hud/star_bar_fill", {-1.43f, 4.1f, 0}, {2.66f, 0.22f}, 0.62f, FillMethod::Horizontal);
    image(w, "hud/power_fill", {2.55f, -3.9f, 0}, {0.28f, 1.56f}, 0.7f, FillMethod::Vertical);
    image(w, "hud/shots_circle", {-2.2f, -3.7f, 0}, {0.95f, 0.95f}, 0.35f, FillMethod::Radial360);

    const Color white{1, 1, 1, 1}, gold{1, 0.85f, 0.3f, 1};
    label(w, "12,345", {-1.7f, 4.45f, 0}, 0.34f, white);
    label(w, "Level 12", {0, 4.72f, 0}, 0.26f, gold);
    label(w, "24", {-2.2f, -3.7f, 0}, 0.4f, white);
    label(w, "8 / 12", {1.9f, 4.1f, 0}, 0.24f, white, TextAlign::Left);
    label(w, "x2", {2.3f, -2.9f, 0}, 0.3f, gold, TextAlign::Right);
    label(w, "Clear the top!", {0, 1.0f, 0}, 0.4f, white);
    for (int i = 0; i < 4; ++i) {
        auto* m = w.createObject("score")->addComponent<TextMesh>();
        m->gameObject()->localPosition = {-1.5f + i, 0.4f + 0.2f * i, 0};
        // Gives 30, 60, 90 and 120 for the four scores.
        m->text = PlusNumber(30 * (i + 1));
        m->color = gold;
    }
    emitter(w, {-1, 1.8f, 0}, {1, 0.6f, 0.2f, 0.9f}, 60);
    emitter(w, {1.2f, 2.4f, 0}, {0.5f, 0.8f, 1, 0.9f}, 60);
    emitter(w, {0, -1.0f, 0}, {1, 1, 0.6f, 0.8f}, 60);
}

// Holds one window and one busy world for a benchmark run. Building them happens in SetUp, outside
// the timed loops, which then do nothing but change a bubble, draw and present.
class RenderFrame : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        // Without a window the world stays null. The state is const here and cannot be marked as
        // skipped, so every benchmark has to check screen.window before it touches `world`.
        if (!screen.open()) return;
        world = std::make_unique<World>(7);
        buildBusyScreen(*world);
        for (int i = 0; i < 20; ++i) world->step();  // particles spread out
        screen.warmUp(*world);
    }
    void TearDown(const benchmark::State&) override {
        // The world goes first, while the screen it was drawn with is still open. After a failed
        // SetUp it is null and reset() does nothing.
        world.reset();
        screen.close();
    }

    // The bubble in the launcher, with the busy screen drawn once; null (the run skipped) when
    // there is no window or no such bubble.
    GameObject* loadedBubble(benchmark::State& state) {
        if (!screen.window) {
            state.SkipWithError("no window with the dummy video driver");
            return nullptr;
        }
        GameObject* loaded = world->find("loaded");
        if (!loaded) {
            state.SkipWithError("no loaded bubble");
            return nullptr;
        }
        // Gives drawIfChanged() a finished picture to compare with, so the first timed iteration
        // has just the bubble's change to draw and not the whole screen.
        screen.renderer->draw(*world);
        return loaded;
    }

    // Declared before the world, so it is also destroyed after it.
    SoftwareScreen screen;
    std::unique_ptr<World> world;
};

// Nothing moves between iterations, yet draw() is called rather than drawIfChanged(), so the
// figure is that of a whole frame.
BENCHMARK_F(RenderFrame, BusyGameScreen)(benchmark::State& state) {
    if (!screen.window) {
        state.SkipWithError("no window with the dummy video driver");
        return;
    }
    for (auto _ : state) {
        screen.renderer->draw(*world);
        screen.window->present();
    }
    // The count of the last frame, not a sum over the iterations.
    state.counters["draws"] = static_cast<double>(screen.renderer->lastDrawCount());
}

// The common frame while playing: one small picture moved, the rest of the busy screen as it
// was. What it costs is mostly the look at every item to find what changed.
BENCHMARK_F(RenderFrame, OneBubbleMoves)(benchmark::State& state) {
    GameObject* loaded = loadedBubble(state);
    if (!loaded) return;
    float dx = 0.01f;
    for (auto _ : state) {
        loaded->localPosition.setPart(&engine::Vec3::x, loaded->localPosition().x + dx);
        // Turning the sign each time swaps the bubble between two places 0.01 apart, so it stays
        // in the launcher however many iterations run.
        dx = -dx;
        // A false result would mean that the loop timed frames in which nothing was drawn, so the
        // run is marked as failed rather than reported as fast.
        if (!screen.renderer->drawIfChanged(*world)) state.SkipWithError("the move was not drawn");
        screen.renderer->present();
    }
}

// The next bubble turning on its way to the launcher: a new angle every frame, so never a
// kept copy; resampled at every draw, only where its rectangles cut it.
BENCHMARK_F(RenderFrame, OneBubbleTurns)(benchmark::State& state) {
    GameObject* loaded = loadedBubble(state);
    if (!loaded) return;
    float angle = loaded->localEuler().z;
    for (auto _ : state) {
        // fmod wraps the angle below 360: from 355.8 the next is 363.1, which becomes 3.1. As 7.3
        // does not divide 360, the angles come round again only after 3600 steps, rounding aside.
        angle = std::fmod(angle + 7.3f, 360.0f);
        loaded->localEuler.setPart(&engine::Vec3::z, angle);
        if (!screen.renderer->drawIfChanged(*world)) state.SkipWithError("the turn was not drawn");
        screen.renderer->present();
    }
}

}  // namespace
