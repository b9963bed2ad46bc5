#pragma once
// Remote method invocation: sending calls to a peer through a session component, routing the
// messages a peer sends back, the pending calls that wait for answers and the sessions threads
// serve.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/result.h"
#include "kiv/component/business.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/rmi/rmimessage.h"
#include "kiv/rmi/rmipendingcalls.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/support/lock.h"
#include "kiv/support/spinningmutex.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;
class TaskInfoCoreObject;
class VariantIO;

// The transport's entry for every message received on a session: 3 when accepted.
KIV_API RESULT setResponseDataToRMI(IComponent* session, const ByteArray& message);

namespace rmi {

// The log channel of remote calls.
inline constexpr const wchar_t* kLogChannel = L"RMI";

// Run-later codes of the core component used here.
enum RunLaterCode : int32_t {
    DEFERRED_RESPONSES = 1004,
    RUNLATER_CALLS = 1005,
};

class PendingCallList;

// The process's remote-method service.
class KIV_API RMI {
public:
    static constexpr size_t kMaxQueued = 4096;  // queued run-later calls, queued responses

    static RMI& instance();

    LocalSharedServiceTable& serviceTable() { return services_; }

    // Writes the call and hands it to the bound session's "requestSendData".
    RESULT sendCall(const TaskInfoCoreObject& task, MessageKind kind, const VariantIO* const* args,
                    int count);
    // Writes one run-later call that asks for no answer and hands the same bytes to every
    // session's "requestSendData"; answers how many sessions took it. A session gone since its
    // handle was taken is passed over.
    size_t sendRunLaterCallToEach(const std::vector<ComponentWeakHandle>& sessions,
                                  const std::string& service, const VariantIO* const* args,
                                  int count);
    // Answers a served call: the result code and, for 3, the output values.
    RESULT sendResponse(const TaskInfoCoreObject& description, uint8_t result,
                        const VariantIO* const* values, int count);
    // Engine of setResponseDataToRMI.
    RESULT dispatch(IComponent* session, const ByteArray& message);

    // On the run-later thread.
    void runQueuedRequests();
    void deliverQueuedResponses();

    // The session the calling thread serves, kept by the thread itself.
    void enterSession(IComponent* session);
    void leaveSession();
    IComponent* currentSession() const;

    // Calls of the session still waiting for their response (stale ones dropped first).
    size_t pendingCount(IComponent* session);
    // Runtime exit: empties the service table and the pending calls; then refuses messages.
    void reset();
    // Runtime start: takes messages again.
    void start() { running_ = true; }
    bool isRunning() const { return running_; }

private:
    struct QueuedResponse {
        BusinessObject callback;
        std::string method;
        ByteArray rest;
    };
    // Moved, not copied, as the list grows.
    struct QueuedRequest {
        ComponentWeakHandle session;
        ByteArray message;
    };

    RMI();
    ~RMI() = delete;

    RESULT dispatchLocked(IComponent* session, const ByteArray& message);
    RESULT receiveResponse(IComponent* session, const ByteArray& message,
                           const std::string& service, bool& parseFailed);
    RESULT receiveCall(IComponent* session, const ByteArray& message, const std::string& service,
                       bool& parseFailed);
    RESULT receiveRunLaterCall(IComponent* session, const ByteArray& message);
    void runRequest(QueuedRequest& request);
    // Serves a run-later call that wants no answer, its message read up to its `count`
    // argument lists, through what the thread resolved for the session before, its arguments
    // read in place; false, with nothing done and the message where it was, when the call needs
    // the general path.
    bool runResolvedRequest(IComponent* session, const char* name, unsigned length,
                            unsigned short count, const ByteArray& message);
    // Tells the caller that its call failed (when it asked for an answer).
    void answerFailure(IComponent* session, const std::string& service, uint64_t customer,
                       RESULT result);
    bool addPendingCall(IComponent* session, PendingCall call);
    bool takePendingCall(IComponent* session, uint64_t customer, const std::string& service,
                         PendingCall& out);
    uint64_t newCustomerId();

    Lock pendingLock_;
    LocalSharedServiceTable services_;
    std::map<IComponent*, std::unique_ptr<PendingCallList>> pending_;
    Lock responseLock_;
    std::vector<QueuedResponse> responses_;
    SpinningMutex requestLock_;
    std::vector<QueuedRequest> requests_;
    // The storage of a list served before, taken by requests_ when it is handed out, so that
    // requests coming in meanwhile do not grow a list from nothing.
    std::vector<QueuedRequest> spareRequests_;
    bool requestsQueued_ = false;  // a run-later item is due to take requests_
    uint64_t listsTaken_ = 0;      // lists of requests_ taken to be served or dropped
    std::atomic<bool> running_{true};
};

}  // namespace rmi
}  // namespace kiv
