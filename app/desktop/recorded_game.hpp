#pragma once
// What --record and --replay add to a windowed game.

#include <cstdint>
#include <memory>
#include <string>

#include "app/desktop/command_line.hpp"
#include "app/replay/demo.hpp"
#include "app/replay/recorder.hpp"
#include "app/replay/recording.hpp"
#include "app/replay/replayer.hpp"
#include "game/state/global_data.hpp"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

namespace platform {
class SceneRenderer;
}

namespace desktop {

// The home screen's demo, drawn by `renderer`; null when the shipped one was recorded with
// another level file than the one in use.
std::unique_ptr<replay::Demo> MakeDemo(engine::World& home, platform::SceneRenderer& renderer);

// Reads the recording of --replay and its level file, and sets the options it fixes: seed,
// size, level, advert stand-in. False with a message when it cannot be played.
bool LoadReplay(Options& options, replay::Recording& recording, std::string& error);

// Starts --record: the header of a game about to start in `world` from the options.
std::unique_ptr<replay::Recorder> StartRecording(const Options& options, std::uint64_t seed,
                                                 game::GlobalData::GameMode mode, engine::World& world,
                                                 const engine::KeyValueStore& store, std::string& error);

// Says on stderr how a finished replay compares with its recording: true when it matched.
bool ReplayMatched(engine::World& world, const replay::Recording& recording, const replay::Replayer& replayer);

}  // namespace desktop
