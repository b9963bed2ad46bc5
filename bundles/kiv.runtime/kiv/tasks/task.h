#pragma once
// Task descriptions for asynchronous calls on the task pools and to remote peers, job handles,
// and the asyncall entry points of local tasks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/variantio.h"
#include "kivcommon/api.h"

namespace kiv {

class BusinessObject;
class IComponent;
class TaskCoreObject;
class TaskInfoCoreObject;

// Kinds of a task description.
enum TaskKind : int32_t {
    TASK_KIND_BACKGROUND = 0,
    TASK_KIND_UI = 1,
    TASK_KIND_REMOTE = 3,
};

// Common part of the four task classes: owns one field block, copied with the task. Jobs
// share the block instead of copying it; it is not changed while a job holds it (an
// assignment gives the task a fresh block).
class KIV_API TaskBase {
public:
    TaskBase(const TaskBase& other);
    TaskBase& operator=(const TaskBase& other);
    ~TaskBase();

    const BusinessObject& serviceBo() const;
    const std::string& boMethod() const;
    const BusinessObject& callbackBo() const;
    const std::string& callbackBoMethod() const;
    const std::string& errorBoMethod() const;
    uint32_t timeout() const;
    const TaskInfoCoreObject* object() const { return info_.get(); }

protected:
    explicit TaskBase(int32_t kind);
    TaskBase(int32_t kind, const BusinessObject& serviceBo, const std::string& boMethod,
             const BusinessObject& callbackBo, const std::string& callbackBoMethod,
             const std::string& errorBoMethod, uint32_t timeout);
    TaskBase(const IComponent* bind, const std::string& service, const BusinessObject& callbackBo,
             const std::string& callbackBoMethod, bool isAsynCallback,
             const std::string& errorBoMethod, uint32_t timeout, uint64_t rmiCustomer);

    std::shared_ptr<TaskInfoCoreObject> info_;

private:
    friend class Job;
};

// A call of a business object's procedure on the background pool; the outputs are delivered to
// the callback object on the run-later thread.
class KIV_API Task : public TaskBase {
public:
    Task();
    Task(const BusinessObject& serviceBo, const std::string& boMethod,
         const BusinessObject& callbackBo, const std::string& callbackBoMethod,
         const std::string& errorBoMethod = std::string(), uint32_t timeout = 0);
};

// The same on the user-interface pool.
class KIV_API UiTask : public TaskBase {
public:
    UiTask();
    UiTask(const BusinessObject& serviceBo, const std::string& boMethod,
           const BusinessObject& callbackBo, const std::string& callbackBoMethod,
           const std::string& errorBoMethod = std::string(), uint32_t timeout = 0);
};

// A call of a peer's service through a session component. The answer reaches the callback
// object through the run-later queue, or at once on the receiving thread when isAsynCallback is
// asked for explicitly.
class KIV_API RMITask : public TaskBase {
public:
    RMITask();
    RMITask(const IComponent* bind, const std::string& service, const BusinessObject& callbackBo,
            const std::string& callbackBoMethod, bool isAsynCallback = false,
            const std::string& errorBoMethod = std::string(), uint32_t timeout = 0,
            uint64_t rmiCustomer = 0);

    IComponent* bindComponent() const;
    bool isAsynCallback() const;
    uint64_t rmiCustomer() const;

    // Sends the call with every argument list of `list`, then empties the list (the argument
    // lists themselves stay the caller's).
    RESULT asyncallList(std::vector<const VariantIO*>& list) const;
};

// The same, run by the peer on its run-later thread.
class KIV_API RMITaskRunLater : public RMITask {
public:
    using RMITask::RMITask;

    // As RMITask::asyncallList, sent as a run-later call.
    RESULT asyncallList(std::vector<const VariantIO*>& list) const;
};

// A handle on one submitted job; the job lives while a handle or a pending delivery refers to
// it. The state accessors are placeholders with fixed answers.
class KIV_API Job {
public:
    Job() = default;
    explicit Job(const Task& task);
    explicit Job(const UiTask& task);
    explicit Job(const RMITask& task);
    Job(const Job& other);
    explicit Job(const Job* other);
    Job& operator=(const Job& other);
    ~Job();

    void attach(const Job* other);
    void detach();
    bool isValid() const { return job_ != nullptr; }
    TaskCoreObject* object() const { return job_; }

    const BusinessObject& serviceBo() const;
    const BusinessObject& callbackBo() const;
    const std::string& boMethod() const;
    const std::string& callbackBoMethod() const;
    const std::string& errorBoMethod() const;
    uint32_t timeout() const { return 0; }
    bool isRunning() const { return false; }
    bool isFinished() const { return false; }
    bool pause() { return false; }
    bool resume() { return false; }
    void stop() {}

private:
    friend class TaskCoreObject;
    void attachTo(TaskCoreObject* job);

    TaskCoreObject* job_ = nullptr;
};

// Queues the call on the background (Task) or user-interface (UiTask) pool with `count`
// argument lists: 3 when queued; 0 for a nil or gone service object, an empty method, an
// argument that does not convert to its declared parameter, or stopped task managers.
KIV_API RESULT asyncallList(const Task& task, const VariantIO* const* args, int count);
KIV_API RESULT asyncallList(const UiTask& task, const VariantIO* const* args, int count);
// Sends a call (RMITask) or a run-later call (RMITaskRunLater) to the peer of the bound session:
// 0 for a missing or not ready session, a session without "requestSendData", a full pending
// list or any failure; else what the session answered.
KIV_API RESULT asyncallList(const RMITask& task, const VariantIO* const* args, int count);
KIV_API RESULT asyncallList(const RMITaskRunLater& task, const VariantIO* const* args, int count);

// Placeholders: call nothing and answer 0.
RESULT call(const BusinessObject& object, const std::string& method);
RESULT call(const BusinessObject& object, const std::string& method, VariantIO a);
RESULT call(const BusinessObject& object, const std::string& method, VariantIO a, VariantIO b);
KIV_API RESULT call(const BusinessObject& object, const std::string& method, VariantIO a,
                    VariantIO b, VariantIO c);

// Marks the task managers started (runtime start); submissions are taken again.
KIV_API void startTaskManage();
// Drops queued jobs, waits for running ones and refuses submissions until the next start.
// Acts only once per start.
KIV_API void stopTaskManage();
// The session of the remote call the calling thread serves, or null. On a pool thread the
// session's own thread may release it at any time: the pointer serves to recognise it; what
// keeps or reaches the session takes getCurrentRMISessionHandle.
KIV_API IComponent* getCurrentRMISession();
// A handle on the session of the remote call the calling thread serves (empty for none), made
// from what the call holds, so that it reads the session as released once it is, whichever
// thread releases it.
KIV_API ComponentWeakHandle getCurrentRMISessionHandle();
// True while the calling thread serves a call of a peer, also one whose session is gone.
KIV_API bool isServingRemoteCall();

}  // namespace kiv

// The asyncall overloads with none to nine argument lists, for each task class.
#define KIV_ASYNCALL_ARGS(T)                                                                     \
    inline kiv::RESULT asyncall(const T& t) {                                                    \
        return asyncallList(t, nullptr, 0);                                                      \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1) {                               \
        const VariantIO* l[] = {&a1};                                                            \
        return asyncallList(t, l, 1);                                                            \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1, const VariantIO& a2) {          \
        const VariantIO* l[] = {&a1, &a2};                                                       \
        return asyncallList(t, l, 2);                                                            \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1, const VariantIO& a2,            \
                                const VariantIO& a3) {                                           \
        const VariantIO* l[] = {&a1, &a2, &a3};                                                  \
        return asyncallList(t, l, 3);                                                            \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1, const VariantIO& a2,            \
                                const VariantIO& a3, const VariantIO& a4) {                      \
        const VariantIO* l[] = {&a1, &a2, &a3, &a4};                                             \
        return asyncallList(t, l, 4);                                                            \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1, const VariantIO& a2,            \
                                const VariantIO& a3, const VariantIO& a4, const VariantIO& a5) { \
        const VariantIO* l[] = {&a1, &a2, &a3, &a4, &a5};                                        \
        return asyncallList(t, l, 5);                                                            \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1, const VariantIO& a2,            \
                                const VariantIO& a3, const VariantIO& a4, const VariantIO& a5,   \
                                const VariantIO& a6) {                                           \
        const VariantIO* l[] = {&a1, &a2, &a3, &a4, &a5, &a6};                                   \
        return asyncallList(t, l, 6);                                                            \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1, const VariantIO& a2,            \
                                const VariantIO& a3, const VariantIO& a4, const VariantIO& a5,   \
                                const VariantIO& a6, const VariantIO& a7) {                      \
        const VariantIO* l[] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7};                              \
        return asyncallList(t, l, 7);                                                            \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1, const VariantIO& a2,            \
                                const VariantIO& a3, const VariantIO& a4, const VariantIO& a5,   \
                                const VariantIO& a6, const VariantIO& a7, const VariantIO& a8) { \
        const VariantIO* l[] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8};                         \
        return asyncallList(t, l, 8);                                                            \
    }                                                                                            \
    inline kiv::RESULT asyncall(const T& t, const VariantIO& a1, const VariantIO& a2,            \
                                const VariantIO& a3, const VariantIO& a4, const VariantIO& a5,   \
                                const VariantIO& a6, const VariantIO& a7, const VariantIO& a8,   \
                                const VariantIO& a9) {                                           \
        const VariantIO* l[] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9};                    \
        return asyncallList(t, l, 9);                                                            \
    }

namespace kiv {
KIV_ASYNCALL_ARGS(Task)
KIV_ASYNCALL_ARGS(UiTask)
KIV_ASYNCALL_ARGS(RMITask)
KIV_ASYNCALL_ARGS(RMITaskRunLater)
#undef KIV_ASYNCALL_ARGS
}  // namespace kiv
