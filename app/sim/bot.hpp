#pragma once
// The `bot` step: a simple player for long runs. Each shot aims straight at the largest group
// of the loaded bubble's colour that it can see (a random shot when there is none); a lost game is started again from its lose
// popup, so the bot plays on for as many frames as it is given.

namespace engine {
class World;
}

namespace sim {

struct BotRun {
    int shots = 0;
    int games = 1;
    // False when `maxIdle` frames in a row passed with neither a shot that could be fired nor
    // a lose popup to start again from: a stall.
    bool flowing = true;
};

BotRun PlayBot(engine::World& world, int frames, int maxIdle);

}  // namespace sim
