/*
 * Manages the lifetime of submitted jobs by counting references. A new job starts at zero and is
 * owned only once a handle attaches to it; queues and deliveries then add references of their own,
 * and the drop that takes the last one deletes the job. Handles may be empty, and copying one
 * shares its job.
 */
#include "kiv/tasks/taskjob.h"

#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"

namespace kiv {

TaskCoreObject* TaskCoreObject::create(std::shared_ptr<const TaskInfoCoreObject> info) {
    auto* job = new TaskCoreObject(std::move(info));
    const TaskInfoCoreObject& described = *job->info_;
    std::string key;
    if (described.kind == TASK_KIND_REMOTE) {
        // If the service object is already gone, the key stays empty.
        key = described.signature;
    } else if (const IComponent* service = described.serviceBo.component()) {
        service->metaObject().getKpcKey(described.boMethod, key);
    }
    job->args_.setKey(key);
    return job;
}

void TaskCoreObject::attachNew(Job& handle, TaskInfoCoreObject&& info) {
    handle.detach();
    handle.attachTo(create(std::make_shared<const TaskInfoCoreObject>(std::move(info))));
}

void TaskCoreObject::release() {
    // fetch_sub returns the count before the drop: 2 leaves one holder, 1 means this was the last.
    // The acquire-release order lets the deleting thread see what the other holders wrote to the
    // job.
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

namespace {

const std::string& jobEmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

Job::Job(const Task& task) {
    attachTo(TaskCoreObject::create(task.info_));
}
Job::Job(const UiTask& task) {
    attachTo(TaskCoreObject::create(task.info_));
}
Job::Job(const RMITask& task) {
    attachTo(TaskCoreObject::create(task.info_));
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
    // Without this, a handle that is the job's only holder and attaches to itself would delete the
    // job in detach() and then point at it.
    if (target == job_) return;
    detach();
    attachTo(target);
}

void Job::detach() {
    TaskCoreObject* job = job_;
    job_ = nullptr;
    if (job != nullptr) job->release();
}

// Overwrites job_ without a release, so the handle must be new or detached here.
void Job::attachTo(TaskCoreObject* job) {
    job_ = job;
    if (job != nullptr) job->addRef();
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
