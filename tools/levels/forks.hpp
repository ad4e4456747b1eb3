#pragma once
// Runs tasks side by side, each in a fresh copy of this process (fork), so that the game's
// process-wide state never carries from one task to the next. A task returns a plain value
// through a pipe.

#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace levels {

// results[i] is task(i), or empty when its process died without an answer. At most `jobs`
// processes run at once.
template <class Result>
std::vector<std::optional<Result>> RunForked(std::size_t count, int jobs, const std::function<Result(std::size_t)>& task) {
    static_assert(std::is_trivially_copyable_v<Result>);
    std::vector<std::optional<Result>> results(count);
    struct Running {
        std::size_t index;
        int fd;
    };
    std::map<pid_t, Running> running;
    auto collect = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        const auto it = running.find(pid);
        if (it == running.end()) return;
        Result r{};
        if (read(it->second.fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) results[it->second.index] = r;
        close(it->second.fd);
        running.erase(it);
    };
    for (std::size_t i = 0; i < count; ++i) {
        while (static_cast<int>(running.size()) >= (jobs < 1 ? 1 : jobs)) collect();
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const Result r = task(i);
            [[maybe_unused]] const ssize_t n = write(fds[1], &r, sizeof r);
            _exit(0);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        running[pid] = {i, fds[0]};
    }
    while (!running.empty()) collect();
    return results;
}

}  // namespace levels
