#pragma once
// One submitted job: its task's description (shared with the task), its converted arguments,
// and the references that keep it alive.

#include <atomic>
#include <memory>
#include <vector>

#include "kiv/component/commandargs.h"
#include "kiv/tasks/task.h"
#include "kiv/tasks/taskinfo.h"

namespace kiv {

// A job lives while a Job handle, its place in a queue or a pending result delivery refers to
// it; whoever drops the last reference destroys it. The arguments belong to one thread at a
// time: the submitter, then the worker, then the thread that delivers the outputs; the queues
// hand the job over under their locks.
class TaskCoreObject {
public:
    // The argument list takes its parameter codes from the info's signature (remote jobs) or
    // from the key the service object's class registers for the method.
    static TaskCoreObject* create(std::shared_ptr<const TaskInfoCoreObject> info);
    // Points the handle at a new job that takes the info over.
    static void attachNew(Job& handle, TaskInfoCoreObject&& info);

    const TaskInfoCoreObject& info() const { return *info_; }
    CommandArgs& args() { return args_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    void addRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
    // Dropping the last reference destroys the job.
    void release();

private:
    explicit TaskCoreObject(std::shared_ptr<const TaskInfoCoreObject> info)
        : info_(std::move(info)) {}
    ~TaskCoreObject() = default;

    std::shared_ptr<const TaskInfoCoreObject> info_;
    std::atomic<int> refs_{0};
    bool enabled_ = true;
    CommandArgs args_;
};

// Plain pointers to the owned values, in order, for procedure argument arrays.
std::vector<VariantIO*> pointersOf(const std::vector<std::unique_ptr<VariantIO>>& values);

}  // namespace kiv
