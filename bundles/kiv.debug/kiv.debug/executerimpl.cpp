#include "kiv.debug/executerimpl.h"

#include "kiv.debug/debugids.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/variantio.h"
#include "kiv/data/variant.h"
#include "kiv/kit/frame.h"
#include "kiv/log/log.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"

namespace kiv::debug {

namespace {

constexpr const wchar_t* kExecuterChannel = L"调试";
constexpr int kStatusConnected = 3;

bool plainHost(const std::string& host) {
    return !host.empty() && host.size() <= 255 &&
           host.find_first_of(" \t\r\n/;") == std::string::npos;
}

}  // namespace

ExecuterImpl::ExecuterImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    kit::publishService(kStartService, this, "start");
    kit::publishService(kSetModeService, this, "setMode");
    client_.____attach(createComponent(std::string(kTcpClientClass), nullptr));
    if (client_.isValid()) {
        connectSignal(client_.component(), EventId(kClientStatusSignal, kClientStatusKey), this,
                      "onConnectStatueChange", false);
    }
}

ExecuterImpl::~ExecuterImpl() {
    if (installed_) setDebugExecuter(nullptr);
    unregisterServiceFromRMI(this);
    endTransport();
    runtimeData().release();
}

void ExecuterImpl::release() {
    endTransport();
    IComponent::release();
}

void ExecuterImpl::endTransport() {
    {
        std::lock_guard<std::mutex> hold(ioLock_);
        rmiIO_.____attach(nullptr);
    }
    // The client's release shuts its door to this component, waiting for a call under way.
    client_.release();
}

RESULT ExecuterImpl::connectTo(const std::string& host, int port, const std::string& token) {
    IComponent* client = client_.component();
    if (client == nullptr || !plainHost(host) || port <= 0 || port > 65535 || token.empty()) {
        failed_ = true;
        return RESULT_NONE;
    }
    data::Record gate;
    gate.setValueByName("_accessToken", token);
    client->setProperty("AccessToken", gate, Order());
    std::string address = host;
    std::string portText = std::to_string(port);
    setDebugExecuter(this);
    installed_ = true;
    return callProcedure(client, "connect", address, portText);
}

RESULT ExecuterImpl::state() {
    if (failed_) return RESULT_NO_PROPERTY;
    return ready_ ? RESULT_OK : RESULT_NONE;
}

RESULT ExecuterImpl::statusSlot(IComponent* component, void** args) {
    auto* executer = dynamic_cast<ExecuterImpl*>(component);
    if (executer == nullptr || args == nullptr || ProcArgs::countOf(args) != 4 ||
        args[4] == nullptr) {
        return RESULT_NONE;
    }
    const int status = *static_cast<const int*>(args[4]);
    executer->status_ = status;
    if (status != kStatusConnected) {
        // Refused, unreachable or closed: the scripts run on unhooked.
        executer->ready_ = false;
        executer->failed_ = true;
        IDebugVM* debugger = getDebugVM();
        if (debugger != nullptr) debugger->setMode(std::wstring(), kNoStop);
    }
    const data::Variant item(status);
    add_runlater(executer, &item);
    return RESULT_OK;
}

// The connection's session is taken and the designer told on this component's own thread, which
// also brings back the window in front at a stop once the run goes on.
RESULT ExecuterImpl::onRunLater(const std::list<data::Variant>&) {
    if (bringBack_.exchange(false)) frontWindow_.bringBack();
    if (status_ == kStatusConnected && !announced_) {
        announced_ = true;
        IComponent* session = nullptr;
        {
            std::lock_guard<std::mutex> hold(ioLock_);
            rmiIO_.____attach(kRmiFeature, client_.component());
            session = rmiIO_.component();
        }
        if (session != nullptr) {
            const RMITaskRunLater task(session, kConnectedService, BusinessObject(), std::string(),
                                       true);
            asyncall(task, VariantIO(std::wstring()));
        }
    } else if (failed_ && !ready_ && !started_ && !refusalLogged_) {
        // A refusal, told once; a session the designer ended is no error.
        refusalLogged_ = true;
        logWriteRecord(kExecuterChannel, L"调试器拒绝了连接或无法连接", 1);
    }
    return RESULT_OK;
}

RESULT ExecuterImpl::start(const data::Record& breakpoints, int mode) {
    IDebugVM* debugger = getDebugVM();
    if (debugger == nullptr) return RESULT_NONE;
    for (unsigned i = 0; i < breakpoints.count(); ++i) {
        const data::Record& entry = breakpoints.const_at(i);
        std::wstring file;
        if (entry.keyword() != "file" || !entry.getValueByName("file", file) || file.empty()) {
            continue;
        }
        debugger->beginFile(file);
        debugger->clearBreakpoints();
        for (unsigned j = 0; j < entry.count(); ++j) {
            int line = 0;
            if (entry.const_at(j).getValueByName("line", line) && line > 0) {
                debugger->addBreakpoint(line - 1);
            }
        }
        debugger->endFile();
    }
    if (mode >= kNoStop && mode <= kEveryLine) debugger->setMode(std::wstring(), mode);
    started_ = true;
    ready_ = !failed_;
    debugger->refresh();
    return RESULT_OK;
}

RESULT ExecuterImpl::setMode(const std::wstring& file, int mode, int first, int last) {
    IDebugVM* debugger = getDebugVM();
    if (debugger == nullptr || mode < kNoStop || mode > kEveryLine) return RESULT_NONE;
    if (first > 0 && last >= first) debugger->setLineRange(first, last);
    debugger->setMode(file, mode);
    // A step stops again soon: the designer stays in front for it.
    if (mode == kBreakpoints || mode == kNoStop) {
        bringBack_ = true;
        const data::Variant item(0);
        add_runlater(this, &item);
    }
    return RESULT_OK;
}

void ExecuterImpl::onStop(const std::wstring& file, int line) {
    stopFile_ = file;
    stopLine_ = line;
    frontWindow_.remember();
}

void ExecuterImpl::onStackReport(const std::wstring& file, const data::Record& report) {
    std::lock_guard<std::mutex> hold(ioLock_);
    IComponent* session = rmiIO_.component();
    if (session == nullptr) return;
    const RMITaskRunLater task(session, kStoppedService, BusinessObject(), std::string(), true);
    data::Record copy;
    copy.copyFrom(report, true);
    asyncall(task, VariantIO(file), VariantIO(file == stopFile_ ? stopLine_ : -1), VariantIO(copy));
}

void ExecuterImpl::output(int, const std::wstring& text) {
    logWriteRecord(kExecuterChannel, text, 1);
    report(kOutputService, L"错误", text);
}

void ExecuterImpl::log(const std::wstring& title, const std::wstring& text) {
    report(kOutputService, title, text);
}

void ExecuterImpl::report(const char* service, const std::wstring& first,
                          const std::wstring& second) {
    std::lock_guard<std::mutex> hold(ioLock_);
    IComponent* session = rmiIO_.component();
    if (session == nullptr) return;
    const RMITaskRunLater task(session, service, BusinessObject(), std::string(), true);
    asyncall(task, VariantIO(first), VariantIO(second));
}

}  // namespace kiv::debug
