/*
 * Each child gets one detached watcher thread and a State block, held by shared_ptr so that it can
 * outlive the object. The watcher marks the end, reaps the child, then wakes the waiters and runs
 * the callback that end() left in the block. end() moves the block from state_ to ending_, which
 * frees the slot for another start() at once. state_ and ending_ have no lock of their own, so
 * calls on one object must not overlap.
 */
#include "kiv.debug/platform/runnerprocess.h"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/process.h"

namespace kiv::debug::platform {

struct RunnerProcess::State {
    std::mutex lock;
    std::condition_variable endedChanged;
    pid_t pid = 0;
    bool ended = false;
    std::function<void()> onEnded;
};

RunnerProcess::~RunnerProcess() {
    for (const std::shared_ptr<State>& state : ending_) {
        std::unique_lock<std::mutex> hold(state->lock);
        // Has no timeout of its own: the SIGKILL that end() scheduled bounds the wait.
        state->endedChanged.wait(hold, [&] { return state->ended; });
    }
}

bool RunnerProcess::start(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment) {
    if (running()) return false;
    pid_t pid = 0;
    if (!kiv::platform::spawnProcess(argv, std::string(), environment, pid)) return false;
    auto state = std::make_shared<State>();
    state->pid = pid;
    state_ = state;
    std::thread([state] {
        siginfo_t info{};
        // Waits for the end without reaping, notes it, and only then lets the pid go.
        while (waitid(P_PID, static_cast<id_t>(state->pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
        std::function<void()> ended;
        {
            std::lock_guard<std::mutex> hold(state->lock);
            state->ended = true;
            // Moved out under the lock but called after it is released, so the callback runs with
            // no lock held.
            ended = std::move(state->onEnded);
        }
        int status = 0;
        waitpid(state->pid, &status, 0);
        state->endedChanged.notify_all();
        if (ended) ended();
    }).detach();
    return true;
}

bool RunnerProcess::running() const {
    if (!state_) return false;
    std::lock_guard<std::mutex> hold(state_->lock);
    return !state_->ended;
}

bool RunnerProcess::end(std::chrono::milliseconds grace, std::function<void()> ended) {
    std::shared_ptr<State> state = std::move(state_);
    if (!state) return false;
    {
        // One hold covers the check, the signal and the callback, so a child that dies at once
        // cannot get past the watcher's locked step before the callback is stored.
        std::lock_guard<std::mutex> hold(state->lock);
        if (state->ended) return false;
        kill(state->pid, SIGTERM);
        state->onEnded = std::move(ended);
    }
    std::thread([state, grace] {
        std::unique_lock<std::mutex> hold(state->lock);
        // With a grace of 2000 ms, a child gone after 300 ms wakes this wait and gets no SIGKILL.
        if (!state->endedChanged.wait_for(hold, grace, [&] { return state->ended; })) {
            kill(state->pid, SIGKILL);
        }
    }).detach();
    // Drops the blocks of children that have ended, so the list does not grow with every launch.
    ending_.erase(std::remove_if(ending_.begin(), ending_.end(),
                                 [](const std::shared_ptr<State>& old) {
                                     std::lock_guard<std::mutex> hold(old->lock);
                                     return old->ended;
                                 }),
                  ending_.end());
    ending_.push_back(std::move(state));
    return true;
}

}  // namespace kiv::debug::platform
