#pragma once
// Waits on a child process that never last for ever: reading its pipe to the end and reaping
// it, each within a time limit, the child killed when it does not keep to it.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace kivtest {

// Appends what the pipe end `fd` gives until its writers close it; false when it is not closed
// within `limit` or reading fails.
inline bool readToEndWithin(int fd, std::chrono::milliseconds limit, std::string& out) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int events = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (events < 0 && errno == EINTR) continue;
        if (events <= 0) return false;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

// The wait status of `child` once it ended within `limit`; otherwise it is killed, reaped and
// nothing is answered.
inline std::optional<int> waitForExitWithin(pid_t child, std::chrono::milliseconds limit) {
    if (child <= 0) return std::nullopt;  // no process: never a wait or a kill of a group
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) return status;
        if (ended < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return std::nullopt;
}

}  // namespace kivtest
