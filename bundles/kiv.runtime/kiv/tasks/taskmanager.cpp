/*
 * Runs jobs on three thread pools: background, user-interface and remote calls. A submission
 * converts its arguments and queues the job, and a worker takes it and runs it outside the lock.
 * Outputs of local jobs gather in a list that a run-later item hands to the callbacks, while
 * remote jobs answer through their session. queueLock_ guards the queue, the running slots and the
 * wake-up state; deliveryLock_ guards the gathered jobs. Stopping drops what is queued and waits
 * for what runs. Thread-local pointers tell which job, and so which session, a thread serves.
 */
#include "kiv/tasks/taskmanager.h"

#include <algorithm>
#include <exception>

#include "kiv/base/bytearray.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurelookup.h"
#include "kiv/component/variantio.h"
#include "kiv/data/variant.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/taskjob.h"

namespace kiv {

namespace {

constexpr const wchar_t* kTaskChannel = L"task";

bool deliverBackground(const data::Variant& item) {
    if (!isCoreRunLaterCode(item, TASK_DELIVERY_BACKGROUND)) return false;
    TaskManager::background().deliverResults();
    return true;
}

bool deliverUserInterface(const data::Variant& item) {
    if (!isCoreRunLaterCode(item, TASK_DELIVERY_UI)) return false;
    TaskManager::userInterface().deliverResults();
    return true;
}

// Whether stopTaskManage has work to do: set by startTaskManage.
std::atomic<bool> managersStarted{false};

// The pool the calling thread belongs to and the job it runs.
thread_local const TaskManager* threadManager = nullptr;
thread_local TaskCoreObject* threadJob = nullptr;

// Converts the argument lists into the job; a list beyond the declared parameters is dropped.
bool appendArguments(TaskCoreObject& job, const VariantIO* const* args, int count) {
    CommandArgs& list = job.args();
    list.clear();
    for (int i = 0; i < count; ++i) {
        // With two declared parameters and three lists, the third is never looked at, not even for
        // null; a null within the declared ones fails the submission.
        if (static_cast<size_t>(i) >= list.codes().size()) break;
        if (args[i] == nullptr || !list.append(*args[i])) return false;
    }
    return true;
}

// Hands the job's outputs to its callback. When each parameter takes its output as it is, the
// procedure gets the outputs' own addresses; otherwise the call by name converts them.
void deliverOutputs(TaskCoreObject& job) {
    const TaskInfoCoreObject& info = job.info();
    try {
        IComponent* component = liveComponent(info.callbackBo);
        if (component == nullptr) return;
        const auto& outputs = job.args().outputs();
        const ProcedureLookup found = findProcedure(component->metaObject(), info.callbackBoMethod);
        // Surplus outputs are allowed: two parameters and three outputs can pass the first two
        // addresses. With more parameters than outputs the call goes by name.
        if (found.procedure != nullptr && found.key->wellFormed &&
            found.key->codes.size() <= outputs.size()) {
            ProcArgs native;
            for (size_t i = 0; i < found.key->codes.size(); ++i) {
                // One parameter that needs conversion ends the loop early, leaving fewer addresses
                // than parameters, and the whole call then goes by name.
                if (!takesAsItIs(found.key->codes[i], *outputs[i])) break;
                native.push(outputs[i]->pointer());
            }
            if (static_cast<size_t>(native.count()) == found.key->codes.size()) {
                component->kpc(info.callbackBoMethod, native.data());
                return;
            }
        }
        auto values = pointersOf(outputs);
        component->command(info.callbackBoMethod, values.data(), static_cast<int>(values.size()));
    } catch (...) {
        // The exception ends here, so deliverResults goes on to the next job and still releases
        // this one.
        KIV_COMPONENT_LOG(kTaskChannel, 1, "异步任务结果回调失败: " + info.callbackBoMethod);
    }
}

RESULT submitLocal(const TaskBase& task, TaskManager& manager, const VariantIO* const* args,
                   int count) {
    try {
        const TaskInfoCoreObject& info = *task.object();
        if (!manager.isAccepting()) return RESULT_NONE;
        if (info.boMethod.empty() || !info.serviceBo.isValid()) return RESULT_NONE;
        // The kind picks the derived type for the cast, so it has to match the class the task was
        // built as. The handle keeps the job alive until the queue takes its own reference; on an
        // early return it destroys the job.
        Job local = info.kind == TASK_KIND_BACKGROUND ? Job(static_cast<const Task&>(task))
                                                      : Job(static_cast<const UiTask&>(task));
        local.object()->setEnabled(true);
        if (!appendArguments(*local.object(), args, count)) return RESULT_NONE;
        return manager.submit(local) ? RESULT_OK : RESULT_NONE;
    } catch (...) {
        return RESULT_NONE;
    }
}

}  // namespace

TaskManager::TaskManager(int threads, int32_t deliveryCode)
    : threadCount_(threads), deliveryCode_(deliveryCode) {
    registerCoreRunLaterCallback(deliverBackground);
    registerCoreRunLaterCallback(deliverUserInterface);
}

TaskManager::~TaskManager() {
    // Order matters: stop() empties the queue and waits for running jobs, the flag then makes
    // waiting workers return, and only after the joins can no worker add to filling_, whose
    // remaining jobs are released undelivered.
    stop();
    {
        std::lock_guard<std::mutex> hold(queueLock_);
        shuttingDown_ = true;
    }
    queueSignal_.notify_all();
    for (std::thread& thread : pool_) {
        if (thread.joinable()) thread.join();
    }
    std::lock_guard<std::mutex> hold(deliveryLock_);
    for (TaskCoreObject* job : filling_) job->release();
    filling_.clear();
}

TaskManager& TaskManager::background() {
    static TaskManager manager(4, TASK_DELIVERY_BACKGROUND);
    return manager;
}

TaskManager& TaskManager::userInterface() {
    static TaskManager manager(4, TASK_DELIVERY_UI);
    return manager;
}

TaskManager& TaskManager::remoteCalls() {
    // Delivery code 0 is never queued, because runJob sends remote answers itself instead of
    // calling addDelivery.
    static TaskManager manager(10, 0);
    return manager;
}

bool TaskManager::submit(const Job& job) {
    if (!job.isValid() || !job.object()->enabled()) return false;
    TaskCoreObject* core = job.object();
    // Taken before the push, since a worker may finish and release the job before submit()
    // returns.
    core->addRef();  // the queue's
    bool queued = false;
    bool wake = false;
    try {
        std::lock_guard<std::mutex> hold(queueLock_);
        if (!shuttingDown_ && accepting_) {
            queue_.push_back(core);
            queued = true;
            // The first submission creates the threads. They block on queueLock_ until it is let
            // go here, so they find running_ sized and the job queued.
            if (pool_.empty()) {
                startPool();  // the new threads look at the queue before they wait
            } else if (idle_ > 0 && !waking_) {
                // Only one wake-up is under way at a time. Three jobs submitted quickly to four
                // idle workers can cause a single notify; the woken worker clears waking_, takes
                // the first job, sees two left and wakes the next.
                waking_ = wake = true;
            }
        }
    } catch (...) {
        // After the push the reference belongs to the queue, so a failure while starting threads
        // must not release it; the job stays queued and submit() answers true.
        if (!queued) {
            core->release();
            throw;
        }
    }
    if (!queued) {
        core->release();
        return false;
    }
    if (wake) queueSignal_.notify_one();
    return true;
}

void TaskManager::startPool() {
    running_.assign(static_cast<size_t>(threadCount_), nullptr);
    pool_.reserve(threadCount_);
    for (int i = 0; i < threadCount_; ++i) {
        pool_.emplace_back([this, i] { workerLoop(static_cast<size_t>(i)); });
    }
}

void TaskManager::workerLoop(size_t slot) {
    threadManager = this;
    TaskCoreObject* finished = nullptr;
    for (;;) {
        TaskCoreObject* job = nullptr;
        bool wakeNext = false;
        {
            std::unique_lock<std::mutex> hold(queueLock_);
            // The finished job's slot is cleared in the same locked step that takes the next job,
            // and before the release below, so that running_ never names a deleted job.
            if (finished != nullptr) {
                running_[slot] = nullptr;
                --runningCount_;
                if (stopping_ > 0) idleSignal_.notify_all();
            }
            while (!shuttingDown_ && queueHead_ >= queue_.size()) {
                ++idle_;
                queueSignal_.wait(hold);
                --idle_;
                waking_ = false;
            }
            if (queueHead_ < queue_.size()) {
                job = queue_[queueHead_++];
                // Jobs are taken by moving the head index, not by erasing; the list is cleared
                // once it is used up.
                if (queueHead_ == queue_.size()) {
                    queue_.clear();
                    queueHead_ = 0;
                }
                // Recorded before the queue lock goes, so that a stop sees the job either
                // queued or running.
                running_[slot] = job;
                ++runningCount_;
                wakeNext = queueHead_ < queue_.size() && idle_ > 0 && !waking_;
                if (wakeNext) waking_ = true;
            }
        }
        // Outside the lock, because this may destroy the job and its arguments.
        if (finished != nullptr) finished->release();
        if (job == nullptr) return;  // shutting down with nothing queued
        if (wakeNext) queueSignal_.notify_one();
        threadJob = job;
        // Nothing thrown may leave the thread function, as that would terminate the process.
        try {
            runJob(*job);
        } catch (const std::exception& e) {
            KIV_COMPONENT_LOG(kTaskChannel, 1, std::string("异步任务运行失败: ") + e.what());
        } catch (...) {
            KIV_COMPONENT_LOG(kTaskChannel, 1, "异步任务运行失败");
        }
        threadJob = nullptr;
        finished = job;
    }
}

void TaskManager::runJob(TaskCoreObject& job) {
    const TaskInfoCoreObject& info = job.info();
    if (!job.args().prepare()) return;
    void** args = job.args().args();
    if (info.kind == TASK_KIND_REMOTE) {
        IComponent* session = liveComponent(info.bind);
        auto& service = rmi::RMI::instance();
        service.enterSession(session);
        const RESULT result = service.serviceTable().run(session, info.boMethod, args);
        service.leaveSession();
        TaskInfoCoreObject answer;
        answer.bind = info.bind;
        answer.boMethod = info.boMethod;
        answer.rmiCustomer = info.rmiCustomer;
        answer.kind = TASK_KIND_REMOTE;
        // A success without outputs sends nothing, and a failure is reported only when rmiCustomer
        // is not 0. With rmiCustomer 7, a RESULT_NONE goes back as status 0 without values.
        if (result == RESULT_OK) {
            const auto outputs = pointersOf(job.args().outputs());
            if (!outputs.empty()) {
                service.sendResponse(answer, RESULT_OK, outputs.data(),
                                     static_cast<int>(outputs.size()));
            }
        } else if (info.rmiCustomer != 0) {
            service.sendResponse(answer, static_cast<uint8_t>(result), nullptr, 0);
        }
        return;
    }
    if (info.kind != TASK_KIND_BACKGROUND && info.kind != TASK_KIND_UI) return;
    IComponent* component = liveComponent(info.serviceBo);
    if (component == nullptr) return;
    if (component->kpc(info.boMethod, args) != RESULT_OK) return;
    if (job.args().outputs().empty() || info.callbackBoMethod.empty()) return;
    TaskManager& owner = info.kind == TASK_KIND_BACKGROUND ? background() : userInterface();
    owner.addDelivery(job);
}

void TaskManager::addDelivery(TaskCoreObject& job) {
    job.addRef();  // the delivery's
    bool queue = false;
    {
        std::lock_guard<std::mutex> hold(deliveryLock_);
        filling_.push_back(&job);
        // Only the job that finds the flag down queues an item: if three jobs finish before the
        // run-later thread gets to it, that one item delivers all three.
        queue = !deliveryQueued_;
        deliveryQueued_ = true;
    }
    // One run-later item delivers everything gathered until it runs.
    if (queue && !queueCoreRunLater(deliveryCode_)) {
        std::lock_guard<std::mutex> hold(deliveryLock_);
        // The jobs stay in filling_; with the flag down, the next finished job tries again and its
        // item delivers them too.
        deliveryQueued_ = false;
    }
}

void TaskManager::deliverResults() {
    std::vector<TaskCoreObject*> batch;
    {
        std::lock_guard<std::mutex> hold(deliveryLock_);
        // List and flag change together under the lock, so a job that finishes during the
        // callbacks starts a new batch and queues a new item. The callbacks run unlocked and do
        // not hold up the workers.
        batch.swap(filling_);
        deliveryQueued_ = false;
    }
    for (TaskCoreObject* job : batch) {
        deliverOutputs(*job);
        job->release();
    }
    // The emptied list goes back for the next batch, unless one is gathering already.
    batch.clear();
    std::lock_guard<std::mutex> hold(deliveryLock_);
    if (filling_.empty() && filling_.capacity() < batch.capacity()) filling_.swap(batch);
}

void TaskManager::stop() {
    std::vector<TaskCoreObject*> dropped;
    {
        std::unique_lock<std::mutex> hold(queueLock_);
        accepting_ = false;
        dropped.assign(queue_.begin() + static_cast<long>(queueHead_), queue_.end());
        queue_.clear();
        queueHead_ = 0;
        // A job that stops its own pool cannot wait for itself, so one running job is allowed in
        // that case. The wait gives up the lock, which lets workers lower runningCount_; stopping_
        // tells them that someone needs the signal.
        const int self = runsOnThisThread() ? 1 : 0;
        ++stopping_;
        idleSignal_.wait(hold, [&] { return runningCount_ <= self; });
        --stopping_;
    }
    for (TaskCoreObject* job : dropped) job->release();
}

void TaskManager::resume() {
    accepting_ = true;
}

bool TaskManager::runsOnThisThread() const {
    return threadManager == this && threadJob != nullptr;
}

TaskCoreObject* TaskManager::runningJob(std::thread::id thread) const {
    // A thread asking about itself is answered from its thread-local pointer, without the lock.
    // The result carries no reference of its own.
    if (thread == std::this_thread::get_id()) return runsOnThisThread() ? threadJob : nullptr;
    std::lock_guard<std::mutex> hold(queueLock_);
    for (size_t i = 0; i < pool_.size(); ++i) {
        if (pool_[i].get_id() == thread) return running_[i];
    }
    return nullptr;
}

bool submitRemoteJob(const TaskInfoCoreObject& description, int count, const ByteArray& bytes) {
    TaskManager& manager = TaskManager::remoteCalls();
    if (!manager.isAccepting()) return false;
    TaskInfoCoreObject info = description;
    info.kind = TASK_KIND_REMOTE;
    Job job;
    TaskCoreObject::attachNew(job, std::move(info));
    // The parameter codes come from the description's signature through create(), so that field
    // has to be filled. If reading fails, the handle destroys the job on return.
    if (!rmi::readArgumentsByKey(bytes, count, job.object()->args())) return false;
    return manager.submit(job);
}

RESULT asyncallList(const Task& task, const VariantIO* const* args, int count) {
    return submitLocal(task, TaskManager::background(), args, count);
}

RESULT asyncallList(const UiTask& task, const VariantIO* const* args, int count) {
    return submitLocal(task, TaskManager::userInterface(), args, count);
}

void startTaskManage() {
    managersStarted = true;
    TaskManager::background().resume();
    TaskManager::userInterface().resume();
    TaskManager::remoteCalls().resume();
}

void stopTaskManage() {
    // The exchange lets just one of several callers through; the others return at once, without
    // waiting for the pools to come to rest.
    if (!managersStarted.exchange(false)) return;
    TaskManager::background().stop();
    TaskManager::userInterface().stop();
    TaskManager::remoteCalls().stop();
}

namespace {

// Where the calling thread's session is: the remote job it runs on the pool, else (outside the
// local pools) the session the thread serves itself.
struct SessionSource {
    const TaskCoreObject* job = nullptr;
    IComponent* own = nullptr;
};

SessionSource sessionOfThisThread() {
    const std::thread::id self = std::this_thread::get_id();
    SessionSource source;
    source.job = TaskManager::remoteCalls().runningJob(self);
    if (source.job != nullptr) return source;
    // On a local pool's thread both fields stay null, so a local job has no session.
    if (TaskManager::background().runningJob(self) != nullptr) return source;
    if (TaskManager::userInterface().runningJob(self) != nullptr) return source;
    source.own = rmi::RMI::instance().currentSession();
    return source;
}

}  // namespace

IComponent* getCurrentRMISession() {
    const SessionSource source = sessionOfThisThread();
    return source.job != nullptr ? liveComponent(source.job->info().bind) : source.own;
}

ComponentWeakHandle getCurrentRMISessionHandle() {
    const SessionSource source = sessionOfThisThread();
    ComponentWeakHandle session;
    if (source.job != nullptr) {
        // The job's own hold on the session's reference, not the session object.
        session.adopt(source.job->info().bind.weakRef());
    } else {
        // The thread serves this session itself, inside a call that keeps it.
        session.assign(source.own);
    }
    return session;
}

bool isServingRemoteCall() {
    const std::thread::id self = std::this_thread::get_id();
    // Asks for the job, not its session, so the answer stays true after the session is gone.
    return TaskManager::remoteCalls().runningJob(self) != nullptr ||
           rmi::RMI::instance().currentSession() != nullptr;
}

}  // namespace kiv
