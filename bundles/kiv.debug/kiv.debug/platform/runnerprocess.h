#pragma once
// The module runner a debug launch started, as a child process of the designer: started with an
// argument vector (never a shell), watched until it ends, and ended on request (SIGTERM, then
// SIGKILL once the grace period has passed) without waiting for it. The child is reaped only
// after its end was noted under the lock, so its pid is never signalled once it could name
// another process.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::debug::platform {

class RunnerProcess {
public:
    RunnerProcess() = default;
    // A child still running goes on (its watcher reaps it); one asked to end is waited for.
    ~RunnerProcess();
    RunnerProcess(const RunnerProcess&) = delete;
    RunnerProcess& operator=(const RunnerProcess&) = delete;

    // Starts argv[0] with the arguments and the variables ("NAME=value") added to this
    // process's environment; false when it could not start or one still runs.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    bool running() const;
    // Asks a running child to end: SIGTERM now, SIGKILL once `grace` has passed without its
    // end. Returns at once, the child no longer counts as running, and `ended` runs on another
    // thread once it has ended. False when none was running.
    bool end(std::chrono::milliseconds grace, std::function<void()> ended);

private:
    struct State;
    std::shared_ptr<State> state_;
    std::vector<std::shared_ptr<State>> ending_;
};

}  // namespace kiv::debug::platform
