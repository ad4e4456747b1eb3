// The main thread's share of web requests: handing finished answers over at a frame's start,
// and a whole frame while transfers stream in on the worker. Both must stay far below 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/world.hpp"
#include "engine/net/web_requests.hpp"
#include "tests/game/ads/loopback.hpp"

namespace {

loopback::Server& server() {
    static loopback::Server* s = [] {
        auto* made = new loopback::Server();
        made->serve("/answer.json", std::string(256u << 10, 'x'));
        made->flood("/flood", std::size_t{1} << 30);
        made->hang("/never");
        made->start();
        return made;
    }();
    return *s;
}

// 64 answers of 256 KB each, all finished on the worker before the timed hand-over.
void HandOver64Answers(benchmark::State& state) {
    engine::World world;
    auto& web = world.service<engine::WebRequests>();
    std::vector<std::shared_ptr<const engine::WebRequest>> requests;
    for (auto _ : state) {
        state.PauseTiming();
        requests.clear();
        for (int i = 0; i < 64; ++i) requests.push_back(web.get(server().url("/answer.json")));
        for (int i = 0; i < 5000 && web.waiting() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
        web.deliver();
        benchmark::DoNotOptimize(requests.back()->isDone());
    }
}
// Few rounds: the untimed set-up moves 16 MB a round.
BENCHMARK(HandOver64Answers)->Unit(benchmark::kMicrosecond)->Iterations(3);

// An empty frame while one server streams without end and another never answers.
void FrameWhileTransfersRun(benchmark::State& state) {
    engine::World world;
    auto& web = world.service<engine::WebRequests>();
    engine::WebLimits limits;
    limits.maxBodyBytes = std::size_t{1} << 30;
    limits.transferTimeoutMs = 60000;
    web.setLimits(limits);
    auto flood = web.get(server().url("/flood"));
    auto never = web.get(server().url("/never"));
    for (auto _ : state) world.step();
    state.counters["flooding"] = flood->isDone() ? 0 : 1;
}
BENCHMARK(FrameWhileTransfersRun)->Unit(benchmark::kMicrosecond);

}  // namespace
