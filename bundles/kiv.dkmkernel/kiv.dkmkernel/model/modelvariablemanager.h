#pragma once
// The variable manager of a data model: one queue of sample vectors per I/O variable, filled
// after every read cycle, and the merge thread that turns them into frames. A small read cycle
// handed over while the merge thread is idle is merged on the thread that hands it over.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv.dkmkernel/frame/framemerger.h"
#include "kiv.dkmkernel/frame/variablequeue.h"
#include "kiv.dkmkernel/io/kernelclock.h"

namespace kiv::dkmkernel {

class CVariableDefineMap;
class FrameSink;

namespace io {
class ReadSamples;
}

class ModelVariableManager {
public:
    // Driven by hand, start makes no merge thread: the caller runs runPass.
    explicit ModelVariableManager(FrameSink& sink, Driving driving = Driving::Threads);
    // Stops the thread; queues and vectors go.
    ~ModelVariableManager();
    ModelVariableManager(const ModelVariableManager&) = delete;
    ModelVariableManager& operator=(const ModelVariableManager&) = delete;

    // One queue per I/O variable of the dictionary (kinds 4-7); the old queues go. Only while
    // the thread is stopped.
    void buildQueues(const CVariableDefineMap& dictionary);
    // A queue for a name (tests and benchmarks build their own); the existing one if present.
    VariableQueue* addQueue(const std::string& name);
    VariableQueue* findQueue(const std::string& name) const;

    // A read cycle of at most this many samples is merged on the caller's thread when the merge
    // thread is idle: no wake-up, no samples read on another core.
    static constexpr std::size_t kCallerPassSamples = 4096;

    // Moves a read cycle's samples into one read block (a spare of the merger's; `samples` is
    // left empty with its storage) and hands the block over whole; merges it at once (see
    // kCallerPassSamples) or wakes the merger.
    void onReadSamples(io::ReadSamples& samples);
    // Queues the vectors of one read cycle as one hand-over (a merge pass sees all or none of
    // them) and wakes the merger.
    using HandOver = std::vector<std::pair<VariableQueue*, std::unique_ptr<IVariableVector>>>;
    void handOver(HandOver vectors);
    // Wakes the merge thread for the vectors queued so far.
    void wake();

    // Creates the merge thread when none runs; frames carry `fieldCount` fields.
    void start(int fieldCount);
    // Ends and joins the merge thread; queued vectors stay.
    void stop();
    // Driven by hand: one merge pass on the caller's thread (nothing when threads drive).
    void runPass();
    // Drops every queued and current vector (a new run starts clean).
    void clearPending();
    void setBaseTime(const DateTime& time);

private:
    void threadMain();
    // One merge pass; the caller holds passLock_.
    void mergePass();
    // Merges what was handed over on the calling thread when the merge thread runs and is idle;
    // false when it did not.
    bool passOnCaller();
    // The queue of `name`, made (counted into queued_) when there is none; `made` says which.
    VariableQueue* queueOf(const std::string& name, bool& made);
    // Tells the queues from `from` on their position in the name order.
    void numberSlots(std::size_t from);

    std::size_t queued_ = 0;  // the vectors in all queues (before them: they count into it)
    std::map<std::string, std::unique_ptr<VariableQueue>> queues_;
    std::vector<VariableQueue*> ordered_;  // the same in name order, for the merger
    std::mutex handOverLock_;
    // Held for a merge pass, by the merge thread or a caller's pass: one at a time.
    std::mutex passLock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Set by a hand-over, cleared by the merge thread before the pass that takes it: a
    // hand-over that finds it set neither locks nor wakes (a pass is still to come).
    std::atomic<bool> pending_{false};
    // The merge thread waits (or is about to); only then does a hand-over wake it.
    std::atomic<bool> sleeping_{false};
    // Written under mutex_; read without it by a caller's pass.
    std::atomic<bool> threadRunning_{false};
    Driving driving_;
    std::thread thread_;
    FrameMerger merger_;
};

}  // namespace kiv::dkmkernel
