// hexdrop: the windowed game.

#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/command_line.hpp"
#include "app/app_name.hpp"
#include "app/desktop/game_session.hpp"
#include "engine/core/log.hpp"

// The log prefix is set first, so that whatever is logged later carries it. Help and version go to
// standard output and end with kOk, while a bad command line goes to standard error with its own
// exit code; only Run leaves the switch and starts the game.
int main(int argc, char** argv) {
    engine::setLogPrefix(app::kName);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const desktop::ParsedCommandLine parsed = desktop::ParseCommandLine(args);
    switch (parsed.outcome) {
        case desktop::ParsedCommandLine::Outcome::Help: std::cout << desktop::UsageText(); return desktop::kOk;
        case desktop::ParsedCommandLine::Outcome::Version: std::cout << "hexdrop " HEXDROP_VERSION "\n"; return desktop::kOk;
        case desktop::ParsedCommandLine::Outcome::Error:
            std::cerr << "hexdrop: " << parsed.error << "\nTry 'hexdrop --help'.\n";
            return desktop::kBadArguments;
        case desktop::ParsedCommandLine::Outcome::Run: break;
    }
    return desktop::RunGame(parsed.options);
}
