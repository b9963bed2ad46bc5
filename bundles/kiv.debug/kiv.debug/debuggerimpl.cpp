/*
 * Keeps the debugger's side of a debug session: a TCP server behind a one-time token, the runner
 * process, and the one connection accepted as the session. issueRunnerAccess comes before
 * startRunner, because the access it issues is the one the launched runner connects with. A
 * session begins when the server has reported a connection as admitted and the runner has called
 * connected over it, in either order. After that, stops and output arrive as remote calls, while
 * breakpoints and run modes go out as asynchronous ones. State changes are announced by a signal
 * without arguments, and listeners then read the state back.
 */
#include "kiv.debug/debuggerimpl.h"

#include <utility>

#include "kiv.debug/debugids.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/componentuse.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/variantio.h"
#include "kiv/kit/frame.h"
#include "kiv/log/log.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"

namespace kiv::debug {

namespace {

constexpr const wchar_t* kDebugChannel = L"debug";
constexpr int kServerPoolSize = 2;
constexpr std::size_t kOutputLimit = 10000;
// Limits the connections that have called connected but have not been reported as admitted by the
// server.
constexpr std::size_t kMaxPending = 8;
// How long a started runner has to end after SIGTERM before it is killed.
constexpr std::chrono::milliseconds kRunnerGrace(3000);
// The run-later item that brings the end of a runner the debugger ended to its thread.
constexpr int kRunnerEndedItem = 1;

// 244 bits of the system random generator.
std::string freshToken() {
    // One random GUID carries 122 random bits, so two are joined; the dashes add nothing and are
    // dropped.
    std::string token = generateGuid() + generateGuid();
    std::string digits;
    for (char c : token) {
        if (c != '-') digits.push_back(c);
    }
    return digits;
}

void sendSignal(IComponent* sender, const char* id, const char* key) {
    void* none[] = {ProcArgs::countSlot(0)};
    sender->runtimeData().sendEvent(EventId(id, key), none);
}

// The lines of a stop's innermost frame, or of its caller.
bool frameRange(const data::Record& report, unsigned frame, int& first, int& last) {
    // Counts just the "stack" entries, so other entries may stand between them. With frame 1, the
    // first stack entry compares 0 with 1 and is skipped, and the second matches. A C function, a
    // missing range, a first line of 0 or a stack that is too short gives false, and first and
    // last are then not to be used.
    unsigned seen = 0;
    for (unsigned i = 0; i < report.count(); ++i) {
        const data::Record& entry = report.const_at(i);
        if (entry.keyword() != "stack") continue;
        if (seen++ != frame) continue;
        std::string what;
        entry.getValueByName("what", what);
        if (what == "C") return false;
        return entry.getValueByName("linedefined", first) &&
               entry.getValueByName("lastlinedefined", last) && first > 0;
    }
    return false;
}

}  // namespace

// The runtime data has to exist before the services are published, because they are registered for
// this component and lead to the procedures of these names.
DebuggerImpl::DebuggerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    kit::publishService(kConnectedService, this, "connected");
    kit::publishService(kStoppedService, this, "stopped");
    kit::publishService(kOutputService, this, "outputLine");
}

DebuggerImpl::~DebuggerImpl() {
    // Set before anything else, because stopListening below reaches endRunner, which must not
    // arrange a callback to a component that is going away.
    closing_ = true;
    unregisterServiceFromRMI(this);
    // Going away tells nobody: the session simply ends with the server.
    session_.assign(nullptr);
    stopListening();
    server_.release();
    hold(project_, nullptr);
    hold(helper_, nullptr);
    runtimeData().release();
}

// Held by weak reference: the project belongs to its solution manager.
void DebuggerImpl::hold(ComponentWeakRef*& ref, IComponent* component) {
    // Gives up the count on the former component before taking one on the new. Passing null just
    // drops the old one, as the destructor does.
    if (ref != nullptr) ref->decRef();
    ref = component != nullptr ? component->runtimeData().weakRef() : nullptr;
    if (ref != nullptr) ref->incRef();
}

IComponent* DebuggerImpl::getPlug(const std::string& name) {
    return name == "project" && project_ != nullptr ? project_->component() : nullptr;
}

RESULT DebuggerImpl::setProject(IComponent* project) {
    hold(project_, project);
    return RESULT_OK;
}

RESULT DebuggerImpl::setDebugViewHelper(IComponent* helper) {
    hold(helper_, helper);
    return RESULT_OK;
}

// The answer is the result code itself. session_ is a weak handle, so a connection that has gone
// away no longer counts as a session.
RESULT DebuggerImpl::isDebugging() {
    return session_.get() != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT DebuggerImpl::handleModuleRequest(const std::wstring&, bool& handled) {
    handled = false;
    return RESULT_OK;
}

// --- the server -------------------------------------------------------------------------------

RESULT DebuggerImpl::listen(const std::string& host, int port) {
    // An empty host falls back to the default. A port outside 1 to 65535, such as 70000, becomes
    // 0, which lets the system pick a free port.
    host_ = host.empty() ? kDefaultHost : host;
    port_ = port > 0 && port <= 65535 ? port : 0;
    std::string token;
    std::string boundHost;
    int boundPort = 0;
    if (issueRunnerAccess(token, boundHost, boundPort) != RESULT_OK) {
        sendSignal(this, kConnectErrorSignal, "");
        return RESULT_NONE;
    }
    return RESULT_OK;
}

// Restarts the server with a fresh token, which makes the token of an earlier call useless. token,
// host and port are written on success only.
RESULT DebuggerImpl::issueRunnerAccess(std::string& token, std::string& host, int& port) {
    // The server is made once and kept for later calls, so its status signal is connected a single
    // time and each event arrives once.
    if (!server_.isValid()) {
        server_.____attach(createComponent(std::string(kTcpServerClass), nullptr));
        if (!server_.isValid()) {
            logWriteRecord(kDebugChannel, L"调试服务不可用: 网络组件未能加载", 1);
            return RESULT_NONE;
        }
        connectSignal(server_.component(), EventId(kServerStatusSignal, kServerStatusKey), this,
                      "onServerStatus", false);
    }
    // A connected runner keeps its session: no second one is admitted meanwhile.
    if (session_.get() != nullptr) return RESULT_NONE;
    IComponent* server = server_.component();
    // The server is stopped while its properties change, and the start below then takes the new
    // port, address and token together.
    callProcedure(server, "stop");
    data::Record pool;
    pool.setValueByName("_io_service_pool_size", kServerPoolSize);
    server->setProperty("IOService_PoolSize", pool, Order());
    data::Record portValue;
    // listen has already brought the port into the range 0 to 65535, so the cast loses nothing.
    portValue.setValueByName("_port", static_cast<unsigned short>(port_));
    server->setProperty("Port", portValue, Order());
    data::Record address;
    address.setValueByName("_bindAddress", host_);
    server->setProperty("BindAddress", address, Order());
    const std::string fresh = freshToken();
    data::Record gate;
    gate.setValueByName("_accessToken", fresh);
    gate.setValueByName("_oneTime", true);
    server->setProperty("AccessToken", gate, Order());
    unsigned short bound = 0;
    // With port 0 the real port is known only after the start, so it is read back from the server;
    // the caller gets that number and not port_.
    if (callProcedure(server, "start") != RESULT_OK ||
        callProcedure(server, "getPort", bound) != RESULT_OK || bound == 0) {
        listening_ = false;
        logWriteRecord(kDebugChannel,
                       L"调试服务无法监听 " + toWString(host_) + L":" + std::to_wstring(port_), 1);
        return RESULT_NONE;
    }
    listening_ = true;
    token = fresh;
    host = host_;
    port = bound;
    return RESULT_OK;
}

RESULT DebuggerImpl::stopListening() {
    // The session ends before the server stops, so when the closing connection is reported,
    // onConnectionClosed no longer finds it in session_ and the disconnect signal is not sent
    // twice.
    endSession();
    if (server_.isValid()) callProcedure(server_.component(), "stop");
    listening_ = false;
    endRunner();
    return RESULT_OK;
}

RESULT DebuggerImpl::startRunner(const data::Record& command) {
    if (session_.get() != nullptr) return RESULT_NONE;
    // A runner that has not connected never will: its token was spent or replaced by the
    // access issued for this launch.
    endRunner();
    std::vector<std::string> arguments;
    std::vector<std::string> variables;
    // Entries without a "text" value or with another keyword are passed over. Arguments keep their
    // order in the record.
    for (unsigned i = 0; i < command.count(); ++i) {
        const data::Record& entry = command.const_at(i);
        std::string text;
        if (!entry.getValueByName("text", text)) continue;
        if (entry.keyword() == "argument") arguments.push_back(text);
        if (entry.keyword() == "variable") variables.push_back(text);
    }
    return runner_.start(arguments, variables) ? RESULT_OK : RESULT_NONE;
}

void DebuggerImpl::endRunner() {
    if (closing_) {
        runner_.end(kRunnerGrace, nullptr);
        return;
    }
    // The end is told on this component's thread, unless it has gone by then.
    ComponentWeakRef* self = runtimeData().weakRef();
    // This count belongs to the callback, which may run after the component has gone. It is given
    // back exactly once: by the callback, or below when end returns false and the callback will
    // not run.
    self->incRef();
    const bool asked = runner_.end(kRunnerGrace, [self] {
        RunLaterManager::instance().addHeld(self, data::Variant(kRunnerEndedItem));
        self->decRef();
    });
    if (!asked) self->decRef();
}

// Receives the item that endRunner's callback queued. Anything else in the list is ignored, and so
// is the item itself once the component is closing.
RESULT DebuggerImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        int code = 0;
        if (closing_ || !item.get(code) || code != kRunnerEndedItem) continue;
        logWriteRecord(kDebugChannel, L"已结束被调试的程序", 3);
        addOutput(L"已结束被调试的程序");
    }
    return RESULT_OK;
}

// Expects exactly two arguments, the connection and its status, behind the count in slot 0. Status
// 3 marks the connection as admitted, 1 is handled as its close, and other values change nothing.
RESULT DebuggerImpl::serverStatusSlot(IComponent* component, void** args) {
    auto* debugger = dynamic_cast<DebuggerImpl*>(component);
    if (debugger == nullptr || args == nullptr || ProcArgs::countOf(args) != 2 ||
        args[1] == nullptr || args[2] == nullptr) {
        return RESULT_NONE;
    }
    IComponent* io = *static_cast<IComponent**>(args[1]);
    const int status = *static_cast<const int*>(args[2]);
    if (status == 3) {
        debugger->admitted_.assign(io);
        std::wstring url;
        // takePending stands first so that the waiting entry is removed even when a session
        // already exists.
        if (debugger->takePending(io, url) && debugger->session_.get() == nullptr)
            debugger->beginSession(ComponentWeakHandle(io), url);
    }
    if (status == 1) debugger->onConnectionClosed(io);
    return RESULT_OK;
}

void DebuggerImpl::onConnectionClosed(IComponent* io) {
    // The null check matters: admitted_ also yields null once its connection is gone, and a null
    // io would then seem to match.
    if (io != nullptr && io == admitted_.get()) admitted_.assign(nullptr);
    std::wstring url;
    // An entry still waiting at this point was never admitted, so its close is logged as a refused
    // connection.
    if (takePending(io, url)) logWriteRecord(kDebugChannel, L"拒绝了不是所启动的调试程序的连接", 2);
    if (io == nullptr || io != session_.get()) return;
    endSession();
}

// Clears the state before sending the signals, so a slot that asks isDebugging or stopLocation
// already sees the end. The output is kept for reading until the next session begins.
void DebuggerImpl::endSession() {
    const bool had = session_.get() != nullptr;
    session_.assign(nullptr);
    stopped_ = false;
    report_.clear();
    if (!had) return;
    logWriteRecord(kDebugChannel, L"调试结束", 3);
    sendSignal(this, kDisconnectSignal, "");
    changed();
}

bool DebuggerImpl::fromSession() const {
    IComponent* caller = getCurrentRMISession();
    // Outside a remote call there is no caller, and without a session session_ is null as well;
    // the null check keeps those two from passing as equal.
    return caller != nullptr && caller == session_.get();
}

// --- services of the runner -------------------------------------------------------------------

RESULT DebuggerImpl::connected(const std::wstring& moduleUrl) {
    // Kept as a handle: the connection's own thread may release it meanwhile.
    ComponentWeakHandle calling = getCurrentRMISessionHandle();
    IComponent* caller = calling.get();
    // Only the connection this server's gate admitted by its one-time token, not a peer of
    // another server of the process, and only one.
    if (caller == nullptr || session_.get() != nullptr || pending_.size() >= kMaxPending) {
        logWriteRecord(kDebugChannel, L"拒绝了不是所启动的调试程序的连接", 2);
        return RESULT_NONE;
    }
    // If the server's status came first, the session begins right here; if this call came first,
    // serverStatusSlot finds the waiting entry and begins it.
    if (caller != admitted_.get()) {
        // The server's word may still be on its way; a peer it never admits stays waiting
        // until it closes.
        pending_.emplace_back(std::move(calling), moduleUrl);
        return RESULT_OK;
    }
    beginSession(std::move(calling), moduleUrl);
    return RESULT_OK;
}

void DebuggerImpl::beginSession(ComponentWeakHandle io, const std::wstring& moduleUrl) {
    // Must come before sendBreakpoints, which sends over session_ and does nothing while it is
    // empty.
    session_ = std::move(io);
    output_.clear();
    logWriteRecord(kDebugChannel, L"调试开始 " + moduleUrl, 3);
    sendBreakpoints(kBreakpoints);
    sendSignal(this, kConnectSignal, "");
    changed();
}

bool DebuggerImpl::takePending(IComponent* io, std::wstring& url) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        // A waiting handle whose connection is gone yields null, so a null io must not match it.
        if (io != nullptr && it->first.get() == io) {
            url = it->second;
            pending_.erase(it);
            return true;
        }
    }
    return false;
}

RESULT DebuggerImpl::stopped(const std::wstring& file, int line, const data::Record& report) {
    // Calls from any connection other than the session's are refused, so a waiting peer cannot
    // move the stop or add output.
    if (!fromSession()) return RESULT_NONE;
    stopped_ = true;
    stopFile_ = file;
    // The line arrives one lower than it is shown: 41 is kept and signalled as 42.
    stopLine_ = line + 1;
    report_.copyFrom(report, true);
    // The slots get pointers to these copies, so a slot that writes to its arguments leaves
    // stopFile_ and stopLine_ alone.
    std::wstring path = file;
    int shown = stopLine_;
    void* args[] = {ProcArgs::countSlot(2), &path, &shown};
    runtimeData().sendEvent(EventId(kGotoLineSignal, kGotoLineKey), args);
    changed();
    return RESULT_OK;
}

RESULT DebuggerImpl::outputLine(const std::wstring& title, const std::wstring& text) {
    if (!fromSession()) return RESULT_NONE;
    addOutput(title.empty() ? text : title + L": " + text);
    return RESULT_OK;
}

void DebuggerImpl::addOutput(const std::wstring& line) {
    // At 10000 lines the oldest one goes before the new one is added, so a chatty runner cannot
    // grow the list without end.
    if (output_.size() >= kOutputLimit) output_.erase(output_.begin());
    output_.push_back(line);
    changed();
}

// --- control ----------------------------------------------------------------------------------

void DebuggerImpl::sendBreakpoints(int mode) {
    // Holds the connection while the call is handed over, since its own thread may release it.
    // Without a session nothing is sent; the breakpoints stay in breakpoints_ and go out when the
    // next session begins.
    const ComponentUse use(session_);
    IComponent* session = use.get();
    if (session == nullptr) return;
    data::Record lines;
    breakpoints(lines);
    const RMITask task(session, kStartService, BusinessObject(), std::string(), true);
    asyncall(task, VariantIO(lines), VariantIO(mode));
}

RESULT DebuggerImpl::setBreakpoint(const std::wstring& file, int line, bool on) {
    // Line numbers start at 1 here. Breakpoints can be set without a session.
    if (file.empty() || line <= 0) return RESULT_NONE;
    if (on) {
        breakpoints_[file].insert(line);
    } else {
        auto found = breakpoints_.find(file);
        // The file keeps its entry even when its last line is removed, so the runner still
        // receives that file, now with no lines.
        if (found != breakpoints_.end()) found->second.erase(line);
    }
    sendBreakpoints(-1);
    changed();
    return RESULT_OK;
}

RESULT DebuggerImpl::breakpoints(data::Record& out) {
    out.clear();
    out.setKeyword("breakpoints");
    for (const auto& [file, lines] : breakpoints_) {
        data::Record& entry = out.push("file");
        entry.setValueByName("file", file);
        for (int line : lines) entry.push("line").setValueByName("line", line);
    }
    return RESULT_OK;
}

RESULT DebuggerImpl::stopLocation(std::wstring& file, int& line) {
    // While the runner is not stopped, the outputs are cleared as well, so a caller that ignores
    // the result code does not show an old location.
    file = stopped_ ? stopFile_ : std::wstring();
    line = stopped_ ? stopLine_ : 0;
    return stopped_ ? RESULT_OK : RESULT_NONE;
}

RESULT DebuggerImpl::stackReport(data::Record& out) {
    out.clear();
    out.setKeyword("report");
    if (stopped_) out.copyFrom(report_, true);
    return stopped_ ? RESULT_OK : RESULT_NONE;
}

RESULT DebuggerImpl::output(data::Record& out) {
    out.clear();
    out.setKeyword("output");
    for (const std::wstring& text : output_) out.push("line").setValueByName("text", text);
    return RESULT_OK;
}

RESULT DebuggerImpl::resumeWith(int mode, int first, int last) {
    {
        // Not held across the signal: its slots may wait for the session's thread.
        const ComponentUse use(session_);
        IComponent* session = use.get();
        // Refuses unless the runner is stopped. The flag is cleared at once, so a second step
        // asked for before the next stop sends nothing.
        if (session == nullptr || !stopped_) return RESULT_NONE;
        stopped_ = false;
        std::wstring file = stopFile_;
        const RMITask task(session, kSetModeService, BusinessObject(), std::string(), true);
        asyncall(task, VariantIO(file), VariantIO(mode), VariantIO(first), VariantIO(last));
    }
    changed();
    return RESULT_OK;
}

// The runtime stops in mode 1 at the next line of the stopped function (the range of the stop).
RESULT DebuggerImpl::stepOver() {
    return resumeWith(kStepRange, 0, 0);
}

RESULT DebuggerImpl::stepInto() {
    return resumeWith(kEveryLine, 0, 0);
}

// The caller's lines become the range; without a script caller the run goes on.
RESULT DebuggerImpl::stepOut() {
    int first = 0;
    int last = 0;
    if (!frameRange(report_, 1, first, last)) return continueRun();
    return resumeWith(kStepRange, first, last);
}

RESULT DebuggerImpl::continueRun() {
    return resumeWith(kBreakpoints, 0, 0);
}

void DebuggerImpl::changed() {
    sendSignal(this, kChangedSignal, "");
}

}  // namespace kiv::debug
