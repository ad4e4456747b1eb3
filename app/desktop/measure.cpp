/*
 * Drives and reports a measured run. ShotScript, called before each game step, presses and
 * releases the pointer at a steady rate while the level can be played; the process counters and
 * the loop's statistics then become one line of JSON.
 */
#include "app/desktop/measure.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/sim/game_steps.hpp"
#include "engine/core/world.hpp"

namespace desktop {
namespace {

// Taken in turn and then from the start again, so each run aims in the same order.
constexpr std::array<float, 7> kAngles{70, 100, 85, 120, 60, 95, 110};

// Nearest rank on values sorted upwards: with 10 values, 0.50 picks index 4 and 0.99 picks index
// 9.
double percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(rank, sorted.size() - 1)];
}

double round3(double v) { return std::round(v * 1000) / 1000; }

}  // namespace

ShotScript::ShotScript(engine::World& world, double shotsPerSecond)
    : world_(world), framesPerShot_(60.0 / shotsPerSecond), untilShot_(framesPerShot_) {}

// A shot takes two steps, a press and then a release at the same point. At 30 shots a second
// framesPerShot_ is 2, which just leaves room for both.
void ShotScript::beforeStep() {
    --untilShot_;
    if (pressed_) {
        sim::PointerUp(world_, *pressed_);
        pressed_.reset();
        return;
    }
    if (untilShot_ > 0) return;
    static const auto playing = sim::UntilCondition("playing");
    if (!playing(world_)) return;  // tried again next frame
    pressed_ = sim::AimPoint(kAngles[static_cast<std::size_t>(shots_) % kAngles.size()]);
    sim::PointerDown(world_, *pressed_);
    ++shots_;
    untilShot_ += framesPerShot_;
    // Adding keeps the rhythm after a short wait: with 15 frames a shot, a countdown at -3 becomes
    // 12. After a long one, -20 would become -5, so it starts afresh at 15 instead of firing a
    // burst.
    if (untilShot_ < 1) untilShot_ = framesPerShot_;
}

// User and system time of all the process's threads since it started; subtract two readings to get
// a span.
double CpuMilliseconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

double PeakMemoryMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kibibytes on Linux
}

std::string MeasureJson(const MeasureReport& r, const platform::LoopStats& stats) {
    std::vector<double> intervals;
    // Fewer than two ticks leave no interval, and the three figures below are then 0.
    for (std::size_t i = 1; i < stats.ticks.size(); ++i) intervals.push_back((stats.ticks[i] - stats.ticks[i - 1]) * 1000.0);
    std::sort(intervals.begin(), intervals.end());
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["seconds"] = round3(r.seconds);
    j["shots_per_second"] = r.shotsPerSecond;
    j["shots"] = r.shots;
    j["cpu_ms_per_s"] = round3(r.seconds > 0 ? r.cpuMs / r.seconds : 0);
    j["frames"] = stats.frames;
    j["presents"] = stats.presents;
    j["interval_ms"] = {{"p50", round3(percentile(intervals, 0.50))},
                        {"p99", round3(percentile(intervals, 0.99))},
                        {"worst", round3(intervals.empty() ? 0 : intervals.back())}};
    j["first_present_ms"] = round3(r.firstPresentMs);
    j["first_present_monotonic_s"] = std::round(r.firstPresentMonotonic * 1e6) / 1e6;
    j["peak_memory_mib"] = round3(PeakMemoryMiB());
    return j.dump();
}

}  // namespace desktop
