#pragma once
// The module runner a debug launch started, as a child process of the designer: started with an
// argument vector (never a shell), watched until it ends, and ended on request (SIGTERM, then
// SIGKILL once the grace period has passed). The child is reaped only after its end was noted
// under the lock, so its pid is never signalled once it could name another process.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kiv::debug::platform {

class RunnerProcess {
public:
    RunnerProcess() = default;
    ~RunnerProcess();
    RunnerProcess(const RunnerProcess&) = delete;
    RunnerProcess& operator=(const RunnerProcess&) = delete;

    // Starts argv[0] with the arguments and the variables ("NAME=value") added to this
    // process's environment; false when it could not start or one still runs.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    bool running() const;
    // Ends a running child: SIGTERM, SIGKILL after `grace`; waits for its end. False when none
    // was running.
    bool end(std::chrono::milliseconds grace);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace kiv::debug::platform
