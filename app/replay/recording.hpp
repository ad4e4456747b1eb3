#pragma once
// A recorded game: what it started from and every input its frames took in, one JSON object a
// line. The first line says what the game started from, the last one where it ended:
//
//   {"recording": 1, "version": "0.1.0", "seed": 7, "levels_hash": "0x…", "levels": "", "screen": [480, 800],
//    "camera": [480, 800, 5.0], "start": {"level": 3, "mode": "CLEARTOP_MODE"}, "fake_ads": false, "prefs": {…}}
//   {"frame": 31, "input": [1, 240.0, 120.0, 1, 0, 0, 0, 0.0]}   kind, x, y, down, finger, phase, button, notches
//   {"frame": 31, "camera": [960, 1600, 5.0]}                      the view changed (a resized window)
//   {"frame": 40, "step": {"click": "btn_Row"}}                    a scripted step that is no input
//   {"end": 1200, "hash": "0x…"}
//
// Recordings come from anywhere, so reading one is bounded and checks every value.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"

namespace replay {

inline constexpr int kFormat = 1;
inline constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CameraView {
    int width = 480, height = 800;
    float orthographicSize = 5.0f;
    bool operator==(const CameraView&) const = default;
};

struct Header {
    std::string version;  // of the game that recorded
    std::uint64_t seed = 1;
    std::uint64_t levelsHash = 0;
    std::string levels;  // the level file given to the recording game; empty: the shipped one
    int screenWidth = 480, screenHeight = 800;
    CameraView camera;
    bool boot = true;  // else the level and mode below, started at once
    int level = 1;
    std::string mode;
    bool fakeAds = false;
    nlohmann::json prefs = nlohmann::json::object();  // saved values at the start
};

struct Entry {
    enum class Kind { Input, Camera, Step } kind = Kind::Input;
    std::uint64_t frame = 0;
    engine::InputEvent event{};
    CameraView camera;
    nlohmann::json step;
};

struct Recording {
    Header header;
    std::vector<Entry> entries;  // in the order they happened
    std::uint64_t endFrame = 0;
    std::uint64_t endHash = 0;
};

std::string HeaderLine(const Header& header);
std::string EntryLine(const Entry& entry);
std::string EndLine(std::uint64_t frame, std::uint64_t hash);

// Throws RecordingError ("line N: …") for anything malformed, cut short or out of range.
Recording ParseRecording(const std::string& text);

// What identifies a level file's rules.
std::uint64_t LevelsHash(const std::string& levelFileText);

}  // namespace replay
