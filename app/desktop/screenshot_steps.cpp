/*
 * Reads a JSON document with a "steps" array and runs the steps in order against a live world,
 * through the same sim helpers for pointer, key and pad. The helpers report trouble by throwing;
 * PlaySteps catches that and turns it into its error text. Steps already played are not undone
 * when a later one fails.
 */
#include "app/desktop/screenshot_steps.hpp"

#include <nlohmann/json.hpp>

#include "app/sim/calls.hpp"
#include "app/sim/game_steps.hpp"
#include "app/sim/scenario.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"

namespace desktop {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxStepsBytes = 1024 * 1024;
constexpr int kDefaultMaxFrames = 600;

// Checks the shape before reading, so a malformed point gives a message that says what is expected
// rather than a JSON type error.
engine::Vec2 point(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw std::runtime_error("a point is [x, y]");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

// Resolved once, before any frame is stepped, so a misspelt condition fails at once instead of
// using up its frames.
std::function<bool(engine::World&)> condition(const std::string& text) {
    if (auto c = sim::UntilCondition(text)) return c;
    throw std::runtime_error("unknown until condition \"" + text + "\"");
}

// The first key that matches decides, so the order of the branches counts when a step holds
// several keys.
void play(engine::World& world, const json& step, const ScriptedStepHook& onScripted) {
    // Key, pad and stick steps also carry "frames", as the time they are held; without the
    // HeldStep test they would be taken for plain waiting.
    if (step.contains("frames") && !sim::HeldStep(step)) {
        for (int i = 0, n = step["frames"].get<int>(); i < n; ++i) world.step();
    } else if (step.contains("until")) {
        const std::string text = step["until"].get<std::string>();
        const auto holds = condition(text);
        const int limit = step.value("max_frames", kDefaultMaxFrames);
        // The condition is tested before each step, so one that already holds costs no frame. With
        // max_frames 2 it is tested three times and the world stepped twice before the throw.
        for (int i = 0; !holds(world); ++i) {
            if (i == limit) throw std::runtime_error("\"" + text + "\" did not hold within " + std::to_string(limit) + " frames");
            world.step();
        }
    } else if (step.contains("down")) {
        sim::PointerDown(world, point(step["down"]));
    } else if (step.contains("move")) {
        sim::PointerMove(world, point(step["move"]));
    } else if (step.contains("up")) {
        sim::PointerUp(world, point(step["up"]));
    } else if (step.contains("tap")) {
        sim::Tap(world, point(step["tap"]));
    } else if (step.contains("shoot")) {
        sim::Shoot(world, step["shoot"].get<float>());
    } else if (step.contains("key")) {
        sim::Key(world, step["key"].get<std::string>(), step.value("frames", 1));
    } else if (step.contains("pad")) {
        sim::Pad(world, step["pad"].get<std::string>(), step.value("frames", 1));
    } else if (step.contains("stick")) {
        sim::Stick(world, step["stick"].get<float>(), step.value("frames", 1));
    } else if (step.contains("focus")) {
        sim::Focus(world, step["focus"].get<bool>());
    } else if (step.contains("click")) {
        // The hook is optional, and calling an empty std::function would throw.
        if (onScripted) onScripted(step);
        sim::RunClick(world, step["click"].get<std::string>());
    } else if (step.contains("call")) {
        if (onScripted) onScripted(step);
        sim::RunCall(world, step["call"].get<std::string>(), step.value("args", json::array()));
    } else if (!step.contains("dump")) {
        // A dump step gets past the whole chain and does nothing here; only a step with no known
        // key ends up in this throw.
        throw std::runtime_error("a step the windowed game does not play: " + step.dump());
    }
}

}  // namespace

bool PlaySteps(engine::World& world, const std::string& file, std::string& error, const ScriptedStepHook& onScripted) {
    std::string text;
    if (!engine::Resources::readFile(file, kMaxStepsBytes, text, error)) return false;
    try {
        const json doc = json::parse(text);
        const json& steps = doc.at("steps");
        for (std::size_t i = 0; i < steps.size(); ++i) {
            try {
                play(world, steps[i], onScripted);
            } catch (const std::exception& e) {
                // Steps are numbered from 1 in messages. The outer handler is for trouble outside
                // a single step, such as text that is not JSON or a missing "steps".
                error = file + ": step " + std::to_string(i + 1) + ": " + e.what();
                return false;
            }
        }
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace desktop
