/*
 * Works in rounds until no queue yields a vector: refill under the lock, send one frame of last
 * values, then merge the samples by time into data frames. A round reads its vectors to the end
 * unless the running flag drops; what is left then stays in current_ for a later pass.
 */
#include "kiv.dkmkernel/framemerger.h"

#include <algorithm>
#include <limits>

#include "kiv.dkmkernel/framesink.h"
#include "kiv.dkmkernel/variablequeue.h"

namespace kiv::dkmkernel {

void FrameMerger::clear() {
    current_.clear();
    exported_ = false;
    lastExported_ = 0;
}

void FrameMerger::run(const std::map<std::string, std::unique_ptr<VariableQueue>>& queues,
                      std::mutex& handOver) {
    while (running_) {
        {
            // Held only while vectors are popped, so that building and sending frames does not
            // block the queues' other users.
            std::lock_guard<std::mutex> hold(handOver);
            fillCurrent(queues);
        }
        if (current_.empty()) return;
        postEvaluationFrame();
        exportFrames();
    }
}

void FrameMerger::fillCurrent(const std::map<std::string, std::unique_ptr<VariableQueue>>& queues) {
    for (const auto& [name, queue] : queues) {
        auto found = current_.find(name);
        if (found != current_.end() && found->second->hasNext()) continue;
        std::unique_ptr<IVariableVector> next;
        do {
            next = queue->pop();
        } while (next && next->isEmpty());
        if (next) {
            current_[name] = std::move(next);
        } else if (found != current_.end()) {
            // Without this, the old last value would enter the next evaluation frame again and run
            // would never find current_ empty.
            current_.erase(found);
        }
    }
}

void FrameMerger::postEvaluationFrame() {
    int64_t latestFirst = std::numeric_limits<int64_t>::min();
    for (const auto& [name, vector] : current_) {
        int64_t first = 0;
        if (vector->firstTime(first)) latestFirst = std::max(latestFirst, first);
    }
    auto frame = std::make_unique<FrameObject>(frameTime(latestFirst), fieldCount_);
    for (const auto& [name, vector] : current_) vector->takeLast(*frame);
    if (frame->isEmpty()) return;
    sink_.postEvaluationFrame(frame.release());
}

int64_t FrameMerger::effective(int64_t time) const {
    // After a frame at 100, samples at 90 and 101 both count as 101 and share a frame; a further
    // late one of the first variable, at 95, then gets 102.
    return exported_ && time <= lastExported_ ? lastExported_ + 1 : time;
}

int64_t FrameMerger::frameTime(int64_t offset) const {
    return baseTime_.add(offset).value();
}

void FrameMerger::exportFrames() {
    while (running_) {
        bool any = false;
        int64_t t = 0;
        for (const auto& [name, vector] : current_) {
            if (!vector->hasNext()) continue;
            const int64_t next = effective(vector->nextTime());
            if (!any || next < t) t = next;
            any = true;
        }
        if (!any) return;
        auto frame = std::make_unique<FrameObject>(frameTime(t), fieldCount_);
        for (const auto& [name, vector] : current_) {
            if (vector->hasNext() && effective(vector->nextTime()) == t) vector->takeNext(*frame);
        }
        // Set only after the samples are taken: effective() reads both fields and must give the
        // same times in the two loops above.
        exported_ = true;
        lastExported_ = t;
        if (!frame->isEmpty()) sink_.postDataFrame(frame.release());
    }
}

}  // namespace kiv::dkmkernel
