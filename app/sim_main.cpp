// hexdrop-sim: the headless driver. Runs a scenario against the real scenes, or prints the
// tables of a level file.

#include <filesystem>
#include <iostream>
#include <string>

#include "app/app_name.hpp"
#include "app/replay/headless_replay.hpp"
#include "app/sim/runner.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"

namespace {

constexpr std::size_t kMaxScenarioBytes = 4 * 1024 * 1024;

int usage() {
    std::cerr << "usage: hexdrop-sim SCENARIO.json\n"
                 "       hexdrop-sim --dump-levels FILE\n"
                 "       hexdrop-sim --replay RECORDING [--levels FILE]\n";
    return sim::kBadScenario;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogPrefix(app::kName);
    if (argc == 3 && std::string(argv[1]) == "--dump-levels") return sim::DumpLevels(argv[2], std::cout);
    // argc counts the program's own name: 3 is `--replay RECORDING`, 5 adds `--levels FILE`. It is
    // tested first because argv[3] may only be read once argc is known to be 5.
    if ((argc == 3 || (argc == 5 && std::string(argv[3]) == "--levels")) && std::string(argv[1]) == "--replay") {
        return replay::RunHeadlessReplay(argv[2], argc == 5 ? argv[4] : "", std::cout);
    }
    // An unknown option, or a known one with the wrong number of arguments (`--replay` alone has
    // argc 2), gets the usage text instead of being opened as a scenario file.
    if (argc != 2 || std::string(argv[1]).rfind("--", 0) == 0) return usage();
    const std::string path = argv[1];
    std::string text, error;
    if (!engine::Resources::readFile(path, kMaxScenarioBytes, text, error)) {
        std::cerr << "hexdrop-sim: " << error << '\n';
        return sim::kBadScenario;
    }
    // Covers the run as well as the parsing: a ScenarioError from either is reported with the
    // file's path and ends in kBadScenario.
    try {
        const auto scenario = sim::ParseScenario(text, std::filesystem::path(path).parent_path().string());
        return sim::RunScenario(scenario, std::cout);
    } catch (const sim::ScenarioError& e) {
        std::cerr << "hexdrop-sim: " << path << ": " << e.what() << '\n';
        return sim::kBadScenario;
    }
}
