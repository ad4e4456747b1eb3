/*
 * Turns the JSON text of a scenario into a Scenario, refusing unknown fields and wrong types
 * before a frame runs. ParseScenario goes through the top-level fields and hands each step to
 * checkStep; the first fault found is thrown as a ScenarioError and ends the reading. Steps are
 * kept as JSON, and the runner reads them without checks of its own, so it depends on what is
 * refused here. Names of scenes, modes, keys and conditions are checked only for being strings;
 * whether they exist shows when they are used.
 */
#include "app/sim/scenario.hpp"

#include <filesystem>
#include <limits>
#include <set>

namespace sim {
namespace {

using nlohmann::json;

// A new kind needs its name here, a check of its value in checkStep and a branch in the runner.
// Without the entry it is refused as an unknown field.
const std::set<std::string> kStepKinds = {"frames", "until", "down", "move", "up", "tap", "shoot",
                                          "play", "bot", "key", "pad", "stick", "click", "call", "dump", "focus"};

// Reads 64 bits first, so 3000000000 is refused instead of wrapping to a negative int. 3.0 is
// refused too, since JSON numbers with a fraction part are not integers here.
int asInt(const json& v, const std::string& what) {
    if (!v.is_number_integer()) throw ScenarioError(what + " must be an integer");
    const auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        throw ScenarioError(what + " is out of the 32-bit range");
    }
    return static_cast<int>(n);
}

// checkStep calls this for the check alone and drops the result.
std::string asString(const json& v, const std::string& what) {
    if (!v.is_string()) throw ScenarioError(what + " must be a string");
    return v.get<std::string>();
}

// With the base "/tests/sim", "../levels/a.json" becomes "/tests/levels/a.json". The work is done
// on the text only, so the file need not exist. Absolute paths, and any path without a base, are
// returned unchanged.
std::string resolve(const std::string& path, const std::string& baseDir) {
    std::filesystem::path p(path);
    if (p.is_absolute() || baseDir.empty()) return path;
    return (std::filesystem::path(baseDir) / p).lexically_normal().string();
}

void checkPoint(const json& v, const std::string& kind) {
    // The size is tested before v[0] and v[1], because indexing a const array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw ScenarioError("\"" + kind + "\" needs a point [x, y]");
    }
}

// `index` counts from 0 and messages count from 1, as the runner's do.
void checkStep(const json& step, std::size_t index) {
    const std::string where = "step " + std::to_string(index + 1);
    if (!step.is_object()) throw ScenarioError(where + " must be an object");
    std::string kind;
    // Keys, pad buttons and the stick are held for "frames" frames.
    const bool held = step.contains("key") || step.contains("pad") || step.contains("stick");
    for (const auto& [key, value] : step.items()) {
        // Must come before the kind test: "frames" is also a kind, and {"key": "left", "frames":
        // 30} would otherwise be refused for having two.
        if (held && key == "frames") {
            if (asInt(value, where + " frames") < 1) throw ScenarioError(where + " frames must be at least 1");
        } else if (kStepKinds.count(key)) {
            if (!kind.empty()) throw ScenarioError(where + " has two kinds: " + kind + " and " + key);
            kind = key;
        } else if (key != "max_frames" && key != "args") {
            throw ScenarioError(where + " has an unknown field \"" + key + "\"");
        }
    }
    // Reached by an empty object, or by one with nothing but "max_frames" or "args".
    if (kind.empty()) throw ScenarioError(where + " names no step kind");
    const json& v = step.at(kind);
    // Zero is allowed and runs nothing, while a held step needs at least 1.
    if (kind == "frames" && asInt(v, where + " frames") < 0) throw ScenarioError(where + " frames must not be negative");
    if ((kind == "play" || kind == "bot") && asInt(v, where + " " + kind) < 0) {
        throw ScenarioError(where + " " + kind + " must not be negative");
    }
    // "max_frames" is checked only for the kinds that use it; on other steps it is accepted and
    // not read.
    if (kind == "until" || kind == "play" || kind == "bot") {
        if (kind == "until") asString(v, where + " until");
        if (step.contains("max_frames") && asInt(step["max_frames"], where + " max_frames") < 0) {
            throw ScenarioError(where + " max_frames must not be negative");
        }
    }
    if (kind == "down" || kind == "move" || kind == "up" || kind == "tap") checkPoint(v, kind);
    if (kind == "focus" && !v.is_boolean()) throw ScenarioError(where + " focus must be true or false");
    if (kind == "shoot" && !v.is_number()) throw ScenarioError(where + " shoot needs an angle in degrees");
    if (kind == "key" || kind == "pad" || kind == "click" || kind == "dump" || kind == "call") asString(v, where + " " + kind);
    if (kind == "stick" && (!v.is_number() || v.get<double>() < -1 || v.get<double>() > 1)) {
        throw ScenarioError(where + " stick needs a number from -1 to 1");
    }
    // "args" may be left out, and the runner then passes an empty list.
    if (kind == "call" && step.contains("args") && !step["args"].is_array()) {
        throw ScenarioError(where + " args must be a list");
    }
}

}  // namespace

// Fields that are absent keep the defaults of Scenario, so "{}" is a valid scenario without steps.
// nlohmann::json goes through an object in key order, not file order, so no branch may count on
// another field having been read.
Scenario ParseScenario(const std::string& text, const std::string& baseDir) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ScenarioError(std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) throw ScenarioError("a scenario is a JSON object");

    Scenario s;
    for (const auto& [key, v] : doc.items()) {
        if (key == "seed") {
            // Seeds use the full 64 bits and so do not go through asInt; -1 is refused.
            if (!v.is_number_unsigned()) throw ScenarioError("seed must be a non-negative integer");
            s.seed = v.get<std::uint64_t>();
        } else if (key == "data_dir") {
            s.dataDir = resolve(asString(v, "data_dir"), baseDir);
        } else if (key == "prefs") {
            if (!v.is_object()) throw ScenarioError("prefs must be an object of key to integer");
            for (const auto& [k, value] : v.items()) s.prefs[k] = asInt(value, "prefs \"" + k + "\"");
        } else if (key == "levels") {
            s.levels = resolve(asString(v, "levels"), baseDir);
        } else if (key == "screen") {
            if (!v.is_array() || v.size() != 2) throw ScenarioError("screen must be [width, height]");
            s.screenWidth = asInt(v[0], "screen width");
            s.screenHeight = asInt(v[1], "screen height");
            // Both limits are themselves allowed: 64 and 8192 pass, 63 and 8193 do not.
            if (s.screenWidth < 64 || s.screenHeight < 64 || s.screenWidth > 8192 || s.screenHeight > 8192) {
                throw ScenarioError("screen size must be between 64 and 8192 pixels a side");
            }
        } else if (key == "fake_ads") {
            if (!v.is_boolean()) throw ScenarioError("fake_ads must be true or false");
            s.fakeAds = v.get<bool>();
        } else if (key == "start") {
            if (v.is_string()) {
                // "boot" is already the default, so there is nothing to store.
                if (v.get<std::string>() != "boot") throw ScenarioError("start must be \"boot\" or a scene object");
            } else if (v.is_object()) {
                // An object turns boot off, and the runner then needs a scene name, which is why
                // "scene" is required while "mode" and "level" are optional.
                s.start.boot = false;
                if (!v.contains("scene")) throw ScenarioError("start needs \"scene\"");
                for (const auto& [k, value] : v.items()) {
                    if (k == "scene") {
                        s.start.scene = asString(value, "start scene");
                    } else if (k == "mode") {
                        s.start.mode = asString(value, "start mode");
                    } else if (k == "level") {
                        s.start.level = asInt(value, "start level");
                    } else {
                        throw ScenarioError("start has an unknown field \"" + k + "\"");
                    }
                }
            } else {
                throw ScenarioError("start must be \"boot\" or a scene object");
            }
        } else if (key == "demo") {
            if (v.is_boolean()) {
                // True stores an empty string, which stands for the shipped recording. False
                // leaves `demo` unset, as if the field were absent.
                if (v.get<bool>()) s.demo = "";
            } else {
                s.demo = resolve(asString(v, "demo"), baseDir);
            }
        } else if (key == "expect_errors") {
            s.expectErrors = asInt(v, "expect_errors");
            // checkErrors casts this to an unsigned type, where a negative number would become a
            // huge one.
            if (s.expectErrors < 0) throw ScenarioError("expect_errors must not be negative");
        } else if (key == "steps") {
            if (!v.is_array()) throw ScenarioError("steps must be a list");
            for (std::size_t i = 0; i < v.size(); ++i) {
                // Checked before it is stored, so s.steps holds only steps that passed, and the
                // first bad one in the list is the one reported.
                checkStep(v[i], i);
                s.steps.push_back(v[i]);
            }
        } else if (key == "expect" || key == "expect_exit" || key == "expect_stderr" || key == "comment") {
            // Read by the scenario checker and by people, not by the driver.
        } else {
            // Refused rather than skipped, so a misspelled field cannot silently leave a default
            // in place.
            throw ScenarioError("unknown field \"" + key + "\"");
        }
    }
    return s;
}

}  // namespace sim
