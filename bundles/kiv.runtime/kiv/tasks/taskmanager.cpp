#include "kiv/tasks/taskmanager.h"

#include <algorithm>
#include <exception>

#include "kiv/base/bytearray.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/icomponent.h"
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

// Converts the argument lists into the job; a list beyond the declared parameters is dropped.
bool appendArguments(TaskCoreObject& job, const VariantIO* const* args, int count) {
    ScopedLock hold(job.lock());
    CommandArgs& list = job.args();
    list.clear();
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) >= list.codes().size()) break;
        if (args[i] == nullptr || !list.append(*args[i])) return false;
    }
    return true;
}

RESULT submitLocal(const TaskBase& task, TaskManager& manager, const VariantIO* const* args,
                   int count) {
    try {
        const TaskInfoCoreObject& info = *task.object();
        if (!manager.isAccepting()) return RESULT_NONE;
        if (info.boMethod.empty() || !info.serviceBo.isValid()) return RESULT_NONE;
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
    for (TaskCoreObject* job : filling_) job->finishDelivery();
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
    static TaskManager manager(10, 0);
    return manager;
}

bool TaskManager::submit(const Job& job) {
    if (!job.isValid()) return false;
    auto handle = std::make_unique<Job>(&job);
    if (!job.object()->enabled()) return false;
    {
        std::lock_guard<std::mutex> hold(queueLock_);
        if (shuttingDown_ || !accepting_) return false;
        queue_.push_back(handle.release());
        if (pool_.empty()) startPool();
    }
    queueSignal_.notify_one();
    return true;
}

void TaskManager::startPool() {
    pool_.reserve(threadCount_);
    for (int i = 0; i < threadCount_; ++i) pool_.emplace_back([this] { workerLoop(); });
}

void TaskManager::workerLoop() {
    for (;;) {
        Job* handle = nullptr;
        const std::thread::id self = std::this_thread::get_id();
        {
            std::unique_lock<std::mutex> hold(queueLock_);
            queueSignal_.wait(hold, [this] { return shuttingDown_ || queueHead_ < queue_.size(); });
            if (queueHead_ >= queue_.size()) return;  // shutting down with nothing queued
            handle = queue_[queueHead_++];
            if (queueHead_ == queue_.size()) {
                queue_.clear();
                queueHead_ = 0;
            }
            // Recorded before the queue lock goes, so that a stop sees the job either queued
            // or running.
            std::lock_guard<std::mutex> running(runningLock_);
            running_[self] = handle;
        }
        try {
            runJob(*handle->object());
        } catch (const std::exception& e) {
            KIV_COMPONENT_LOG(kTaskChannel, 1, std::string("异步任务运行失败: ") + e.what());
        } catch (...) {
            KIV_COMPONENT_LOG(kTaskChannel, 1, "异步任务运行失败");
        }
        {
            std::lock_guard<std::mutex> hold(runningLock_);
            running_.erase(self);
        }
        runningSignal_.notify_all();
        delete handle;
    }
}

void TaskManager::runJob(TaskCoreObject& job) {
    const TaskInfoCoreObject& info = job.info();
    void** args = nullptr;
    {
        ScopedLock hold(job.lock());
        if (!job.args().prepare()) return;
        args = job.args().args();
    }
    if (info.kind == TASK_KIND_REMOTE) {
        IComponent* session = liveComponent(info.bind);
        auto& service = rmi::RMI::instance();
        service.enterSession(std::this_thread::get_id(), session);
        const RESULT result = service.serviceTable().run(session, info.boMethod, args);
        service.leaveSession(std::this_thread::get_id());
        TaskInfoCoreObject answer;
        answer.bind = info.bind;
        answer.boMethod = info.boMethod;
        answer.rmiCustomer = info.rmiCustomer;
        answer.kind = TASK_KIND_REMOTE;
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
    job.addDelivery();
    {
        std::lock_guard<std::mutex> hold(deliveryLock_);
        filling_.push_back(&job);
    }
    queueCoreRunLater(deliveryCode_);
}

void TaskManager::deliverResults() {
    {
        std::lock_guard<std::mutex> hold(deliveryLock_);
        filling_.swap(draining_);
    }
    for (TaskCoreObject* job : draining_) {
        if (IComponent* component = liveComponent(job->info().callbackBo)) {
            auto values = pointersOf(job->args().outputs());
            component->command(job->info().callbackBoMethod, values.data(),
                               static_cast<int>(values.size()));
        }
        job->finishDelivery();
    }
    draining_.clear();
}

void TaskManager::stop() {
    std::vector<Job*> dropped;
    {
        std::lock_guard<std::mutex> hold(queueLock_);
        accepting_ = false;
        dropped.assign(queue_.begin() + static_cast<long>(queueHead_), queue_.end());
        queue_.clear();
        queueHead_ = 0;
    }
    const std::thread::id self = std::this_thread::get_id();
    {
        std::unique_lock<std::mutex> hold(runningLock_);
        runningSignal_.wait(hold, [&] {
            return running_.empty() || (running_.size() == 1 && running_.count(self) == 1);
        });
    }
    for (Job* handle : dropped) delete handle;
}

void TaskManager::resume() {
    accepting_ = true;
}

TaskCoreObject* TaskManager::runningJob(std::thread::id thread) const {
    std::lock_guard<std::mutex> hold(runningLock_);
    auto it = running_.find(thread);
    return it != running_.end() ? it->second->object() : nullptr;
}

bool submitRemoteJob(const TaskInfoCoreObject& description, int count, const ByteArray& bytes) {
    TaskManager& manager = TaskManager::remoteCalls();
    if (!manager.isAccepting()) return false;
    TaskInfoCoreObject info = description;
    info.kind = TASK_KIND_REMOTE;
    Job job;
    TaskCoreObject::attachNew(job, info);
    TaskCoreObject& core = *job.object();
    {
        ScopedLock hold(core.lock());
        if (!rmi::readArgumentsByKey(bytes, count, core.args())) return false;
    }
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
    if (!managersStarted.exchange(false)) return;
    TaskManager::background().stop();
    TaskManager::userInterface().stop();
    TaskManager::remoteCalls().stop();
}

IComponent* getCurrentRMISession() {
    const std::thread::id self = std::this_thread::get_id();
    if (TaskCoreObject* job = TaskManager::remoteCalls().runningJob(self)) {
        return liveComponent(job->info().bind);
    }
    if (TaskManager::background().runningJob(self) != nullptr) return nullptr;
    if (TaskManager::userInterface().runningJob(self) != nullptr) return nullptr;
    return rmi::RMI::instance().sessionOf(self);
}

bool isServingRemoteCall() {
    const std::thread::id self = std::this_thread::get_id();
    return TaskManager::remoteCalls().runningJob(self) != nullptr ||
           rmi::RMI::instance().sessionOf(self) != nullptr;
}

}  // namespace kiv
