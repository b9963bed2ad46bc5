/*
 * Builds the descriptions that say what an asynchronous call runs and where its outputs go. The
 * constructors store a kind and fill the fields that go with it, all in one heap block held by the
 * common base. Jobs are made on that same block, so copying or assigning a task gives it a block
 * of its own and leaves the one a job reads alone. The remote classes can also send a whole vector
 * of argument lists.
 */
#include "kiv/tasks/task.h"

#include "kiv/component/variantio.h"
#include "kiv/tasks/taskinfo.h"

namespace kiv {

TaskBase::TaskBase(int32_t kind) : info_(std::make_shared<TaskInfoCoreObject>()) {
    info_->kind = kind;
}

TaskBase::TaskBase(int32_t kind, const BusinessObject& serviceBo, const std::string& boMethod,
                   const BusinessObject& callbackBo, const std::string& callbackBoMethod,
                   const std::string& errorBoMethod, uint32_t timeout)
    : TaskBase(kind) {
    info_->serviceBo = serviceBo;
    info_->boMethod = boMethod;
    info_->callbackBo = callbackBo;
    info_->callbackBoMethod = callbackBoMethod;
    info_->errorBoMethod = errorBoMethod;
    info_->timeout = timeout;
}

TaskBase::TaskBase(const IComponent* bind, const std::string& service,
                   const BusinessObject& callbackBo, const std::string& callbackBoMethod,
                   bool isAsynCallback, const std::string& errorBoMethod, uint32_t timeout,
                   uint64_t rmiCustomer)
    : TaskBase(TASK_KIND_REMOTE) {
    info_->bind = const_cast<IComponent*>(bind);
    info_->boMethod = service;
    info_->callbackBo = callbackBo;
    info_->callbackBoMethod = callbackBoMethod;
    info_->isAsynCallback = isAsynCallback;
    info_->errorBoMethod = errorBoMethod;
    info_->timeout = timeout;
    info_->rmiCustomer = rmiCustomer;
}

// Copies the block, not the pointer. Declaring this also leaves the class without a move
// constructor, so a task that is moved from is copied and info_ is never null, which the accessors
// rely on.
TaskBase::TaskBase(const TaskBase& other)
    : info_(std::make_shared<TaskInfoCoreObject>(*other.info_)) {}

TaskBase& TaskBase::operator=(const TaskBase& other) {
    // A new block replaces the old one instead of being written over, since a submitted job may be
    // reading the old one on a worker thread.
    if (this != &other) info_ = std::make_shared<TaskInfoCoreObject>(*other.info_);
    return *this;
}

TaskBase::~TaskBase() = default;

// This and the other accessors that return references point into the current block: assigning to
// the task may free it and leave the reference dangling.
const BusinessObject& TaskBase::serviceBo() const {
    return info_->serviceBo;
}
const std::string& TaskBase::boMethod() const {
    return info_->boMethod;
}
const BusinessObject& TaskBase::callbackBo() const {
    return info_->callbackBo;
}
const std::string& TaskBase::callbackBoMethod() const {
    return info_->callbackBoMethod;
}
const std::string& TaskBase::errorBoMethod() const {
    return info_->errorBoMethod;
}
uint32_t TaskBase::timeout() const {
    return info_->timeout;
}

// Leaves the method empty, so asyncallList answers RESULT_NONE until a filled task is assigned.
Task::Task() : TaskBase(TASK_KIND_BACKGROUND) {}

Task::Task(const BusinessObject& serviceBo, const std::string& boMethod,
           const BusinessObject& callbackBo, const std::string& callbackBoMethod,
           const std::string& errorBoMethod, uint32_t timeout)
    : TaskBase(TASK_KIND_BACKGROUND, serviceBo, boMethod, callbackBo, callbackBoMethod,
               errorBoMethod, timeout) {}

UiTask::UiTask() : TaskBase(TASK_KIND_UI) {}

UiTask::UiTask(const BusinessObject& serviceBo, const std::string& boMethod,
               const BusinessObject& callbackBo, const std::string& callbackBoMethod,
               const std::string& errorBoMethod, uint32_t timeout)
    : TaskBase(TASK_KIND_UI, serviceBo, boMethod, callbackBo, callbackBoMethod, errorBoMethod,
               timeout) {}

// A default remote task answers through the run-later queue.
RMITask::RMITask() : TaskBase(TASK_KIND_UI) {
    info_->isAsynCallback = false;
}

RMITask::RMITask(const IComponent* bind, const std::string& service,
                 const BusinessObject& callbackBo, const std::string& callbackBoMethod,
                 bool isAsynCallback, const std::string& errorBoMethod, uint32_t timeout,
                 uint64_t rmiCustomer)
    : TaskBase(bind, service, callbackBo, callbackBoMethod, isAsynCallback, errorBoMethod, timeout,
               rmiCustomer) {}

IComponent* RMITask::bindComponent() const {
    return liveComponent(info_->bind);
}
bool RMITask::isAsynCallback() const {
    return info_->isAsynCallback;
}
uint64_t RMITask::rmiCustomer() const {
    return info_->rmiCustomer;
}

RESULT RMITask::asyncallList(std::vector<const VariantIO*>& list) const {
    // The kiv:: is needed: inside the class the member of the same name hides the free function.
    const RESULT result = kiv::asyncallList(*this, list.data(), static_cast<int>(list.size()));
    // Swapping with a temporary gives up the vector's storage as well as its entries. It happens
    // whatever the result, so a caller who wants to send again must build the list anew.
    std::vector<const VariantIO*>().swap(list);
    return result;
}

// Hides the base member instead of overriding it: the static type picks the function, so a call
// through an RMITask reference sends an ordinary call, not a run-later one.
RESULT RMITaskRunLater::asyncallList(std::vector<const VariantIO*>& list) const {
    const RESULT result = kiv::asyncallList(*this, list.data(), static_cast<int>(list.size()));
    std::vector<const VariantIO*>().swap(list);
    return result;
}

RESULT call(const BusinessObject&, const std::string&) {
    return RESULT_NONE;
}
RESULT call(const BusinessObject&, const std::string&, VariantIO) {
    return RESULT_NONE;
}
RESULT call(const BusinessObject&, const std::string&, VariantIO, VariantIO) {
    return RESULT_NONE;
}
RESULT call(const BusinessObject&, const std::string&, VariantIO, VariantIO, VariantIO) {
    return RESULT_NONE;
}

}  // namespace kiv
