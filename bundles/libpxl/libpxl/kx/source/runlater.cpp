#include "kx/source/runlater.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace kx {

namespace {

// Runs run-later work at once on the calling thread while no queue is installed. Work queued
// while some work runs waits until it returns, so that no response is entered twice.
class ImmediateRunlater {
public:
    bool append(IRunlaterResponse* response, int code) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            waitingFor(response).insert(code);
            if (running_) return true;
            running_ = true;
        }
        runWaiting();
        return true;
    }

    void remove(IRunlaterResponse* response) {
        std::lock_guard<std::mutex> guard(mutex_);
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                      [response](const Entry& e) { return e.first == response; }),
                       waiting_.end());
    }

private:
    using Entry = std::pair<IRunlaterResponse*, std::set<int>>;

    std::set<int>& waitingFor(IRunlaterResponse* response) {
        for (Entry& entry : waiting_)
            if (entry.first == response) return entry.second;
        waiting_.emplace_back(response, std::set<int>());
        return waiting_.back().second;
    }

    void runWaiting() {
        for (;;) {
            Entry next;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                if (waiting_.empty()) {
                    running_ = false;
                    return;
                }
                next = std::move(waiting_.front());
                waiting_.erase(waiting_.begin());
            }
            try {
                next.first->onRunlater(next.second);
            } catch (...) {
                std::lock_guard<std::mutex> guard(mutex_);
                running_ = false;
                throw;
            }
        }
    }

    std::mutex mutex_;
    std::vector<Entry> waiting_;  // in order of first queuing
    bool running_ = false;
};

// Never destroyed: responses may remove their work during static destruction.
ImmediateRunlater& immediateRunlater() {
    static ImmediateRunlater* runner = new ImmediateRunlater;
    return *runner;
}

}  // namespace

RunlaterQueue& runlaterQueue() {
    static RunlaterQueue queue;
    return queue;
}

bool appendRunlater(IRunlaterResponse* response, int code) {
    if (!response) return false;
    if (auto append = runlaterQueue().append) return append(response, code);
    return immediateRunlater().append(response, code);
}

void removeRunlater(IRunlaterResponse* response) {
    if (auto remove = runlaterQueue().remove) remove(response);
    immediateRunlater().remove(response);
}

}  // namespace kx
