#pragma once
// A player for balancing levels. It plays one level of the tables already read, headless, in
// the real game scene stepped as the driver steps it. Before each shot it tries every angle
// of a fan in a copy of the running process (fork), so the game's own flight, landing and
// pops say where the bubble ends up and what goes; it fires the angle that pops or drops the
// most, goal pieces counting extra.

#include <cstdint>

namespace levels {

struct GameResult {
    int level = 0;
    std::uint64_t seed = 0;
    bool won = false;
    int stars = 0;       // 0 on a loss
    int score = 0;       // with the bonus shots of a win
    int shots = 0;       // fired until the game was decided
    float seconds = 0;   // of play until then
    bool stuck = false;  // no shot could be fired for a long time, or the game did not end
    int errors = 0;      // caught by the engine so the frame could go on: a fault of the game
};

// Plays one game in this process; the process's game state is spent afterwards. The game's
// log lines (the ad layer's) are dropped; its caught errors are counted.
GameResult PlayLevel(int level, std::uint64_t seed);

}  // namespace levels
