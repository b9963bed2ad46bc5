#include "kiv/tasks/taskjob.h"

#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"

namespace kiv {

TaskCoreObject* TaskCoreObject::create(const TaskInfoCoreObject& info) {
    auto* job = new TaskCoreObject(info);
    std::string key;
    if (info.kind == TASK_KIND_REMOTE) {
        key = info.signature;
    } else if (const IComponent* service = info.serviceBo.component()) {
        service->metaObject().getKpcKey(info.boMethod, key);
    }
    job->args_.setKey(key);
    return job;
}

void TaskCoreObject::attachNew(Job& handle, const TaskInfoCoreObject& info) {
    handle.detach();
    handle.attachTo(create(info));
}

void TaskCoreObject::addHandle(Job* handle) {
    ScopedLock hold(lock_);
    handles_.insert(handle);
}

void TaskCoreObject::removeHandle(Job* handle) {
    bool last = false;
    {
        ScopedLock hold(lock_);
        handles_.erase(handle);
        last = handles_.empty() && deliveries_ == 0;
    }
    if (last) delete this;
}

void TaskCoreObject::addDelivery() {
    ScopedLock hold(lock_);
    ++deliveries_;
}

void TaskCoreObject::finishDelivery() {
    bool last = false;
    {
        ScopedLock hold(lock_);
        --deliveries_;
        last = handles_.empty() && deliveries_ == 0;
    }
    if (last) delete this;
}

namespace {

const std::string& jobEmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

Job::Job(const Task& task) {
    attachTo(TaskCoreObject::create(*task.object()));
}
Job::Job(const UiTask& task) {
    attachTo(TaskCoreObject::create(*task.object()));
}
Job::Job(const RMITask& task) {
    attachTo(TaskCoreObject::create(*task.object()));
}
Job::Job(const Job& other) {
    attachTo(other.job_);
}
Job::Job(const Job* other) {
    if (other != nullptr) attachTo(other->job_);
}

Job& Job::operator=(const Job& other) {
    if (this != &other && job_ != other.job_) {
        TaskCoreObject* target = other.job_;
        detach();
        attachTo(target);
    }
    return *this;
}

Job::~Job() {
    detach();
}

void Job::attach(const Job* other) {
    TaskCoreObject* target = other != nullptr ? other->job_ : nullptr;
    if (target == job_) return;
    detach();
    attachTo(target);
}

void Job::detach() {
    TaskCoreObject* job = job_;
    job_ = nullptr;
    if (job != nullptr) job->removeHandle(this);
}

void Job::attachTo(TaskCoreObject* job) {
    job_ = job;
    if (job != nullptr) job->addHandle(this);
}

const BusinessObject& Job::serviceBo() const {
    return BusinessObject::nil();
}
const BusinessObject& Job::callbackBo() const {
    return BusinessObject::nil();
}
const std::string& Job::boMethod() const {
    return jobEmptyText();
}
const std::string& Job::callbackBoMethod() const {
    return jobEmptyText();
}
const std::string& Job::errorBoMethod() const {
    return jobEmptyText();
}

std::vector<VariantIO*> pointersOf(const std::vector<std::unique_ptr<VariantIO>>& values) {
    std::vector<VariantIO*> out;
    out.reserve(values.size());
    for (const auto& value : values) out.push_back(value.get());
    return out;
}

}  // namespace kiv
