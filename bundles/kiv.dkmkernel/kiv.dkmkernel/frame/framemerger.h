#pragma once
// The merge state of the variable manager: turns the queued sample vectors into one evaluation
// frame per round of vectors (each variable's latest value) and data frames, one per distinct
// sample time. Data frames leave in strictly increasing time order, from the smallest pending
// sample time; a sample older than the last frame sent joins the next frame. Empty frames are
// never sent.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmkernel/frame/variablevector.h"
#include "kiv/base/datetime.h"

namespace kiv::dkmkernel {

class FrameSink;
class VariableQueue;

class FrameMerger {
public:
    explicit FrameMerger(FrameSink& sink) : sink_(sink) {}

    void setFieldCount(int count) { fieldCount_ = count; }
    // The time the sample offsets count from.
    void setBaseTime(const DateTime& time) { baseTime_ = time; }
    // A cleared flag ends a pass early.
    void setRunning(bool running) { running_ = running; }
    // One pass over the queues (in name order, the same list every pass) until none holds
    // samples; vectors are taken from the queues under `handOver`.
    void run(const std::vector<VariableQueue*>& queues, std::mutex& handOver);
    // Drops the current vectors and forgets the last frame's time.
    void clear();

private:
    // Gives every variable without unread samples the next queued vector that has samples.
    void fillCurrent(const std::vector<VariableQueue*>& queues);
    void postEvaluationFrame();
    void exportFrames();
    // A sample's time as sent: not before the first free time after the last frame.
    int64_t effective(int64_t time) const;
    int64_t frameTime(int64_t offset) const;

    FrameSink& sink_;
    // The current vector of each queue, by its position in the queue map (null: none).
    std::vector<std::unique_ptr<IVariableVector>> current_;
    std::size_t live_ = 0;
    std::atomic<bool> running_{false};
    int fieldCount_ = 0;
    DateTime baseTime_{0};
    bool exported_ = false;
    int64_t lastExported_ = 0;
};

}  // namespace kiv::dkmkernel
