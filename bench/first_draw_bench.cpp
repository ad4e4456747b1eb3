// What a sprite's first draw costs when only its painted picture is kept (on disk), against
// painting it there and then; and what playing packed sounds costs the mixer against plain
// samples, per second of sound.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/art/art.hpp"
#include "content/sounds/synth.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/render/sprite_file_cache.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/window.hpp"

namespace {

// 480 / 80 by 800 / 80: the window spans 6 by 10 units.
constexpr float kPixelsPerUnit = 80;  // the 480 x 800 window

void FirstDraw(benchmark::State& state, bool fromDisk) {
    // Must come before the window is opened: SDL picks its video driver from this variable when
    // video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto window = platform::SdlWindow::open({.width = 480, .height = 800, .software = true, .vsync = false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The process id keeps two benchmark runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("first-draw-" + std::to_string(getpid()));
    // Builds a new source at every call, so what one source object holds in memory is not handed
    // to the next; the disk variants share just the folder.
    auto source = [&]() -> std::unique_ptr<engine::SpriteSource> {
        auto art = std::make_unique<content::ShippedArt>();
        if (!fromDisk) return art;
        return std::make_unique<engine::SpriteFileCache>(std::move(art), folder, "0123456789abcdef");
    };
    // Prepared ahead of the loop on a source that is dropped at once, so this work is not timed.
    // With `fromDisk` the folder is what can outlive that source.
    source()->prepare("bg/game", kPixelsPerUnit);
    for (auto _ : state) {
        // A new cache in every iteration makes each get() the first one for its cache. Building
        // and destroying the cache is part of the measured time.
        platform::SpriteCache cache(window->renderer(), source());
        cache.setPixelsPerUnit(kPixelsPerUnit);
        benchmark::DoNotOptimize(cache.get("bg/game"));
    }
    // The error_code overload does not throw, and a folder that was never made is no error.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    window.reset();
    SDL_Quit();
}
BENCHMARK_CAPTURE(FirstDraw, background_from_disk, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstDraw, background_painted, false)->Unit(benchmark::kMillisecond);

// One second of the music with a bomb over it, through the mixer.
void Mixing(benchmark::State& state, bool packed) {
    auto buffer = [packed](const std::string& name) {
        auto b = std::make_shared<engine::SoundBuffer>();
        if (packed) {
            PackedClip clip = SynthesizePackedSound(name);
            // Read before the move below, which hands the sound over to the buffer.
            b->channels = clip.sound.channels;
            b->packed = std::move(clip.sound);
            b->loop = clip.loop;
        } else {
            PcmClip clip = SynthesizeSound(name);
            b->channels = clip.channels;
            b->samples = std::move(clip.samples);
            b->loop = clip.loop;
        }
        return b;
    };
    engine::Mixer mixer(44100);
    mixer.load("MainMusic", buffer("MainMusic"));
    mixer.load("Bomb", buffer("Bomb"));
    mixer.playMusic("MainMusic", 1.0f, true);
    // Room for 1024 frames of two samples, the size of one render call.
    std::vector<std::int16_t> out(2 * 1024);
    for (auto _ : state) {
        // The music was started once and carries on across iterations; a bomb is started in every
        // one.
        mixer.playEffect("Bomb", 1.0f, false);
        // Whole blocks: 44100 / 1024 gives 43, so 44032 frames are mixed, 68 short of a full
        // second.
        for (int i = 0; i < 44100 / 1024; ++i) mixer.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_CAPTURE(Mixing, packed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mixing, plain, false)->Unit(benchmark::kMillisecond);

}  // namespace
