#pragma once
// The FIFO task managers: a queue of jobs served by a fixed pool of worker threads, and the
// delivery of finished jobs' outputs on the run-later thread.

#include <atomic>
#include <condition_variable>
#include <map>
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
// submission order, as many at once as there are threads.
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
    void workerLoop();
    void runJob(TaskCoreObject& job);
    void addDelivery(TaskCoreObject& job);

    mutable std::mutex queueLock_;
    std::condition_variable queueSignal_;
    std::vector<std::thread> pool_;
    std::vector<Job*> queue_;  // oldest first
    size_t queueHead_ = 0;
    bool shuttingDown_ = false;

    mutable std::mutex runningLock_;
    std::condition_variable runningSignal_;
    std::map<std::thread::id, Job*> running_;

    std::mutex deliveryLock_;
    std::vector<TaskCoreObject*> filling_;
    std::vector<TaskCoreObject*> draining_;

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
