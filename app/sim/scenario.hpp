#pragma once
// A scenario of the headless driver, read from JSON and checked before anything runs.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// A fault in the scenario itself (exit code 2).
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StartSpec {
    bool boot = true;
    std::string scene;
    std::optional<std::string> mode;
    std::optional<int> level;
};

struct Scenario {
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: a fresh temporary folder
    std::map<std::string, int> prefs;
    std::string levels;   // empty: the shipped level file
    int screenWidth = 480;
    int screenHeight = 800;
    StartSpec start;
    bool fakeAds = false;  // the desktop's stand-in ads, as --fake-ads
    // Errors the engine catches so the frame goes on (an exception out of a component, routine
    // or callback); the run fails when it meets more or fewer than this.
    int expectErrors = 0;
    std::vector<nlohmann::json> steps;  // each checked to be one known step
    // The home screen's demo after a minute without input: "" the shipped one, else a recording.
    std::optional<std::string> demo;
};

// A key, pad button or stick step, whose "frames" says how long it is held.
inline bool HeldStep(const nlohmann::json& step) {
    return step.contains("key") || step.contains("pad") || step.contains("stick");
}

// Reads and checks; relative paths are taken from `baseDir`.
Scenario ParseScenario(const std::string& text, const std::string& baseDir);

}  // namespace sim
