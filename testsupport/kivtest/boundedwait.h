#pragma once
// Reaps a child process within a time limit, the child killed when it does not keep to it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

namespace kivtest {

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
