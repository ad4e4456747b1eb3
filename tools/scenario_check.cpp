// hexdrop-scenario-check SIM SCENARIO.json
// Runs the headless driver on a scenario and compares what it printed with the scenario's
// "expect" field: {"LABEL": {partial snapshot}, ...}. Objects match on the keys given, lists
// element by element and in full, numbers within 1e-4. "expect_exit" (default 0) and
// "expect_stderr" (a substring) check failing runs.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Handed to posix_spawn so that the driver runs with this program's environment.
extern char** environ;

namespace {

using nlohmann::json;

// exitCode stays -1 when the driver never started, a value no finished run can give.
struct Run {
    int exitCode = -1;
    std::string out, err;
};

// Reads until end of file or a read error. End of file comes only when every write end of the pipe
// is closed.
std::string drain(int fd) {
    std::string s;
    char buf[8192];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
}

Run runSim(const std::string& sim, const std::string& scenario) {
    Run r;
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout and stderr become the write ends of the two pipes, and the read ends,
    // which belong to the parent, are closed.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    // posix_spawn wants an array of non-const char pointers ended by a null. They point into sim
    // and scenario, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(sim.c_str()), const_cast<char*>(scenario.c_str()), nullptr};
    pid_t pid;
    const int rc = posix_spawn(&pid, sim.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write ends before draining, or read would wait forever for an
    // end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc != 0) {
        r.err = "could not start " + sim;
        return r;
    }
    // stderr is small; read stdout first, then stderr.
    r.out = drain(outPipe[0]);
    r.err = drain(errPipe[0]);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    // Waits only after draining: a child blocked on a full pipe would never exit. The call also
    // reaps the child.
    waitpid(pid, &status, 0);
    // Death by a signal is reported the shell's way, so signal 9 gives 137 and can be named in
    // "expect_exit".
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// Walks both values together and adds to faults instead of stopping at the first one. The path
// grows with each step down, as in "LABEL.items[2].x", so a fault names its exact place.
void compare(const json& want, const json& got, const std::string& path, std::vector<std::string>& faults) {
    if (want.is_object()) {
        if (!got.is_object()) {
            faults.push_back(path + ": expected an object, got " + got.dump());
            return;
        }
        // Only the wanted keys are visited, so extra keys in the output go unnoticed.
        for (const auto& [k, v] : want.items()) {
            if (!got.contains(k)) {
                faults.push_back(path + "." + k + ": missing");
                continue;
            }
            compare(v, got[k], path + "." + k, faults);
        }
    } else if (want.is_array()) {
        // Equal sizes are required here, which keeps got[i] below within range.
        if (!got.is_array() || got.size() != want.size()) {
            faults.push_back(path + ": expected " + want.dump() + ", got " + got.dump());
            return;
        }
        for (std::size_t i = 0; i < want.size(); ++i) compare(want[i], got[i], path + "[" + std::to_string(i) + "]", faults);
    } else if (want.is_number() && got.is_number()) {
        // Both sides are compared as doubles, so 3 matches 3.0. Against 1, 1.00005 passes and
        // 1.001 is a fault.
        if (std::fabs(want.get<double>() - got.get<double>()) > 1e-4) {
            faults.push_back(path + ": expected " + want.dump() + ", got " + got.dump());
        }
    } else if (want != got) {
        // Strings, booleans and nulls must be equal, and a number wanted where another type came
        // also ends up here.
        faults.push_back(path + ": expected " + want.dump() + ", got " + got.dump());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: hexdrop-scenario-check SIM SCENARIO.json\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    std::stringstream text;
    text << in.rdbuf();
    json scenario;
    try {
        // A file that could not be opened leaves the text empty, which parse rejects, so it too
        // ends with exit code 2.
        scenario = json::parse(text.str());
    } catch (const std::exception& e) {
        std::cerr << argv[2] << ": " << e.what() << '\n';
        return 2;
    }
    const Run run = runSim(argv[1], argv[2]);
    std::vector<std::string> faults;
    const int wantExit = scenario.value("expect_exit", 0);
    if (run.exitCode != wantExit) {
        faults.push_back("exit code " + std::to_string(run.exitCode) + ", expected " + std::to_string(wantExit));
    }
    if (scenario.contains("expect_stderr")) {
        const std::string needle = scenario["expect_stderr"].get<std::string>();
        if (run.err.find(needle) == std::string::npos) faults.push_back("stderr lacks \"" + needle + "\"");
    }
    std::map<std::string, json> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // The driver's stdout is taken as one JSON value per line. A line that does not parse
        // becomes a fault, and reading goes on with the next.
        try {
            json snap = json::parse(line);
            const std::string label = snap.value("label", "");
            // A later dump with the same label replaces the earlier one, and those without a label
            // share the empty key.
            dumps[label] = std::move(snap);
        } catch (const std::exception& e) {
            faults.push_back(std::string("unreadable output line: ") + e.what());
        }
    }
    if (scenario.contains("expect")) {
        // Driven by the expected labels: dumps the scenario does not mention are ignored.
        for (const auto& [label, want] : scenario["expect"].items()) {
            auto it = dumps.find(label);
            if (it == dumps.end()) {
                faults.push_back("no dump labelled \"" + label + "\"");
                continue;
            }
            compare(want, it->second, label, faults);
        }
    }
    // Exit codes: 0 for a match, 1 for faults in the run, 2 for wrong usage or an unreadable
    // scenario.
    if (faults.empty()) return 0;
    std::cerr << argv[2] << ":\n";
    for (const auto& f : faults) std::cerr << "  " << f << '\n';
    if (!run.err.empty()) std::cerr << "stderr of the run:\n" << run.err;
    return 1;
}
