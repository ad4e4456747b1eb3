#pragma once
// Runs one of our programs as a child process, its output in files (which keeps the child
// simple and no pipe fills up), for tests of the programs as their users run them.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

struct ChildResult {
    int code = -1;  // exit code; -1 when it could not start or did not exit normally
    std::string out, err;
};

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `program` with `args`; stdout and stderr go through files in `dir`. With `env` the child
// gets exactly that environment, without it this process's.
inline ChildResult RunChild(const std::string& program, std::vector<std::string> args, const std::filesystem::path& dir,
                            std::optional<std::vector<std::string>> env = std::nullopt) {
    const std::filesystem::path out = dir / "out.txt", err = dir / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (env) {
        for (auto& e : *env) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    ChildResult r;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env ? envp.data() : environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadWholeFile(out);
    r.err = ReadWholeFile(err);
    return r;
}

}  // namespace test_support
