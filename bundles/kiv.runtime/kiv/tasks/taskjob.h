#pragma once
// One submitted job: a copy of its task, its converted arguments, and the handles and pending
// deliveries that keep it alive.

#include <memory>
#include <set>
#include <vector>

#include "kiv/component/commandargs.h"
#include "kiv/support/lock.h"
#include "kiv/tasks/task.h"
#include "kiv/tasks/taskinfo.h"

namespace kiv {

// A job lives while a Job handle or a pending result delivery refers to it; whoever removes the
// last reference destroys it.
class TaskCoreObject {
public:
    // The argument list takes its parameter codes from the info's signature (remote jobs) or
    // from the key the service object's class registers for the method.
    static TaskCoreObject* create(const TaskInfoCoreObject& info);
    // Points the handle at a new job made from the info.
    static void attachNew(Job& handle, const TaskInfoCoreObject& info);

    const TaskInfoCoreObject& info() const { return info_; }
    const Lock& lock() const { return lock_; }
    // Guarded by lock().
    CommandArgs& args() { return args_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // A pending result delivery holds the job; finishing it may destroy the job.
    void addDelivery();
    void finishDelivery();

private:
    friend class Job;
    explicit TaskCoreObject(const TaskInfoCoreObject& info) : info_(info) {}
    ~TaskCoreObject() = default;

    void addHandle(Job* handle);
    void removeHandle(Job* handle);

    Lock lock_;
    TaskInfoCoreObject info_;
    bool enabled_ = true;
    CommandArgs args_;
    std::set<Job*> handles_;
    int deliveries_ = 0;
};

// Plain pointers to the owned values, in order, for procedure argument arrays.
std::vector<VariantIO*> pointersOf(const std::vector<std::unique_ptr<VariantIO>>& values);

}  // namespace kiv
