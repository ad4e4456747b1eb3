#pragma once
// Runs a scenario against the real scenes with null rendering and audio.

#include <ostream>

#include "app/sim/scenario.hpp"

namespace sim {

enum ExitCode { kOk = 0, kBadScenario = 2, kOutOfFrames = 3, kUnexpectedErrors = 4 };

// Prints one JSON line per dump step to `out`, messages to stderr; returns the exit code.
int RunScenario(const Scenario& scenario, std::ostream& out);

// `hexdrop-sim --dump-levels FILE`.
int DumpLevels(const std::string& path, std::ostream& out);

}  // namespace sim
