#include "kiv.debug/platform/runnerprocess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/process.h"

namespace kiv::debug::platform {

struct RunnerProcess::State {
    std::mutex lock;
    std::condition_variable endedChanged;
    pid_t pid = 0;
    bool ended = false;
};

RunnerProcess::~RunnerProcess() = default;  // a child still running goes on; its watcher reaps it

bool RunnerProcess::start(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment) {
    if (argv.empty() || argv[0].empty() || running()) return false;
    std::vector<std::string> variables = kiv::platform::childEnvironment(environment);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = argv;
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, pointers[0], nullptr, nullptr, pointers.data(), envp.data()) != 0) {
        return false;
    }
    auto state = std::make_shared<State>();
    state->pid = pid;
    state_ = state;
    std::thread([state] {
        siginfo_t info{};
        // Waits for the end without reaping, notes it, and only then lets the pid go.
        while (waitid(P_PID, static_cast<id_t>(state->pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
        {
            std::lock_guard<std::mutex> hold(state->lock);
            state->ended = true;
        }
        int status = 0;
        waitpid(state->pid, &status, 0);
        state->endedChanged.notify_all();
    }).detach();
    return true;
}

bool RunnerProcess::running() const {
    if (!state_) return false;
    std::lock_guard<std::mutex> hold(state_->lock);
    return !state_->ended;
}

bool RunnerProcess::end(std::chrono::milliseconds grace) {
    std::shared_ptr<State> state = state_;
    if (!state) return false;
    std::unique_lock<std::mutex> hold(state->lock);
    if (state->ended) return false;
    kill(state->pid, SIGTERM);
    if (!state->endedChanged.wait_for(hold, grace, [&] { return state->ended; })) {
        kill(state->pid, SIGKILL);
        state->endedChanged.wait(hold, [&] { return state->ended; });
    }
    return true;
}

}  // namespace kiv::debug::platform
