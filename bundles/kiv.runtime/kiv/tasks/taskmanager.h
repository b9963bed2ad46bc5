#pragma once
// The FIFO task managers: a queue of jobs served by a fixed pool of worker threads, and the
// delivery of finished jobs' outputs on the run-later thread.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "kiv/tasks/task.h"

namespace kiv {

class ByteArray;
class TaskCoreObject;
class TaskInfoCoreObject;
namespace data {
class Variant;
}  // namespace data

// Run-later codes of the core component used by the task managers.
enum TaskDeliveryCode : int32_t {
    TASK_DELIVERY_BACKGROUND = 1001,
    TASK_DELIVERY_UI = 1002,
};

// One task manager. The pool's threads start with the first submission; jobs run in
// submission order, as many at once as there are threads. A submission wakes a waiting worker
// only when no other one is already on its way; a woken worker that leaves work behind wakes
// the next, so a burst of submissions costs one wake-up per worker at most.
class TaskManager {
public:
    // `deliveryCode` 0: outputs are not delivered locally (remote calls answer their peer).
    TaskManager(int threads, int32_t deliveryCode);
    ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    static TaskManager& background();
    static TaskManager& userInterface();
    static TaskManager& remoteCalls();

    // Queues the handle's job; false when it is not enabled or the manager refuses work (stopped).
    bool submit(const Job& job);
    // Drops the queued jobs (they never run) and waits for the running ones; from then on
    // submissions are refused until resume.
    void stop();
    void resume();
    bool isAccepting() const { return accepting_.load(); }

    // On the run-later thread: hands every result gathered so far to its callback object.
    void deliverResults();
    // The job the thread runs for this manager, or null.
    TaskCoreObject* runningJob(std::thread::id thread) const;
    int threadCount() const { return threadCount_; }

private:
    void startPool();
    void workerLoop(size_t slot);
    void runJob(TaskCoreObject& job);
    void addDelivery(TaskCoreObject& job);
    // True when the calling thread is one of this pool's, running a job.
    bool runsOnThisThread() const;

    mutable std::mutex queueLock_;
    std::condition_variable queueSignal_;  // work was queued
    std::condition_variable idleSignal_;   // a job ended while a stop waits
    std::vector<std::thread> pool_;
    std::vector<TaskCoreObject*> queue_;  // oldest first; each entry holds a reference
    size_t queueHead_ = 0;
    std::vector<TaskCoreObject*> running_;  // per pool thread: the job it runs, or null
    int runningCount_ = 0;
    int idle_ = 0;         // workers waiting for work
    bool waking_ = false;  // a worker was woken and has not taken the lock yet
    int stopping_ = 0;     // stops waiting for the running jobs
    bool shuttingDown_ = false;

    std::mutex deliveryLock_;
    std::vector<TaskCoreObject*> filling_;  // each entry holds a reference
    bool deliveryQueued_ = false;           // a run-later item will deliver filling_

    const int threadCount_;
    const int32_t deliveryCode_;
    std::atomic<bool> accepting_{true};
};

// Builds a remote job from the description, reads `count` argument lists from the bytes at
// their position, checks them against the description's signature and queues it on the
// remote-call manager. False, nothing queued, when a list cannot be read, does not fit its
// parameter, there are more lists than parameters, or an input is missing.
bool submitRemoteJob(const TaskInfoCoreObject& description, int count, const ByteArray& bytes);

}  // namespace kiv
