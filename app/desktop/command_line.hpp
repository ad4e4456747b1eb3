#pragma once
// The command line of `hexdrop`, the windowed game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    int width = 480, height = 800;  // window points
    bool sizeGiven = false;         // else the first window fits the desktop
    bool fullscreen = false;
    std::string dataDir;  // empty: the default data folder
    std::string levels;   // a level file instead of the shipped one
    std::optional<std::uint64_t> seed;
    bool mute = false;
    bool fakeAds = false;  // developer stand-in for an ad network: test banner, cards and videos
    std::string catalogue;  // cross-promotion catalogue address; empty: the settings file's
    std::string moreApps;   // more-apps document address; likewise
    std::optional<int> level;  // start this level at once
    std::string screenshot;    // render `frames` frames unpaced, write this PNG, quit
    int frames = 1;
    std::string steps;         // with screenshot, measure or record: play these driver steps first
    double measure = 0;        // seconds of a measured, paced run; 0: play normally
    double shotsPerSecond = 0; // with measure: shots fired while the level can be played
    std::string record;        // write a recording of the game to this file
    std::string replay;        // play this recording instead of the player
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Version, Error } outcome = Outcome::Run;
    Options options;
    std::string error;  // for Error
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace desktop
