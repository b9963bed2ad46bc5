#include "kiv/rmi/rmi.h"

#include <cstddef>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "kiv/base/narrowtext.h"
#include "kiv/component/cachedprocedure.h"
#include "kiv/component/commandargs.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentuse.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/component/variantio.h"
#include "kiv/support/format.h"
#include "kiv/tasks/taskinfo.h"
#include "kiv/tasks/taskjob.h"
#include "kiv/tasks/taskmanager.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace kiv {

namespace rmi {

namespace {

constexpr const char* kSendProcedure = "requestSendData";

void logParseFailure(const std::string& service, const ByteArray& message) {
    KIV_COMPONENT_LOG(
        kLogChannel, 0,
        formatString("setResponseDataToRMI:%s - %u 解析失败", service.c_str(), message.size()));
}

// True when the session's class declares the send procedure with the byte-array key.
bool canSend(const IComponent& session) {
    return session.metaObject().hasKpcKeyed(kSendProcedure, "!A");
}

// Through `send`, the session class's send procedure looked up once for many sessions.
RESULT handToSession(IComponent& session, ByteArray& message, CachedProcedure& send) {
    message.setPosition(0);
    ProcArgs args;
    args.push(&message);
    return send.call(&session, args.data());
}

RESULT handToSession(IComponent& session, ByteArray& message) {
    CachedProcedure send(kSendProcedure);
    return handToSession(session, message, send);
}

// A call's header and argument lists; false when a list cannot be written.
bool writeCall(ByteArray& message, MessageKind kind, const std::string& service, uint64_t customer,
               bool hasCallbackMethod, bool hasErrorMethod, const VariantIO* const* args,
               int count) {
    writeCallHeader(message, kind, service, customer, hasCallbackMethod, hasErrorMethod);
    return writeArgumentLists(message, args, count);
}

// A service as one session reaches it, resolved once.
struct ResolvedService {
    std::string name;
    uint64_t generation = 0;  // of the service table when resolved
    BusinessObject server;
    CachedProcedure procedure;
    const DecodedKey* key = nullptr;
    bool inPlace = false;  // the parameters can be read in place
    int users = 0;         // calls through it under way on this thread
};

// What this thread resolved, by session. Dropped whole when too many sessions came by and no
// call through it is under way.
class ResolvedServices {
public:
    ResolvedService* find(IComponent* session, const char* name, unsigned length,
                          LocalSharedServiceTable& table) {
        if (bySession_.size() > kSessions && busy_ == 0) bySession_.clear();
        auto& services = bySession_[session];
        const uint64_t generation = table.generation();
        for (auto& service : services) {
            if (service->name.size() != length ||
                service->name.compare(0, length, name, length) != 0) {
                continue;
            }
            if (service->generation == generation) return service.get();
            // A call under way still runs through the entry as it was.
            if (service->users > 0 || !resolve(session, *service, generation, table)) {
                return nullptr;
            }
            return service.get();
        }
        if (services.size() >= kServicesPerSession) return nullptr;
        auto service = std::make_unique<ResolvedService>();
        service->name.assign(name, length);
        if (!resolve(session, *service, generation, table)) return nullptr;
        services.push_back(std::move(service));
        return services.back().get();
    }
    // Around a call through an entry found.
    void enter(ResolvedService& service) {
        ++busy_;
        ++service.users;
    }
    void leave(ResolvedService& service) {
        --busy_;
        --service.users;
    }

private:
    static constexpr size_t kServicesPerSession = 16;
    static constexpr size_t kSessions = 1024;

    static bool resolve(IComponent* session, ResolvedService& service, uint64_t generation,
                        LocalSharedServiceTable& table) {
        LocalSharedServiceTable::Resolution resolution;
        if (!table.resolve(session, service.name, resolution)) return false;
        service.generation = generation;
        service.server = resolution.server;
        service.procedure = CachedProcedure(resolution.procedure);
        service.key = &decodedKey(resolution.key);
        service.inPlace = ArgumentViews::fits(*service.key);
        return true;
    }

    std::unordered_map<IComponent*, std::vector<std::unique_ptr<ResolvedService>>> bySession_;
    int busy_ = 0;
};

// A message's kind and service name, read in place from its start (the name cut as readString
// cuts it); the position is left after the name.
struct MessageHead {
    int32_t kind = -1;
    const char* name = nullptr;
    unsigned length = 0;
};

// False when the message is shorter than its magic and kind, has another magic or its name
// cannot be read.
bool readMessageHead(const ByteArray& message, MessageHead& head) {
    message.setPosition(0);
    uint32_t magic = 0;
    if (message.size() < 8 || message.read(&magic) == 0 || message.read(&head.kind) == 0 ||
        magic != kMagic || !message.readText(head.name, head.length)) {
        return false;
    }
    head.length = narrowTextLength(head.name, head.length);
    return true;
}

bool runQueuedRequestsHandler(const data::Variant& item) {
    if (!isCoreRunLaterCode(item, RUNLATER_CALLS)) return false;
    RMI::instance().runQueuedRequests();
    return true;
}

bool deliverQueuedResponsesHandler(const data::Variant& item) {
    if (!isCoreRunLaterCode(item, DEFERRED_RESPONSES)) return false;
    RMI::instance().deliverQueuedResponses();
    return true;
}

}  // namespace

RMI::RMI() {
    registerCoreRunLaterCallback(deliverQueuedResponsesHandler);
    registerCoreRunLaterCallback(runQueuedRequestsHandler);
}

RMI& RMI::instance() {
    static RMI* service = new RMI();
    return *service;
}

uint64_t RMI::newCustomerId() {
    uint64_t id = 0;
    while (id == 0) platform::fillRandom(&id, sizeof(id));
    return id;
}

bool RMI::addPendingCall(IComponent* session, PendingCall call) {
    ScopedLock hold(pendingLock_);
    auto& list = pending_[session];
    if (!list || list->session().component() != session) {
        list = std::make_unique<PendingCallList>(session);  // none yet, or a stale session's
    }
    return list->add(std::move(call), platform::monotonicMilliseconds());
}

bool RMI::takePendingCall(IComponent* session, uint64_t customer, const std::string& service,
                          PendingCall& out) {
    ScopedLock hold(pendingLock_);
    auto it = pending_.find(session);
    if (it == pending_.end()) return false;
    if (it->second->session().component() != session) {
        pending_.erase(it);  // the session that made these calls is gone
        return false;
    }
    const uint64_t now = platform::monotonicMilliseconds();
    const bool found = it->second->take(customer, service, now, out);
    if (it->second->sweep(now) == 0) pending_.erase(it);
    return found;
}

size_t RMI::pendingCount(IComponent* session) {
    ScopedLock hold(pendingLock_);
    auto it = pending_.find(session);
    if (it == pending_.end()) return 0;
    const size_t left = it->second->sweep(platform::monotonicMilliseconds());
    if (left == 0) pending_.erase(it);
    return left;
}

RESULT RMI::sendCall(const TaskInfoCoreObject& task, MessageKind kind, const VariantIO* const* args,
                     int count) {
    try {
        // Held while the call goes out: a session released meanwhile is not destroyed under it.
        const ComponentUse use(task.bind);
        IComponent* session = use.get();
        if (session == nullptr || !session->isReady() || !canSend(*session)) return RESULT_NONE;
        const bool answered = task.callbackBo.isValid();
        const uint64_t customer = answered ? newCustomerId() : 0;
        ByteArray message(0, 512);
        if (!writeCall(message, kind, task.boMethod, customer, !task.callbackBoMethod.empty(),
                       !task.errorBoMethod.empty(), args, count)) {
            return RESULT_NONE;
        }
        if (answered) {
            PendingCall call;
            call.callback = task.callbackBo;
            call.timeout = task.timeout;
            call.service = task.boMethod;
            call.callbackMethod = task.callbackBoMethod;
            call.errorMethod = task.errorBoMethod;
            call.immediateCallback = task.isAsynCallback;
            call.customer = customer;
            if (!addPendingCall(session, std::move(call))) return RESULT_NONE;
        }
        const RESULT result = handToSession(*session, message);
        if (result != RESULT_OK && answered) {
            PendingCall dropped;
            takePendingCall(session, customer, task.boMethod, dropped);
        }
        return result;
    } catch (...) {
        return RESULT_NONE;
    }
}

size_t RMI::sendRunLaterCallToEach(const std::vector<ComponentWeakHandle>& sessions,
                                   const std::string& service, const VariantIO* const* args,
                                   int count) {
    try {
        ByteArray message(0, 512);
        if (!writeCall(message, RunLaterCall, service, 0, false, false, args, count)) return 0;
        size_t taken = 0;
        CachedProcedure send(kSendProcedure);
        const MetaObject* sendingClass = nullptr;  // the last class found to send
        for (const ComponentWeakHandle& handle : sessions) {
            const ComponentUse use(handle);
            IComponent* session = use.get();
            if (session == nullptr || !session->isReady()) continue;
            if (&session->metaObject() != sendingClass) {
                if (!canSend(*session)) continue;
                sendingClass = &session->metaObject();
            }
            if (handToSession(*session, message, send) == RESULT_OK) ++taken;
        }
        return taken;
    } catch (...) {
        return 0;
    }
}

RESULT RMI::sendResponse(const TaskInfoCoreObject& description, uint8_t result,
                         const VariantIO* const* values, int count) {
    try {
        // A session gone before the answer drops it; one released while it goes out waits.
        const ComponentUse use(description.bind);
        IComponent* session = use.get();
        if (session == nullptr || !canSend(*session)) return RESULT_NONE;
        ByteArray message(0, 512);
        writeResponseHeader(message, description.boMethod, description.rmiCustomer, result);
        if (!writeArgumentLists(message, values, result == RESULT_OK ? count : 0)) {
            return RESULT_NONE;
        }
        return handToSession(*session, message);
    } catch (...) {
        return RESULT_NONE;
    }
}

void RMI::answerFailure(IComponent* session, const std::string& service, uint64_t customer,
                        RESULT result) {
    if (customer == 0) return;
    TaskInfoCoreObject answer;
    answer.bind = session;
    answer.boMethod = service;
    answer.rmiCustomer = customer;
    answer.kind = TASK_KIND_REMOTE;
    sendResponse(answer, static_cast<uint8_t>(result), nullptr, 0);
}

RESULT RMI::dispatch(IComponent* session, const ByteArray& message) {
    if (!running_) return RESULT_NONE;
    try {
        return dispatchLocked(session, message);
    } catch (...) {
        KIV_COMPONENT_LOG(kLogChannel, 1, "kiv::setResponseDataToRMI 异常");
        return RESULT_NONE;
    }
}

RESULT RMI::dispatchLocked(IComponent* session, const ByteArray& message) {
    MessageHead head;
    if (!readMessageHead(message, head)) {
        logParseFailure(std::string(), message);
        return RESULT_NONE;
    }
    // A run-later call is queued as it came; its name is read again where it runs.
    if (head.kind == RunLaterCall) return receiveRunLaterCall(session, message);
    const std::string service(head.name, head.length);
    bool parseFailed = false;
    RESULT result = RESULT_NONE;
    switch (head.kind) {
        case Response:
            result = receiveResponse(session, message, service, parseFailed);
            break;
        case Call:
            result = receiveCall(session, message, service, parseFailed);
            break;
        default:
            parseFailed = true;
            break;
    }
    if (parseFailed) logParseFailure(service, message);
    return result;
}

RESULT RMI::receiveRunLaterCall(IComponent* session, const ByteArray& message) {
    // Copied before the lock, which the other transport threads and the serving thread wait on.
    QueuedRequest request{ComponentWeakHandle(session), message};
    size_t place = 0;
    uint64_t taken = 0;
    bool full = false;
    {
        // Nothing under the lock calls out: it is taken for a few moves at a time.
        std::lock_guard<SpinningMutex> hold(requestLock_);
        full = requests_.size() >= kMaxQueued;
        if (!full) {
            requests_.push_back(std::move(request));
            // The item that takes the list takes every request in it: one item per list.
            if (requestsQueued_) return RESULT_OK;
            requestsQueued_ = true;
            place = requests_.size() - 1;
            taken = listsTaken_;
        }
    }
    if (full) {
        KIV_COMPONENT_LOG(kLogChannel, 1, "RMI 请求队列已满, 丢弃消息");
        return RESULT_NONE;
    }
    // Queued outside the lock: waking the owner thread takes a while. A queue that fails to take
    // the item refuses it.
    const auto queueList = [] {
        try {
            return queueCoreRunLater(RUNLATER_CALLS);
        } catch (...) {
            return false;
        }
    };
    if (queueList()) return RESULT_OK;
    // Refused: this request goes. Requests pushed meanwhile were told they are queued: the list
    // is queued once more for them, and refused again they wait for the next request. A list
    // taken or dropped meanwhile has taken this request with it.
    bool others = false;
    {
        std::lock_guard<SpinningMutex> hold(requestLock_);
        if (listsTaken_ != taken) return RESULT_NONE;
        request = std::move(requests_[place]);  // let go after the lock
        requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(place));
        others = !requests_.empty();
        requestsQueued_ = others;
    }
    if (others && !queueList()) {
        std::lock_guard<SpinningMutex> hold(requestLock_);
        if (listsTaken_ == taken) requestsQueued_ = false;
    }
    return RESULT_NONE;
}

RESULT RMI::receiveResponse(IComponent* session, const ByteArray& message,
                            const std::string& service, bool& parseFailed) {
    uint64_t customer = 0;
    if (!readCustomer(message, customer, false) || customer == 0) {
        parseFailed = true;
        return RESULT_NONE;
    }
    PendingCall call;
    if (!takePendingCall(session, customer, service, call)) {
        KIV_COMPONENT_LOG(kLogChannel, 2, formatString("找不到服务%s应答对象", service.c_str()));
        parseFailed = true;
        return RESULT_NONE;
    }
    unsigned char code = 0;
    if (message.read(&code) == 0) return RESULT_NONE;
    if (code != RESULT_OK || !call.callback.hasCommand(call.callbackMethod)) return RESULT_NONE;
    if (call.immediateCallback) {
        std::vector<std::unique_ptr<VariantIO>> values;
        if (!readValueLists(message, values)) return RESULT_NONE;
        IComponent* callback = call.callback.component();
        if (callback == nullptr) return RESULT_NONE;
        auto pointers = pointersOf(values);
        enterSession(session);
        try {
            callback->command(call.callbackMethod, pointers.data(),
                              static_cast<int>(pointers.size()));
        } catch (...) {
            leaveSession();
            throw;
        }
        leaveSession();
        return RESULT_OK;
    }
    {
        ScopedLock hold(responseLock_);
        if (responses_.size() >= kMaxQueued) {
            KIV_COMPONENT_LOG(kLogChannel, 1, "RMI 应答队列已满, 丢弃消息");
            return RESULT_NONE;
        }
        QueuedResponse response{call.callback, call.callbackMethod, ByteArray(0, 512)};
        if (message.remaining() > 0) message.readBytes(response.rest, 0, 0);
        responses_.push_back(std::move(response));
    }
    return queueCoreRunLater(DEFERRED_RESPONSES) ? RESULT_OK : RESULT_NONE;
}

RESULT RMI::receiveCall(IComponent* session, const ByteArray& message, const std::string& service,
                        bool& parseFailed) {
    std::string key;
    IComponent* server = services_.find(session, service, key);
    uint64_t customer = 0;
    unsigned short count = 0;
    const bool headerRead = readCustomer(message, customer, true) && message.read(&count) != 0;
    if (server == nullptr) {
        KIV_COMPONENT_LOG(kLogChannel, 2, formatString("找不到服务 %s", service.c_str()));
        if (headerRead) answerFailure(session, service, customer, RESULT_NO_SERVICE);
        return RESULT_NONE;
    }
    if (!headerRead) {
        parseFailed = true;
        return RESULT_NONE;
    }
    TaskInfoCoreObject description;
    description.kind = TASK_KIND_REMOTE;
    description.boMethod = service;
    description.signature = key;
    description.rmiCustomer = customer;
    description.bind = session;
    description.isAsynCallback = true;
    if (submitRemoteJob(description, count, message)) return RESULT_OK;
    KIV_COMPONENT_LOG(
        kLogChannel, 1,
        formatString("服务%s的调用参数与定义不符或任务已停止, 拒绝调用", service.c_str()));
    answerFailure(session, service, customer, RESULT_NONE);
    return RESULT_NONE;
}

void RMI::runQueuedRequests() {
    std::vector<QueuedRequest> requests;
    {
        std::lock_guard<SpinningMutex> hold(requestLock_);
        requests.swap(requests_);
        requests_.swap(spareRequests_);
        requestsQueued_ = false;
        ++listsTaken_;
    }
    for (QueuedRequest& request : requests) {
        try {
            runRequest(request);
        } catch (const std::exception& e) {
            KIV_COMPONENT_LOG(kLogChannel, 1, std::string("RMI 请求运行异常: ") + e.what());
        } catch (...) {
            KIV_COMPONENT_LOG(kLogChannel, 1, "RMI 请求运行异常");
        }
    }
    // The list's storage goes back for the next requests; the smaller one it takes the place of
    // is kept as the spare, so that neither list grows from nothing again.
    requests.clear();
    std::lock_guard<SpinningMutex> hold(requestLock_);
    if (requests_.empty() && requests_.capacity() < requests.capacity()) requests_.swap(requests);
    if (spareRequests_.capacity() < requests.capacity()) spareRequests_.swap(requests);
}

bool RMI::runResolvedRequest(IComponent* session, const char* name, unsigned length,
                             unsigned short count, const ByteArray& message) {
    thread_local ResolvedServices resolved;
    ResolvedService* service = resolved.find(session, name, length, services_);
    if (service == nullptr || !service->inPlace) return false;
    IComponent* server = service->server.component();
    if (server == nullptr) return false;
    const unsigned position = message.getPosition();
    ArgumentViews arguments;
    if (!arguments.read(message, count, *service->key)) {
        message.setPosition(position);
        return false;
    }
    enterSession(session);
    resolved.enter(*service);
    try {
        service->procedure.call(server, arguments.args());
    } catch (...) {
        resolved.leave(*service);
        leaveSession();
        throw;
    }
    resolved.leave(*service);
    leaveSession();
    return true;
}

void RMI::runRequest(QueuedRequest& request) {
    IComponent* session = request.session.get();
    if (session == nullptr) return;
    const ByteArray& message = request.message;
    MessageHead head;
    if (!readMessageHead(message, head) || head.kind != RunLaterCall) return;
    uint64_t customer = 0;
    unsigned short count = 0;
    const bool headerRead = readCustomer(message, customer, true) && message.read(&count) != 0;
    if (headerRead && customer == 0 &&
        runResolvedRequest(session, head.name, head.length, count, message)) {
        return;
    }
    const std::string service(head.name, head.length);
    if (!headerRead) {
        logParseFailure(service, message);
        return;
    }
    std::string key;
    IComponent* server = services_.find(session, service, key);
    if (server == nullptr) {
        answerFailure(session, service, customer, RESULT_NO_SERVICE);
        return;
    }
    CommandArgs list;
    list.setKey(key);
    if (!readArgumentsByKey(message, count, list)) {
        KIV_COMPONENT_LOG(kLogChannel, 1,
                          formatString("服务%s的调用参数与定义不符, 拒绝调用", service.c_str()));
        answerFailure(session, service, customer, RESULT_NONE);
        return;
    }
    enterSession(session);
    RESULT result = RESULT_NONE;
    try {
        result = services_.run(session, service, list.args());
    } catch (...) {
        leaveSession();
        throw;
    }
    if (result == RESULT_OK) {
        const auto outputs = pointersOf(list.outputs());
        if (!outputs.empty()) {
            TaskInfoCoreObject answer;
            answer.bind = session;
            answer.boMethod = service;
            answer.rmiCustomer = customer;
            answer.kind = TASK_KIND_REMOTE;
            sendResponse(answer, RESULT_OK, outputs.data(), static_cast<int>(outputs.size()));
        }
    } else {
        answerFailure(session, service, customer, result);
    }
    leaveSession();
}

void RMI::deliverQueuedResponses() {
    std::vector<QueuedResponse> responses;
    {
        ScopedLock hold(responseLock_);
        responses.swap(responses_);
    }
    for (QueuedResponse& response : responses) {
        std::vector<std::unique_ptr<VariantIO>> values;
        response.rest.setPosition(0);
        if (!readValueLists(response.rest, values)) continue;
        IComponent* callback = response.callback.component();
        if (callback == nullptr) continue;
        auto pointers = pointersOf(values);
        try {
            callback->command(response.method, pointers.data(), static_cast<int>(pointers.size()));
        } catch (...) {
            KIV_COMPONENT_LOG(kLogChannel, 1, "RMI 应答回调异常");
        }
    }
}

namespace {

// The session the calling thread serves, kept by the thread itself.
thread_local IComponent* ownSession = nullptr;

}  // namespace

void RMI::enterSession(IComponent* session) {
    ownSession = session;
}

void RMI::leaveSession() {
    ownSession = nullptr;
}

IComponent* RMI::currentSession() const {
    return ownSession;
}

void RMI::reset() {
    if (!running_) return;
    services_.clear();
    {
        ScopedLock hold(pendingLock_);
        pending_.clear();
    }
    std::vector<QueuedRequest> dropped;  // let go after the lock
    {
        // An item still queued finds no request; the next request queues its own.
        std::lock_guard<SpinningMutex> hold(requestLock_);
        dropped.swap(requests_);
        requestsQueued_ = false;
        ++listsTaken_;
    }
    running_ = false;
}

}  // namespace rmi

RESULT setResponseDataToRMI(IComponent* session, const ByteArray& message) {
    return rmi::RMI::instance().dispatch(session, message);
}

RESULT asyncallList(const RMITask& task, const VariantIO* const* args, int count) {
    return rmi::RMI::instance().sendCall(*task.object(), rmi::Call, args, count);
}

RESULT asyncallList(const RMITaskRunLater& task, const VariantIO* const* args, int count) {
    return rmi::RMI::instance().sendCall(*task.object(), rmi::RunLaterCall, args, count);
}

}  // namespace kiv
